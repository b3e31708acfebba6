/*
 * Implements the shared helpers, of which only StepProgress touches shared state, the Progress
 * record, which the registered reset at the end returns to its defaults; each other routine works
 * on its arguments alone.
 */
#include "app/base/SharedHelpers.h"

#include "app/base/SharedState.h"
#include "platform/db/Database.h"

#include <QDir>
#include <cmath>

void StepProgress(qint64 count) {
    if (Progress.ProgressTotal == 0) return;
    // The step is worked out again from ProgressTotal on every call; with a total of 100 it is
    // llround(11.1) = 11, so counts 0, 11, 22 and so on each add 10 until the value reaches 100.
    Progress.ProgressStep = std::llround(double(Progress.ProgressTotal) / 9.0);
    if (Progress.ProgressStep == 0) Progress.ProgressStep = 1;
    if (Progress.ProgressValue < 100 && count % Progress.ProgressStep == 0) {
        Progress.ProgressValue += 10;
        if (Progress.ProgressValue > 100) Progress.ProgressValue = 100;
    }
}

qint32 Get列番号(const QString& label) {
    if (label.isEmpty() || label.size() > 2) return 0;
    static const QString alphabets[] = {
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
        QStringLiteral("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"),
        QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"),
    };
    qint32 result = 0;
    for (QChar c : label) {
        qint32 v = 0;
        for (const QString& a : alphabets) {
            const qsizetype i = a.indexOf(c);
            if (i >= 0) {
                v = qint32(i) + 1;
                break;
            }
        }
        // Any character that is in none of the four alphabets makes the whole label invalid.
        if (v == 0) return 0;
        // Read as base 26 from 1: "AB" gives 1 * 26 + 2 = 28.
        result = result * 26 + v;
    }
    return result;
}

void SplitPath(const QString& path, QString& folder, QString& fileName) {
    folder.clear();
    fileName.clear();
    if (path.isEmpty()) return;
    // Whichever separator comes later wins; lastIndexOf gives -1 for one that is absent.
    const qsizetype p = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(QDir::separator()));
    if (p < 0) {
        fileName = path;
        return;
    }
    fileName = path.mid(p + 1);
    folder = path.left(p);
}

Value CutString(const QString& text, const QString& delimiter, int mode) {
    // The first position of the delimiter, from 1; an empty delimiter stands
    // at position 1 of a non-empty text; nothing is found in an empty text.
    const qsizetype p = text.isEmpty() ? 0 : text.indexOf(delimiter) + 1;
    if (p == 0) return text;
    const qsizetype len = text.size();
    switch (mode) {
    // p counts from 1 and marks the delimiter's first character; for "ab-cd" and "-", p is 3, so
    // mode 0 gives right(2) = "cd" and mode 2 gives left(2) = "ab".
    case 0: return text.right(len - p);
    case 1: return text.left(p - 1) + text.right(len - p);
    case 2: return text.left(p - 1);
    default: return Value();
    }
}

Value CutString(const QString& text, int delimiter, int mode) {
    if (mode == 2 && delimiter == 0) {
        const qsizetype nul = text.indexOf(QChar(0));
        const QString head = nul < 0 ? text : text.left(nul);
        if (head.isEmpty()) return Value();
        return head;
    }
    // Any other number is matched as its decimal text, so 5 cuts at "5".
    return CutString(text, QString::number(delimiter), mode);
}

int FindMarkedRow(Recordset& rs, const QString& fieldName) {
    try {
        return rs.findFirst([&](const Recordset& r) { return r.value(fieldName).toBool(); }) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

namespace {
const SharedStateReset progressReset([] { Progress = ProgressRec(); });
}  // namespace
