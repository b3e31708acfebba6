// The editors' tables against the store, and the rules between a column and
// its box: sizes, 0.1 mm offsets, the company block.
#include "EditorFixture.h"

#include <QSet>

namespace {

// Checks each descriptor against the form code table: the code exists and names this editor, and
// the form is registered. Each field's column must belong to the code, no control or column may be
// used twice, and each page index must be below the page count.
TEST(EditorRules, EveryEditorWritesOnlyWhatItsCodeOwns) {
    for (const LayoutEditorDesc& d : LayoutEditorDescs()) {
        const 印刷フォーム型番Desc* code = Find印刷フォーム型番(d.型番);
        ASSERT_NE(code, nullptr) << d.型番.toStdString();
        EXPECT_EQ(code->editor, d.name);
        EXPECT_TRUE(IsFormRegistered(d.name)) << d.name.toStdString();
        // Names seen so far, used to catch duplicates.
        QSet<QString> controls, columns;
        for (const EditorField& f : d.fields) {
            EXPECT_TRUE(code->columns.contains(f.column)) << d.name.toStdString() << " " << f.column.toStdString();
            EXPECT_FALSE(controls.contains(f.control)) << f.control.toStdString();
            EXPECT_FALSE(columns.contains(f.column)) << f.column.toStdString();
            controls << f.control;
            columns << f.column;
            EXPECT_LT(size_t(f.page), d.pages.size());
        }
        // Nothing writes 顧客番号印刷; every other owned column has its box.
        for (const QString& c : code->columns)
            EXPECT_EQ(columns.contains(c), c != u"顧客番号印刷") << d.name.toStdString() << " " << c.toStdString();
    }
}

// ParseSize accepts plain or full-width digits, with a decimal point, from 0 to 999. It returns
// nullopt for 1000, negatives, letters, blanks, inner spaces and the empty string.
TEST(EditorRules, SizesAreNumbersOfPoints) {
    const std::pair<const char16_t*, std::optional<double>> cases[] = {
        {u"16", 16}, {u"10.50", 10.5}, {u"１０．５", 10.5}, {u"0", 0}, {u"999", 999}, {u"1000", std::nullopt},
        {u"-1", std::nullopt}, {u"abc", std::nullopt}, {u" ", std::nullopt}, {u"1 2", std::nullopt}, {u"", std::nullopt}};
    for (const auto& [text, points] : cases) EXPECT_EQ(ParseSize(QString::fromUtf16(text)), points) << QString::fromUtf16(text).toStdString();
    // SizeText drops a zero fraction (12.0 gives "12") and keeps a needed decimal.
    EXPECT_EQ(SizeText(11), "11");
    EXPECT_EQ(SizeText(10.5), "10.5");
    EXPECT_EQ(SizeText(12.0), "12");
    EXPECT_EQ(SizeText(9.1), "9.1");  // single precision, shortest form
}

// The pairs fit 5.67 twips per 0.1 mm with halves rounded to even: 50 × 5.67 = 283.5 gives 284,
// and 150 × 5.67 = 850.5 gives 850. Each twip value converts back to the number that was typed.
TEST(EditorRules, TenthMillimetreBoxesConvertAndKeepTheirLoadedTwips) {
    EditorField f;
    f.kind = EdKind::Offset;
    f.unit = EdUnit::TenthMm;
    const std::pair<int, int> typed[] = {{1, 6}, {10, 57}, {50, 284}, {150, 850}, {-10, -57}, {5779, 32767}};
    for (const auto& [mm, twips] : typed) {
        EXPECT_EQ(StoredOffset(f, qint64(mm), std::nullopt).toInt(), twips) << mm;
        EXPECT_EQ(ShownValue(f, qint64(twips)).toInt(), mm) << twips;
    }
    // 5779 is the largest count whose twips fit: 5779 × 5.67 = 32766.93, which rounds to 32767.
    EXPECT_EQ(BoxRange(f), std::make_pair(-5779.0, 5779.0));
    // 100 / 5.67 = 17.64, so 100 twips shows 18.
    EXPECT_EQ(ShownValue(f, qint64(100)).toInt(), 18);
    // The pair holds the number the box showed on load and the twips it came from. Still showing
    // 18 stores the loaded 100 unchanged; 19 is converted afresh, 19 × 5.67 = 107.73, giving 108.
    EXPECT_EQ(StoredOffset(f, qint64(18), std::pair<qint64, Value>{18, qint64(100)}).toInt(), 100);
    EXPECT_EQ(StoredOffset(f, qint64(19), std::pair<qint64, Value>{18, qint64(100)}).toInt(), 108);
    // An empty box stores 0.
    EXPECT_EQ(StoredOffset(f, Value(), std::nullopt).toInt(), 0);
    // In the stored unit the number is written as typed, and the box takes the signed 16-bit
    // range.
    f.unit = EdUnit::Stored;
    EXPECT_EQ(StoredOffset(f, qint64(25), std::nullopt).toInt(), 25);
    EXPECT_EQ(BoxRange(f), std::make_pair(-32768.0, 32767.0));
    // For colours, 255 passes through, while a value past the 24-bit range or a negative one shows
    // 0.
    f.kind = EdKind::Colour;
    EXPECT_EQ(ShownValue(f, qint64(16777216)).toInt(), 0);
    EXPECT_EQ(ShownValue(f, qint64(-1)).toInt(), 0);
    EXPECT_EQ(ShownValue(f, qint64(255)).toInt(), 255);
}

// An empty record gives an empty block. Each part that is present becomes its own line ending in
// CRLF.
TEST(EditorRules, CompanyBlockLines) {
    自社情報Rec c;
    EXPECT_EQ(自社情報Block(c), "");
    c.郵便番号 = QStringLiteral("1234567");
    c.住所1 = QStringLiteral("東京都");
    c.電話番号 = QStringLiteral("03-1");
    c.fax = QStringLiteral("03-2");
    c.取引銀行1 = QStringLiteral("一銀行");
    c.取引銀行2 = QStringLiteral("二銀行");
    c.取引銀行3 = QStringLiteral("三銀行");
    // A seven-digit postcode gets a hyphen after three digits. Telephone and fax share one line.
    // The first bank carries the label "取引銀行 ", and the later banks are indented by eight spaces
    // to line up under it.
    EXPECT_EQ(自社情報Block(c), "〒123-4567\r\n東京都\r\nTEL 03-1 FAX 03-2\r\n取引銀行 一銀行\r\n        二銀行\r\n        三銀行\r\n");
    c = {};
    c.郵便番号 = QStringLiteral("12345");
    c.電話番号 = QStringLiteral("03-1");
    // A five-digit postcode is kept as given, and with no fax the line holds only TEL.
    EXPECT_EQ(自社情報Block(c), "〒12345\r\nTEL 03-1\r\n");
    c = {};
    c.郵便番号 = QStringLiteral("123-4567");
    c.fax = QStringLiteral("03-2");
    // A postcode that already has its hyphen is kept as it is. A fax with no telephone still
    // begins with a space before FAX.
    EXPECT_EQ(自社情報Block(c), "〒123-4567\r\n FAX 03-2\r\n");
}

}  // namespace
