// The sales-slip editors: their particular values, the units of the 0.1 mm
// boxes, the pickers, swatches, logo, company import and spinners, and the
// 登録 flow.
#include "EditorFixture.h"

#include "app/base/CompanySettings.h"
#include "app/shell/Hint.h"
#include "platform/os/Dialogs.h"
#include "platform/report/Page.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TabStrip.h"

#include <QImage>
#include <QLabel>
#include <QToolButton>

namespace {

// The same helpers as in the invoice tests, but taking char16_t literals.
class SlipEditors : public EditorTest {
protected:
    void TearDown() override {
        Form::UnloadAll();
        flush();
        EditorTest::TearDown();
    }
    QStringList texts(LayoutEditor* e, std::initializer_list<const char16_t*> boxes) {
        QStringList out;
        for (const char16_t* b : boxes) out << text(e, QString::fromUtf16(b));
        return out;
    }
    QList<double> numbers(const QString& code, std::initializer_list<const char16_t*> columns) {
        QList<double> out;
        for (const char16_t* c : columns) out << col(code, QString::fromUtf16(c)).toDouble();
        return out;
    }
    void clearBoxes(LayoutEditor* e, std::initializer_list<const char16_t*> boxes) {
        for (const char16_t* b : boxes) child<QLineEdit>(e, QString::fromUtf16(b))->clear();
    }
};

// N410 on a row holding only LM = 30 and TM = 20 twips. The test checks the tab titles, the swatch
// and spinner counts, the swatch tooltip, the three titles, every switch on, the fixed logo option
// and a customer information size of 12.
TEST_F(SlipEditors, N410NullRowEmptySizesAndPages) {
    insertRow(QStringLiteral("N410"), QStringLiteral("LM = 30, TM = 20"));
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN410"));
    ASSERT_NE(e->SSTab1, nullptr);
    QStringList tabs;
    for (int i = 0; i < e->SSTab1->count(); ++i) tabs << e->SSTab1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"タイトル", "自社情報", "ロゴ", "顧客情報", "明細部"}));
    EXPECT_EQ(e->findChildren<ColorSwatch*>().size(), 12);
    EXPECT_EQ(e->findChildren<SpinButton*>().size(), 28);
    EXPECT_EQ(child<ColorSwatch>(e, QStringLiteral("Picタイトル1色"))->toolTip(), "ここをダブルクリックして色を指定");
    EXPECT_EQ(texts(e, {u"txtタイトル1", u"txtタイトル2", u"txtタイトル3"}), QStringList({"納品書(控)", "納品書", "請求書"}));
    for (const EditorField& f : e->Desc().fields)
        if (f.kind == EdKind::Switch) EXPECT_TRUE(checked(e, f.control)) << f.control.toStdString();
    EXPECT_TRUE(checked(e, QStringLiteral("Optロゴ固定")));
    EXPECT_FALSE(checked(e, QStringLiteral("Optロゴズーム")));
    EXPECT_EQ(text(e, QStringLiteral("txt顧客情報サイズ")), "12");
    // 30 and 20 twips shown in 0.1 mm; Clear leaves the margins alone.
    EXPECT_EQ(number(e, QStringLiteral("numLM")).toInt(), 5);
    click(e, QStringLiteral("cmdクリア"));
    EXPECT_EQ(number(e, QStringLiteral("numLM")).toInt(), 5);
    // 20 / 5.67 = 3.53 shows 4. Clear changes the first title to 売上伝票(控), where the row had shown
    // 納品書(控).
    EXPECT_EQ(number(e, QStringLiteral("numTM")).toInt(), 4);
    EXPECT_EQ(text(e, QStringLiteral("txtタイトル1")), "売上伝票(控)");
    EXPECT_TRUE(checked(e, QStringLiteral("Optロゴ固定")));

    clearBoxes(e, {u"txt自社名サイズ", u"txt自社名2サイズ", u"txt自社情報サイズ", u"txt顧客名サイズ", u"txt顧客情報サイズ"});
    save(e);
    // Emptied sizes store 16, 12, 12, 16, 11.
    EXPECT_EQ(numbers("N410", {u"自社名サイズ", u"自社名2サイズ", u"自社情報サイズ", u"顧客名サイズ", u"顧客情報サイズ"}),
              QList<double>({16, 12, 12, 16, 11}));
    // The unchanged margins keep their twips.
    EXPECT_EQ(col("N410", "LM").toInt(), 30);
    EXPECT_EQ(col("N410", "TM").toInt(), 20);
}

