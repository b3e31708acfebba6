#include "finders/common/Kana.h"

namespace {

// The tables are position for position; 〇 and the blanks of the half-width
// table fill places whose kana is not used.
const QString PartyHira = QStringLiteral("あいうえおかきくけこさしすせそたちつてと" "なにぬねのはひふへほまみむめも" "や〇ゆ〇よらりるれろわ〇〇ゑをん");
const QString PartyKata = QStringLiteral("アイウエオカキクケコサシスセソタチツテト" "ナニヌネノハヒフヘホマミムメモ" "ヤ〇ユ〇ヨラリルレロワヰ〇ヱヲン");
const QString PartyHalf = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ" "ﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓ" "ﾔ ﾕ ﾖﾗﾘﾙﾚﾛﾜ   ｦﾝ");
const QString VoicedHira = QStringLiteral("がぎぐげござじずぜぞだぢづでど");
const QString VoicedKata = QStringLiteral("ガギグゲゴザジズゼゾダヂヅデド");
const QString HaVoicedHira = QStringLiteral("ばびぶべぼ");
const QString HaVoicedKata = QStringLiteral("バビブベボ");
const QString HaSemiHira = QStringLiteral("ぱぴぷぺぽ");
const QString HaSemiKata = QStringLiteral("パピプペポ");

// The product tables repeat い, う and え in the や and わ rows; the first
// place found wins, so the repeats are never reached.
const QString ItemHira = QStringLiteral("あいうえおかきくけこさしすせそたちつてと" "なにぬねのはひふへほまみむめも" "やいゆえよらりるれろわいうゑをん");
const QString ItemKata = QStringLiteral("アイウエオカキクケコサシスセソタチツテト" "ナニヌネノハヒフヘホマミムメモ" "ヤイユエヨラリルレロワイユヱヲン");
const QString ItemHalf = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ" "ﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓ" "ﾔｲﾕｴﾖﾗﾘﾙﾚﾛﾜｲｳｴｦﾝ");

QStringList captions(const QString& last2) {
    const QString all = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゐゆゑよらりるれろわをん");
    QStringList out;
    for (QChar c : all) out << QString(c);
    out << QStringLiteral("\u3000") << last2;
    return out;
}

}  // namespace

const QStringList& PartyKanaCaptions() {
    static const QStringList list = captions(QString());
    return list;
}

const QStringList& ItemKanaCaptions() {
    static const QStringList list = captions(QStringLiteral("\u3000"));
    return list;
}

KanaForms GetKanaForms(const QString& caption) {
    KanaForms f;
    // QString::indexOf finds the empty text at 0, that is at place 1.
    const qsizetype at = PartyHira.indexOf(caption);
    if (at < 0) return f;
    const qsizetype p = at + 1;  // 1-based place in the tables
    f.K = PartyKata.mid(at, 1);
    f.H = PartyHalf.mid(at, 1);
    if (p >= 6 && p <= 20) {
        f.V = VoicedHira.mid(p - 6, 1);
        f.VK = VoicedKata.mid(p - 6, 1);
    }
    if (p >= 26 && p <= 30) {
        f.V = HaVoicedHira.mid(p - 26, 1);
        f.VK = HaVoicedKata.mid(p - 26, 1);
        f.P = HaSemiHira.mid(p - 26, 1);
        f.PK = HaSemiKata.mid(p - 26, 1);
    }
    return f;
}

KanaStr GetKanaStr(const QString& ch) {
    KanaStr r;
    const qsizetype at = ItemHira.indexOf(ch);
    if (at < 0) return r;
    r.kata = ItemKata.mid(at, 1);
    r.half = ItemHalf.mid(at, 1);
    return r;
}
