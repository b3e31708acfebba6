/*
 * Builds the statement in one pass: the text between placeholders is copied into out and each
 * matched part's text is spliced in, and the search resumes after the closing brace, so inserted
 * text is never rescanned.
 */
#include "platform/db/SqlText.h"

QString SqlText(QStringView text, std::initializer_list<SqlPart> parts) {
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;  // text before this is in `out`
    for (qsizetype open = text.indexOf(u'{'); open >= 0; open = text.indexOf(u'{', open + 1)) {
        const qsizetype close = text.indexOf(u'}', open + 1);
        if (close < 0) break;
        const QStringView name = text.sliced(open + 1, close - open - 1);
        for (const SqlPart& p : parts) {
            // With duplicate names, the first part listed wins.
            if (p.name != name) continue;
            out += text.sliced(done, open - done);
            out += p.text;
            done = close + 1;
            open = close;
            break;
        }
    }
    out += text.sliced(done);
    return out;
}