// N420 has no tab strip and no spin buttons. Its row, with the company and customer name sizes at
// 0, shows 14 for both.
TEST_F(SlipEditors, N420SizesReceiptAndFonts) {
    insertRow(QStringLiteral("N420"), QStringLiteral("自社名サイズ = 0, 顧客名サイズ = 0"));
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN420"));
    EXPECT_EQ(e->SSTab1, nullptr);
    EXPECT_TRUE(e->findChildren<SpinButton*>().isEmpty());
    EXPECT_EQ(texts(e, {u"txt自社名サイズ", u"txt自社情報サイズ", u"txt顧客名サイズ", u"txt顧客情報サイズ", u"txt領収証自社名サイズ",
                        u"txt領収証自社情報サイズ", u"txt領収証顧客名サイズ", u"txt領収証金額サイズ"}),
              QStringList({"14", "12", "14", "12", "14", "12", "12", "12"}));
    // After emptying, the receipt amount size stores 20 and the customer-name face stores ＭＳ Ｐ明朝,
    // while the receipt customer-name face stores Null. The emptied LM and T1 store 0.
    clearBoxes(e, {u"txt領収証金額サイズ", u"txt顧客名フォント", u"txt領収証顧客名フォント", u"numLM", u"numT1"});
    save(e);
    EXPECT_EQ(col("N420", "領収書金額サイズ").toDouble(), 20);
    EXPECT_EQ(col("N420", "顧客名フォント").toString(), "ＭＳ Ｐ明朝");
    EXPECT_TRUE(col("N420", "領収書顧客名フォント").isNull());
    EXPECT_EQ(col("N420", "LM").toInt(), 0);
    EXPECT_EQ(col("N420", "T1").toInt(), 0);
    // After 読込, the Null receipt customer-name face shows ＭＳ Ｐ明朝, so the two faces differ in the
    // store but not on screen.
    click(e, QStringLiteral("cmd読込"));
    EXPECT_EQ(text(e, QStringLiteral("txt領収証金額サイズ")), "20");
    EXPECT_EQ(text(e, QStringLiteral("txt領収証顧客名フォント")), "ＭＳ Ｐ明朝");
}

TEST_F(SlipEditors, N430N440N450Particulars) {
    insertRow(QStringLiteral("N430"));
    insertRow(QStringLiteral("N440"));
    insertRow(QStringLiteral("N450"));
    LayoutEditor* n430 = openEditor(QStringLiteral("SetPrnN430"));
    EXPECT_EQ(n430->SSTab1->Tab(), 3);  // opens on 顧客情報
    EXPECT_EQ(n430->findChildren<ColorSwatch*>().size(), 10);
    EXPECT_EQ(n430->findChildren<SpinButton*>().size(), 26);
    EXPECT_EQ(text(n430, QStringLiteral("txt顧客情報サイズ")), "12");
    // N430 showed 12 for customer information, yet the emptied box stores 11.
    clearBoxes(n430, {u"txt顧客情報サイズ"});
    save(n430);
    EXPECT_EQ(col("N430", "顧客情報サイズ").toDouble(), 11);

    LayoutEditor* n440 = openEditor(QStringLiteral("SetPrnN440"));
    EXPECT_EQ(texts(n440, {u"txt顧客名サイズ", u"txt自社名サイズ", u"txt顧客情報サイズ", u"txt自社情報サイズ"}),
              QStringList({"14", "14", "12", "12"}));
    clearBoxes(n440, {u"txt顧客名サイズ", u"txt自社名サイズ", u"txt顧客情報サイズ", u"txt自社情報サイズ"});
    save(n440);
    // N440 shows 14, 14, 12, 12, and the same boxes emptied store 14, 14, 11, 12.
    EXPECT_EQ(numbers("N440", {u"顧客名サイズ", u"自社名サイズ", u"顧客情報サイズ", u"自社情報サイズ"}), QList<double>({14, 14, 11, 12}));

    LayoutEditor* n450 = openEditor(QStringLiteral("SetPrnN450"));
    EXPECT_EQ(texts(n450, {u"txt顧客名フォント", u"txt自社名フォント"}), QStringList({"", ""}));
    // A Null bold is left as it was: off, as the screen opened.
    EXPECT_FALSE(checked(n450, QStringLiteral("chk自社名太字")));
    // Checked by hand, the box stays checked after 読込 brings back the Null bold.
    child<QCheckBox>(n450, QStringLiteral("chk自社名太字"))->setChecked(true);
    click(n450, QStringLiteral("cmd読込"));
    EXPECT_TRUE(checked(n450, QStringLiteral("chk自社名太字")));
}

