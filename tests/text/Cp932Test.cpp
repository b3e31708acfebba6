#include "platform/text/Cp932.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<int> b) {
    QByteArray out;
    for (int x : b) out += char(x);
    return out;
}

QByteArray readFixture(const char* relative) {
    QFile f(QStringLiteral(VKT_FIXTURES_DIR "/text/") + QString::fromUtf8(relative));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

TEST(Cp932, ByteWidths) {
    struct W { const char* text; int bytes; };
    const W cases[] = {
        {"", 0},
        {"A", 1},
        {"\r\n", 2},
        {"ｱ", 1},
        {"ﾟ", 1},
        {"あ", 2},
        {"漢", 2},
        {"Ａ", 2},
        {"～", 2},
        {"①", 2},
        {"¥", 2},   // not in CP932: written as "？"
        {"é", 2},
        {"😀", 2},  // one character, though two UTF-16 units
        {"ABCｱｲあ漢", 9},
    };
    for (const W& c : cases) {
        const QString s = QString::fromUtf8(c.text);
        EXPECT_EQ(Cp932ByteLength(s), c.bytes) << c.text;
        EXPECT_EQ(ToCp932(s).size(), c.bytes) << c.text;
    }
}

// The width rule and the converter must agree for every character, or a
// byte-limited text box would accept what the file cannot hold.
TEST(Cp932, WidthAgreesWithEncodingForEveryCharacter) {
    QStringList mismatches;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString s{QChar(char16_t(c))};
        const int encoded = ToCp932(s).size();
        if (encoded != Cp932CharWidth(c) && mismatches.size() < 20)
            mismatches << QString::number(c, 16) + u'=' + QString::number(encoded);
    }
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(u' ').toStdString();
}

TEST(Cp932, WindowsMappings) {
    struct M { const char* text; QByteArray sjis; };
    const M cases[] = {
        {"\\", bytes({0x5C})},
        {"~", bytes({0x7E})},
        {"～", bytes({0x81, 0x60})},   // 0x8160 is the full-width tilde in CP932
        {"∥", bytes({0x81, 0x61})},
        {"－", bytes({0x81, 0x7C})},
        {"￢", bytes({0x81, 0xCA})},
        {"①", bytes({0x87, 0x40})},   // NEC special characters
        {"髙", bytes({0xFB, 0xFC})},   // IBM extension kanji
        {"ソ", bytes({0x83, 0x5C})},   // trail byte that looks like a backslash
        {"ｱ", bytes({0xB1})},
        {"😀", bytes({0x81, 0x48})},  // no CP932 form: "？"
    };
    for (const M& c : cases) {
        const QString s = QString::fromUtf8(c.text);
        EXPECT_EQ(ToCp932(s), c.sjis) << c.text;
        if (s != QStringLiteral("😀")) EXPECT_EQ(FromCp932(c.sjis), s) << c.text;
    }
    // The NEC-selected copy of an IBM kanji decodes to the same character.
    EXPECT_EQ(FromCp932(bytes({0xED, 0x40})), QStringLiteral("纊"));
    // Broken input never crashes and never vanishes silently.
    EXPECT_EQ(FromCp932(bytes({0x41, 0x82})), QStringLiteral("A") + QChar(0xFFFD));
}

TEST(Cp932, JChrTypeWalksFromTheStart) {
    const QByteArray s = ToCp932(QStringLiteral("A漢ｱソ\\"));
    ASSERT_EQ(s.size(), 7);
    const int expected[] = {JChrSingle, JChrLead, JChrTrail, JChrHalfKana, JChrLead, JChrTrail, JChrSingle};
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(JChrType(s, p), expected[p - 1]) << "position " << p;
    EXPECT_EQ(JChrType(s, 0), JChrInvalid);
    EXPECT_EQ(JChrType(s, 8), JChrInvalid);
    // A lead byte at the very end has no second byte: a single byte.
    EXPECT_EQ(JChrType(bytes({0x41, 0x88}), 2), JChrSingle);
}

TEST(Cp932, LeftNeverSplitsACharacter) {
    struct L { const char* text; int max; const char* expected; };
    const L cases[] = {
        {"あいう", 5, "あい"},
        {"あいう", 6, "あいう"},
        {"aあ", 2, "a"},
        {"ｱｲｳ", 2, "ｱｲ"},
        {"a😀b", 2, "a"},
        {"a😀b", 3, "a😀"},
        {"abc", 0, ""},
        {"abc", -1, ""},
        {"", 4, ""},
    };
    for (const L& c : cases)
        EXPECT_EQ(Cp932Left(QString::fromUtf8(c.text), c.max), QString::fromUtf8(c.expected)) << c.text << " " << c.max;
}

TEST(Cp932, ShiftJisFixturesRoundTrip) {
    struct F { const char* sjis; const char* utf8; };
    const F pairs[] = {
        {"recite_csv_sjis.csv", "recite_csv_utf-8.csv"},  // has ① and ②
        {"csvutil_sjis.csv", "csvutil_utf8.csv"},
    };
    for (const F& f : pairs) {
        const QByteArray sjis = readFixture(f.sjis);
        const QByteArray utf8 = readFixture(f.utf8);
        ASSERT_FALSE(sjis.isEmpty()) << f.sjis;
        const QString text = FromCp932(sjis);
        EXPECT_EQ(text, QString::fromUtf8(utf8)) << f.sjis;
        EXPECT_EQ(ToCp932(text), sjis) << f.sjis;
        EXPECT_EQ(Cp932ByteLength(text), sjis.size()) << f.sjis;
    }

    // The Tokyo postal file: half-width kana, 0x8160 tildes, CRLF lines.
    const QByteArray tokyo = readFixture("13TOKYO.CSV");
    ASSERT_FALSE(tokyo.isEmpty());
    const QString text = FromCp932(tokyo);
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    EXPECT_TRUE(text.contains(QStringLiteral("～")));
    EXPECT_TRUE(text.contains(QStringLiteral("ﾄｳｷｮｳﾄ")));
    EXPECT_EQ(ToCp932(text), tokyo);
    EXPECT_EQ(Cp932ByteLength(text), tokyo.size());
}

}  // namespace
