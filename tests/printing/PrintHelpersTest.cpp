// Value helpers, text fitting and the hand-over records.
#include "PrintingFixture.h"
#include "app/printing/PrintValues.h"
#include "app/printing/TextFitting.h"
#include "app/base/SharedState.h"

// With unit T (and M) the value is multiplied by 5.67 and halves go to even: 50 gives 283.5 to
// 284, 150 gives 850.5 to 850, 250 gives 1417.5 to 1418; with m it is divided, 567 to 100 and 100
// to 17.6 to 18. Empty, Null and non-numeric text give 0; numeric text converts.
TEST(ConvLength, ExamplesWithHalvesToEven) {
    struct Case { Value value; const char* unit; int expected; };
    const Case cases[] = {
        {0, "T", 0}, {Value::empty(), "T", 0}, {Value(), "m", 0}, {10, "T", 57}, {5, "T", 28}, {-10, "T", -57},
        {100, "T", 567}, {50, "T", 284}, {150, "T", 850}, {250, "T", 1418}, {567, "m", 100}, {100, "m", 18},
        {100, "M", 567}, {"abc", "T", 0}, {"10", "T", 57},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvLength(c.value, c.unit), c.expected) << debugString(c.value).toStdString() << " " << c.unit;
}

// Any seven characters split three and four, full-width ones too; the full-width dash in the last
// case is not taken for a hyphen, so that text is split as well.
TEST(Format郵便番号, SplitsSevenCharactersWithoutHyphen) {
    const std::pair<QString, QString> cases[] = {
        {"1234567", "123-4567"}, {"123-4567", "123-4567"}, {"12345678", "12345678"}, {"1234", "1234"}, {"", ""},
        {"ABCDEFG", "ABC-DEFG"}, {"１２３４５６７", "１２３-４５６７"}, {"12－4567", "12－-4567"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Format郵便番号(in), out) << in.toStdString();
}

// Each kanji is 2.8 wide at 8 points and 3.15 at 9, so 30 of them take 84.0 and 94.5; mode 2
// compares against twice the width, and an empty text or zero width keeps 12.
TEST(Calc印字サイズ, FitsByClassWidths) {
    const QString kanji = QString(50, QChar(u'漢'));
    struct Case { QString text; double width; int flag; int size; };
    const Case cases[] = {
        {kanji.left(30), 0, 0, 12},
        {"", 85, 0, 12},
        {kanji.left(30), 85, 0, 8},   // 84.0 at 8 points; 94.5 at 9 does not fit
        {kanji.left(23), 68, 0, 8},   // 64.4
        {kanji.left(35), 68, 1, 8},   // only 5 points fits: mode 1 never goes below 8
        {kanji.left(40), 68, 1, 12},  // 70.0 even at 5: nothing fits
        {kanji.left(20), 50, 2, 12},  // two lines: 84.0 < 100
        {kanji.left(30), 50, 2, 9},
        {kanji.left(40), 50, 2, 7},
        {kanji.left(45), 50, 2, 8},
        {kanji.left(20), 84, 0, 11},  // 84.0 at 12 equals the width: not a fit
        {kanji.left(30), 85, 3, 12},  // unknown mode
    };
    for (const Case& c : cases) {
        // The shared record is reset per case so no input or count from the case before carries
        // over.
        印字サイズWork = {};
        印字サイズWork.FitText = c.text;
        印字サイズWork.FitWidth = c.width;
        印字サイズWork.FitFlag = c.flag;
        Calc印字サイズ();
        EXPECT_EQ(印字サイズWork.FitFontSize, c.size) << c.text.size() << " chars, width " << c.width << ", mode " << c.flag;
    }
}

TEST(Calc印字サイズ, CharacterClasses) {
    auto counts = [](const QString& text) {
        印字サイズWork = {};
        印字サイズWork.FitText = text;
        印字サイズWork.FitWidth = 1000;
        Calc印字サイズ();
        const auto& w = 印字サイズWork;
        return std::vector<int>{w.Fit全角, w.Fit全角英大, w.Fit全角英小, w.Fitカタカナ, w.Fitひらがな,
                                w.Fit全角数字, w.Fit半角カナ, w.Fit英大, w.Fit英小, w.Fit数字};
    };
    using V = std::vector<int>;
    // The hyphen between digits counts as a digit; these hiragana count as class 1 while あ has a
    // class of its own.
    EXPECT_EQ(counts("12-34"), (V{0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(counts("ｱｲｳ"), (V{0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(counts("らりる"), (V{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(counts("あア"), (V{0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(counts("ＭＧａ０"), (V{1, 1, 1, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(counts("Ab /"), (V{0, 0, 0, 0, 0, 0, 0, 2, 1, 0}));
    EXPECT_EQ(counts(QString::fromUtf8("é😀")), (V{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));  // outside CP932: class 1
    // Init文字幅表 fills the width table; entry 0 is the 14-point one.
    Init文字幅表();
    EXPECT_EQ(文字幅表[0].FontSize, 14);
    EXPECT_DOUBLE_EQ(文字幅表[5].Width[2], 1.90);  // class 3 at 9 points, wider than at 10
}

TEST(PrintHandOver, ClearInvoiceDataAndFieldsByName) {
    ResetSharedState();
    auto& r = 請求書印刷データ;
    r.郵便番号 = "1234567";
    r.残高 = Money::fromInt(500);
    r.開始日付 = "2024/01/01";
    r.TotalPage = 3;
    r.数量計 = 2.5;
    r.但書 = "品代";
    Clear請求書印刷データ();
    EXPECT_EQ(r.郵便番号, "");
    EXPECT_EQ(r.残高, Money());
    EXPECT_EQ(r.開始日付, "");
    // Clear請求書印刷データ resets only some fields: page count, quantity total and 但書 keep their values.
    EXPECT_EQ(r.TotalPage, 3);  // untouched
    EXPECT_EQ(r.数量計, 2.5);
    EXPECT_EQ(r.但書, Value("品代"));

    // Fields are set by name; text given for a date field is read as a date.
    EXPECT_TRUE(SetHandOverField(HandOverRecord::請求書, "請求書印刷日", "2024/05/02"));
    EXPECT_EQ(r.請求書印刷日, Date(2024, 5, 2));
    EXPECT_TRUE(SetHandOverField(HandOverRecord::伝票, "トータルページ", 2));
    EXPECT_EQ(伝票印刷データ.トータルページ, 2);
    // A name not in the record is refused and reads back empty.
    EXPECT_FALSE(SetHandOverField(HandOverRecord::一覧, "ページ数", 2));
    EXPECT_TRUE(GetHandOverField(HandOverRecord::一覧, "集計区分").isEmpty());
    EXPECT_TRUE(HandOverFieldNames(HandOverRecord::伝票).contains("担当"));
    EXPECT_EQ(HandOverFieldNames(HandOverRecord::請求書).size(), 26);
    // ResetSharedState also clears the page number text.
    ResetSharedState();
    EXPECT_FALSE(請求書印刷データ.請求書印刷日.isValid());
    EXPECT_TRUE(PrintPageNo.isEmpty());
}