// N410 on a row with T2 = 100 twips: the T2 box shows 18, T1's maximum is 5779, and each typed T1
// survives a save and a 読込.
TEST_F(SlipEditors, TitleOffsetsTypedInTenthsOfAMillimetreStoreTwips) {
    insertRow(QStringLiteral("N410"), QStringLiteral("T2 = 100"));
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN410"));
    EXPECT_EQ(number(e, QStringLiteral("numT2")).toInt(), 18);
    auto* t1 = child<NumberBox>(e, QStringLiteral("numT1"));
    EXPECT_EQ(t1->Maximum(), 5779);
    t1->clear();
    QTest::keyClicks(t1, QStringLiteral("57799"));
    // Typing stops at four digits, because 57799 would pass 5779.
    EXPECT_EQ(t1->text(), "5779");  // a fifth digit would leave the range
    // The same pairs as in the rule test, now through the store: typing 50 stores 284 and typing
    // 150 stores 850.
    const std::pair<int, int> typed[] = {{1, 6}, {10, 57}, {50, 284}, {150, 850}, {-10, -57}, {5779, 32767}};
    for (const auto& [mm, twips] : typed) {
        t1->SetValue(qint64(mm));
        save(e);
        EXPECT_EQ(col("N410", "T1").toInt(), twips) << mm;
        click(e, QStringLiteral("cmd読込"));
        EXPECT_EQ(number(e, QStringLiteral("numT1")).toInt(), mm);
    }
    // T2 was never touched, so the repeated saves keep its 100 twips rather than 18 converted
    // back, which would be 102.
    EXPECT_EQ(col("N410", "T2").toInt(), 100);
    // The block positions are 0.1 mm as stored.
    child<NumberBox>(e, QStringLiteral("num自社名TM"))->SetValue(qint64(10));
    save(e);
    EXPECT_EQ(col("N410", "自社名TM").toInt(), 10);
}

// Font pickers on N410. Each double-click uses the one answer or cancel queued before it.
TEST_F(SlipEditors, FontPickers) {
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN410"));
    FontDialogScript fonts;
    auto dbl = [&](const char16_t* box) { QTest::mouseDClick(child<QLineEdit>(e, QString::fromUtf16(box)), Qt::LeftButton); };

    // "10.50" reaches the dialog as 10.5. The answer writes "10.5" and sets bold.
    setText(e, QStringLiteral("txt自社名サイズ"), QStringLiteral("10.50"));
    fonts.Answer({QStringLiteral("ＭＳ Ｐ明朝"), 10.5, true});
    dbl(u"txt自社名サイズ");
    EXPECT_EQ(fonts.Shown().last().size, 10.5);
    EXPECT_EQ(text(e, QStringLiteral("txt自社名サイズ")), "10.5");
    EXPECT_TRUE(checked(e, QStringLiteral("chk自社名太字")));

    // Cancel on empty boxes: the face and the field's start size.
    clearBoxes(e, {u"txt自社情報フォント", u"txt自社情報サイズ"});
    fonts.Cancel();
    dbl(u"txt自社情報フォント");
    EXPECT_EQ(texts(e, {u"txt自社情報フォント", u"txt自社情報サイズ"}), QStringList({"ＭＳ Ｐ明朝", "11"}));

    // N-410's customer name takes bold from its name box only.
    fonts.Answer({QStringLiteral("IPAGothic"), 14, true});
    // From the size box the answer's bold is ignored; from the face box below it is applied.
    dbl(u"txt顧客名サイズ");
    EXPECT_FALSE(checked(e, QStringLiteral("chk顧客名太字")));
    EXPECT_EQ(texts(e, {u"txt顧客名フォント", u"txt顧客名サイズ"}), QStringList({"IPAGothic", "14"}));
    fonts.Answer({QStringLiteral("IPAGothic"), 14, true});
    dbl(u"txt顧客名フォント");
    EXPECT_TRUE(checked(e, QStringLiteral("chk顧客名太字")));

    // The date picker starts at the dialog's last size and writes the name only;
    // the product-name pickers always start at 12.
    fonts.Answer({QStringLiteral("IPAMincho"), 9, false});
    dbl(u"txt自社名2フォント");
    fonts.Answer({QStringLiteral("IPAPGothic"), 20, false});
    dbl(u"txt日付フォント");
    // The date picker opened at 9, the size of the previous answer, and only the face name was
    // written.
    EXPECT_EQ(fonts.Shown().last().size, 9);
    EXPECT_EQ(text(e, QStringLiteral("txt日付フォント")), "IPAPGothic");
    fonts.Cancel();
    dbl(u"txt品名2フォント");
    // The 品名2 picker opens at 12 whatever came before.
    EXPECT_EQ(fonts.Shown().last().size, 12);

    // Letters in a size box open no dialog.
    const qsizetype shown = fonts.Shown().size();
    setText(e, QStringLiteral("txt自社名2サイズ"), QStringLiteral("abc"));
    dbl(u"txt自社名2フォント");
    // "abc" in the size box keeps the dialog shut, so the face keeps the earlier IPAMincho.
    EXPECT_EQ(fonts.Shown().size(), shown);
    EXPECT_EQ(text(e, QStringLiteral("txt自社名2フォント")), "IPAMincho");

    // The engine's stand-in family for an MS face keeps the face's name.
    setText(e, QStringLiteral("txt品名1フォント"), QStringLiteral("ＭＳ 明朝"));
    fonts.Answer({report::resolveFace(QStringLiteral("ＭＳ 明朝")), 12, false});
    dbl(u"txt品名1フォント");
    EXPECT_EQ(text(e, QStringLiteral("txt品名1フォント")), "ＭＳ 明朝");
}

// The same answer sets customer-name bold on N440 when picked from the size box, but not on N450
// when picked from the face box. A cancelled N450 information picker fills in ＭＳ Ｐ明朝 and 11.
TEST_F(SlipEditors, PickerBoldFollowsEachEditor) {
    FontDialogScript fonts;
    LayoutEditor* n440 = openEditor(QStringLiteral("SetPrnN440"));
    fonts.Answer({QStringLiteral("IPAGothic"), 16, true});
    QTest::mouseDClick(child<QLineEdit>(n440, QStringLiteral("txt顧客名サイズ")), Qt::LeftButton);
    EXPECT_TRUE(checked(n440, QStringLiteral("chk顧客名太字")));
    LayoutEditor* n450 = openEditor(QStringLiteral("SetPrnN450"));
    fonts.Answer({QStringLiteral("IPAGothic"), 16, true});
    QTest::mouseDClick(child<QLineEdit>(n450, QStringLiteral("txt顧客名フォント")), Qt::LeftButton);
    EXPECT_FALSE(checked(n450, QStringLiteral("chk顧客名太字")));
    fonts.Cancel();
    QTest::mouseDClick(child<QLineEdit>(n450, QStringLiteral("txt顧客情報サイズ")), Qt::LeftButton);
    EXPECT_EQ(text(n450, QStringLiteral("txt顧客情報フォント")), "ＭＳ Ｐ明朝");
    EXPECT_EQ(text(n450, QStringLiteral("txt顧客情報サイズ")), "11");
}

// N430 with a loaded colour of 255 and a logo path: swatches, the colour dialog, the logo browser
// and 自社情報取込.
TEST_F(SlipEditors, SwatchesLogoAndImport) {
    insertRow(QStringLiteral("N430"), QStringLiteral("自社名色 = 255, ロゴパス = 'C:\\logo.bmp'"));
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN430"));
    EXPECT_EQ(child<ColorSwatch>(e, QStringLiteral("Pic自社名色"))->Color(), 255u);
    // Colour 255 paints the swatch pure red.
    EXPECT_EQ(child<ColorSwatch>(e, QStringLiteral("Pic自社名色"))->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(text(e, QStringLiteral("txtロゴパス")), "C:\\logo.bmp");

    // The four answers are used in order by the four double-clicks below.
    ColorDialogScript colours({255, 65280, 16711680, 16777215});
    const std::pair<const char16_t*, int> picks[] = {
        {u"Picタイトル1色", 255}, {u"Pic顧客名色", 65280}, {u"Pic品名2色", 16711680}, {u"Pic日付色", 16777215}};
    for (const auto& [swatch, value] : picks) {
        auto* s = child<ColorSwatch>(e, QString::fromUtf16(swatch));
        QTest::mouseClick(s, Qt::LeftButton);  // a single click opens nothing here
        QTest::mouseDClick(s, Qt::LeftButton);
        // mid(3) drops the "Pic" prefix, so Picタイトル1色 maps to its box numタイトル1色.
        EXPECT_EQ(number(e, u"num"_qs + QString::fromUtf16(swatch).mid(3)).toInt(), value);
        EXPECT_EQ(s->Color(), quint32(value));
    }
    // The four swatches had no colour, and each dialog opened on 0.
    EXPECT_EQ(colours.Shown(), QList<qint32>({0, 0, 0, 0}));
    // Pic自社名2色 opens on a single click; Cancel changes nothing.
    QTest::mouseClick(child<ColorSwatch>(e, QStringLiteral("Pic自社名2色")), Qt::LeftButton);
    QTest::mouseDClick(child<ColorSwatch>(e, QStringLiteral("Pic自社名色")), Qt::LeftButton);
    // Two more openings are counted: the single click on Pic自社名2色 and the double-click on Pic自社名色.
    EXPECT_EQ(colours.Shown().size(), 6);
    EXPECT_EQ(colours.Shown().last(), 255);  // opened on its own colour
    EXPECT_EQ(number(e, QStringLiteral("num自社名色")).toInt(), 255);

    // An 8 by 8 blue bitmap in the fixture's folder, beside a .jpg that holds plain text.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = folder.path() + QStringLiteral("/mark.bmp");
    ASSERT_TRUE(image.save(picture));
    const QString notPicture = folder.path() + QStringLiteral("/mark.jpg");
    QFile junk(notPicture);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    // The file dialog returns the non-picture first, then the bitmap, and then nothing.
    FileDialogScript files({notPicture, picture});
    click(e, QStringLiteral("cmdロゴ参照"));
    // The file that cannot be loaded is refused: the old path stays and no picture is shown.
    EXPECT_EQ(text(e, QStringLiteral("txtロゴパス")), "C:\\logo.bmp");
    EXPECT_TRUE(e->PicLogo->pixmap().isNull());
    click(e, QStringLiteral("cmdロゴ参照"));
    EXPECT_EQ(text(e, QStringLiteral("txtロゴパス")), picture);
    EXPECT_FALSE(e->PicLogo->pixmap().isNull());
    click(e, QStringLiteral("cmdロゴ参照"));  // cancelled
    EXPECT_EQ(text(e, QStringLiteral("txtロゴパス")), picture);
    // The third dialog starts in the folder of the picture chosen before.
    ASSERT_EQ(files.Shown().size(), 3);
    EXPECT_EQ(files.Shown()[0].DialogTitle, "ロゴマークファイルの指定");
    EXPECT_EQ(files.Shown()[0].Filter, "ピクチャ (*.bmp;*.ico,jpg)|*.bmp;*.ico;*.jpg");
    EXPECT_EQ(files.Shown()[2].InitialDir, folder.path());

    // Only the postcode, the telephone and the second bank are set, and an empty 自社名2 must empty
    // its box rather than leave 消える.
    自社情報Settings.自社名 = QStringLiteral("山田商店");
    自社情報Settings.自社名2 = QString();
    自社情報Settings.郵便番号 = QStringLiteral("1234567");
    自社情報Settings.電話番号 = QStringLiteral("03-1");
    自社情報Settings.取引銀行2 = QStringLiteral("二銀行");
    setText(e, QStringLiteral("txt自社名2"), QStringLiteral("消える"));
    click(e, QStringLiteral("cmd自社情報取込"));
    EXPECT_EQ(text(e, QStringLiteral("txt自社名")), "山田商店");
    EXPECT_EQ(text(e, QStringLiteral("txt自社名2")), "");
    save(e);
    // 1234567 becomes 〒123-4567. With no first bank, the second is indented by eight spaces and
    // has no 取引銀行 label. Every line ends in CRLF.
    EXPECT_EQ(col("N430", "自社情報").toString(), "〒123-4567\r\nTEL 03-1\r\n        二銀行\r\n");
    EXPECT_EQ(col("N430", "ロゴパス").toString(), picture);
}

// On a row with 自社名LM = 25, ten clicks down give 15, so this box steps in stored units. The column
// stays 25, since nothing is saved.
TEST_F(SlipEditors, SpinnersStepOnlyTheirOwnBox) {
    insertRow(QStringLiteral("N410"), QStringLiteral("自社名LM = 25"));
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN410"));
    auto* spin = child<SpinButton>(e, QStringLiteral("Spn社名LM"));
    for (int i = 0; i < 10; ++i) spin->DownArrow()->click();
    EXPECT_EQ(number(e, QStringLiteral("num自社名LM")).toInt(), 15);
    EXPECT_EQ(col("N410", "自社名LM").toInt(), 25);
    // Another box's spinner leaves this neighbour at 0.
    EXPECT_EQ(number(e, QStringLiteral("num自社名2LM")).toInt(), 0);
    child<SpinButton>(e, QStringLiteral("SpnTM1"))->UpArrow()->click();
    child<SpinButton>(e, QStringLiteral("SpnTM2"))->DownArrow()->click();
    EXPECT_EQ(number(e, QStringLiteral("numTM1")).toInt(), 1);
    EXPECT_EQ(number(e, QStringLiteral("numTM2")).toInt(), -1);
    EXPECT_EQ(number(e, QStringLiteral("numTM")).toInt(), 0);
    // An empty box steps from 0, so one click down gives -1.
    child<QLineEdit>(e, QStringLiteral("numT3"))->clear();
    child<SpinButton>(e, QStringLiteral("SpnT3"))->DownArrow()->click();
    EXPECT_EQ(number(e, QStringLiteral("numT3")).toInt(), -1);
    child<NumberBox>(e, QStringLiteral("numT3"))->SetValue(qint64(-5779));
    child<SpinButton>(e, QStringLiteral("SpnT3"))->DownArrow()->click();
    // At the minimum -5779, the down arrow has no effect.
    EXPECT_EQ(number(e, QStringLiteral("numT3")).toInt(), -5779);
}

// The 登録 flow on N410 with T1 = 57 twips: a No answer, a refused size, a failed save and a
// successful one, each checked against the row and the 印刷フォーム cache slot.
TEST_F(SlipEditors, RegisterAnswersAndFailures) {
    insertRow(QStringLiteral("N410"), QStringLiteral("T1 = 57"));
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN410"));
    const int slot = Read印刷フォーム(QStringLiteral("N410"));
    // T1 is changed in the database behind the open editor, after the cache slot for N410 was
    // read.
    DataEnv.DataDB.execute(QStringLiteral("update 印刷フォーム set T1 = 99 where 型番 = 'N410'"));
    setText(e, QStringLiteral("txtタイトル1"), QStringLiteral("変更"));
    const QStringList before = row(QStringLiteral("N410"));
    // Answering No shows only the question and writes nothing. The cache slot then reads 99, the
    // database's value, not the editor's.
    boxes.Answer(R::No);
    click(e, QStringLiteral("cmd登録"));
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, "N410 伝票設定 を登録します。よろしいですか");
    EXPECT_EQ(row(QStringLiteral("N410")), before);
    EXPECT_EQ(印刷フォームCache[size_t(slot)].T1.toInt(), 99);

    // A size that is no number is refused before the question.
    boxes.Clear();
    // -1 fails ParseSize, so the range message is the only box shown, with no question.
    setText(e, QStringLiteral("txt顧客名サイズ"), QStringLiteral("-1"));
    click(e, QStringLiteral("cmd登録"));
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, "顧客名サイズが指定範囲外です。確認してください");
    // The editor turns to the field's page, 3, and focuses the box.
    EXPECT_EQ(e->SSTab1->Tab(), 3);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(e, QStringLiteral("txt顧客名サイズ")));
    // The full-width "１０．５" is accepted and later stored as 10.5.
    setText(e, QStringLiteral("txt顧客名サイズ"), QStringLiteral("１０．５"));

    expectFailedSaveChangesNothing([&] { click(e, QStringLiteral("cmd登録")); });
    // After the failed save, the typed title is still in its box.
    EXPECT_EQ(text(e, QStringLiteral("txtタイトル1")), "変更");

    // The box showed 10 for the loaded 57 twips (57 / 5.67 = 10.05). Setting 10 again counts as
    // unchanged, so the save writes 57 back over the 99 set behind the editor.
    child<NumberBox>(e, QStringLiteral("numT1"))->SetValue(qint64(10));
    save(e);
    EXPECT_EQ(boxes.Last().text, "N410 伝票設定 を登録しました。");
    EXPECT_EQ(col("N410", "タイトル1").toString(), "変更");
    EXPECT_EQ(col("N410", "顧客名サイズ").toDouble(), 10.5);
    // The next slip printed on N-410 uses the new row.
    EXPECT_EQ(印刷フォームCache[size_t(slot)].T1.toInt(), 57);
    EXPECT_EQ(印刷フォームCache[size_t(slot)].タイトル1.toString(), "変更");
}

// With the table dropped, opening N410 reports a single read error.
TEST_F(SlipEditors, AnUnreadableRowIsReportedAndTheControlsStay) {
    DataEnv.DataDB.execute(QStringLiteral("drop table 印刷フォーム"));
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN410"));
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(boxes.Last().text.startsWith(QStringLiteral("N410 伝票設定の読み込みができませんでした。")));
    // The opening values, not the artefacts of a failed read.
    EXPECT_EQ(text(e, QStringLiteral("txtタイトル1")), "売上伝票(控)");
    EXPECT_FALSE(checked(e, QStringLiteral("chk顧客名太字")));
    EXPECT_FALSE(checked(e, QStringLiteral("Optロゴズーム")));
    EXPECT_EQ(text(e, QStringLiteral("txt顧客情報サイズ")), "11");
}

// A second open of N410 returns the same window with the edit kept. The form has no function key
// bar, and the hint button records its context. Closing asks nothing and unloads the form.
TEST_F(SlipEditors, OneWindowHintsAndClosing) {
    LayoutEditor* e = openEditor(QStringLiteral("SetPrnN410"));
    setText(e, QStringLiteral("txtタイトル1"), QStringLiteral("編集中"));
    EXPECT_EQ(openEditor(QStringLiteral("SetPrnN410")), e);
    EXPECT_EQ(text(e, QStringLiteral("txtタイトル1")), "編集中");
    EXPECT_EQ(e->functionKeyBar(), nullptr);
    click(e, QStringLiteral("cmdHint4"));
    EXPECT_EQ(HintContext.HintFormName, "SetPrnN410");
    EXPECT_EQ(HintContext.HintCtlName, "cmdHint4");
    EXPECT_EQ(HintContext.HintFormTitle, "売上伝票 N-410");
    click(e, QStringLiteral("cmd閉じる"));
    flush();
    EXPECT_EQ(Form::Find(QStringLiteral("SetPrnN410")), nullptr);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    // Reopened, the editor shows its opening title again, and the title column holds no text, so
    // closing saved nothing.
    e = openEditor(QStringLiteral("SetPrnN410"));
    EXPECT_EQ(text(e, QStringLiteral("txtタイトル1")), "売上伝票(控)");
    EXPECT_FALSE(col("N410", "タイトル1").isText());
}

}  // namespace
