// The invoice, two-part invoice, quotation, ledger and plain-paper editors:
// their particular values and aids.
#include "EditorFixture.h"

#include "app/base/CompanySettings.h"
#include "app/shell/Hint.h"
#include "platform/os/Dialogs.h"
#include "platform/ui/SpinButton.h"

#include <QToolButton>

namespace {

// The helpers take lists of box and column names. sizes and sizeColumns pair the four size boxes
// with their columns in the same order.
class InvoiceEditors : public EditorTest {
protected:
    void TearDown() override {
        Form::UnloadAll();
        flush();
        EditorTest::TearDown();
    }
    QStringList texts(LayoutEditor* e, const QStringList& boxes) {
        QStringList out;
        for (const QString& b : boxes) out << text(e, b);
        return out;
    }
    // Column values come back as doubles in the order given, so a whole set compares as one list.
    QList<double> numbers(const QString& code, const QStringList& columns) {
        QList<double> out;
        for (const QString& c : columns) out << col(code, c).toDouble();
        return out;
    }
    void clearBoxes(LayoutEditor* e, const QStringList& boxes) {
        for (const QString& b : boxes) child<QLineEdit>(e, b)->clear();
    }
    // A double-click is what opens the font and colour pickers on these boxes.
    void dbl(LayoutEditor* e, const QString& box) { QTest::mouseDClick(child<QWidget>(e, box), Qt::LeftButton); }
    const QStringList sizes = {u"txt顧客名サイズ"_qs, u"txt自社名サイズ"_qs, u"txt顧客情報サイズ"_qs, u"txt自社情報サイズ"_qs};
    const QStringList sizeColumns = {u"顧客名サイズ"_qs, u"自社名サイズ"_qs, u"顧客情報サイズ"_qs, u"自社情報サイズ"_qs};
};

TEST_F(InvoiceEditors, FontSetInvoices) {
    for (const char16_t* code : {u"B610", u"B620", u"B630", u"B640"})
        insertRow(QString::fromUtf16(code), u"顧客名サイズ = 0, 自社名サイズ = 0"_qs);
    for (const char16_t* name : {u"SetPrnB610", u"SetPrnB620", u"SetPrnB630", u"SetPrnB640"}) {
        LayoutEditor* e = openEditor(QString::fromUtf16(name));
        EXPECT_EQ(texts(e, sizes), QStringList({"14", "14", "12", "12"})) << QString::fromUtf16(name).toStdString();
        // A Null quantity total prints the total: it shows on, and an unchanged save keeps it printing.
        EXPECT_TRUE(checked(e, u"Chk数量計印刷"_qs));
        // Only editors whose table has a txtタイトル1 field check the title.
        if (e->Desc().find(u"txtタイトル1"_qs)) EXPECT_EQ(text(e, u"txtタイトル1"_qs), "請求書");
        click(e, u"cmdクリア"_qs);
        EXPECT_FALSE(checked(e, u"Chk数量計印刷"_qs));
        EXPECT_EQ(texts(e, sizes), QStringList({"16", "16", "11", "12"}));
    }
    LayoutEditor* b620 = openEditor(u"SetPrnB620"_qs);
    // The emptied size boxes store 14, 14, 11, 12, which differs from the 16, 16, 11, 12 that
    // Clear shows. The emptied title stores an empty string, which 読込 brings back as "".
    clearBoxes(b620, sizes + QStringList{u"txtタイトル1"_qs});
    save(b620);
    EXPECT_EQ(numbers(u"B620"_qs, sizeColumns), QList<double>({14, 14, 11, 12}));
    click(b620, u"cmd読込"_qs);
    EXPECT_EQ(texts(b620, sizes), QStringList({"14", "14", "11", "12"}));
    EXPECT_EQ(text(b620, u"txtタイトル1"_qs), "");

    // The test queues one Cancel or Answer before each double-click that opens the dialog.
    FontDialogScript fonts;
    clearBoxes(b620, {u"txt顧客名フォント"_qs, u"txt顧客名サイズ"_qs, u"txt顧客情報サイズ"_qs});
    fonts.Cancel();
    dbl(b620, u"txt顧客名フォント"_qs);
    fonts.Cancel();
    dbl(b620, u"txt顧客情報サイズ"_qs);
    // Cancelling on empty boxes fills in the face ＭＳ Ｐ明朝 and each field's start size: 16 for the
    // customer name and 11 for its information line.
    EXPECT_EQ(texts(b620, {u"txt顧客名フォント"_qs, u"txt顧客名サイズ"_qs, u"txt顧客情報サイズ"_qs}),
              QStringList({"ＭＳ Ｐ明朝", "16", "11"}));
    // "10.50" goes to the dialog as 10.5 and comes back as "10.5". The bold in the answer sets the
    // company-name check.
    setText(b620, u"txt自社名サイズ"_qs, u"10.50"_qs);
    fonts.Answer({u"IPAPMincho"_qs, 10.5, true});
    dbl(b620, u"txt自社名フォント"_qs);
    EXPECT_EQ(text(b620, u"txt自社名サイズ"_qs), "10.5");
    EXPECT_TRUE(checked(b620, u"chk自社名太字"_qs));
    fonts.Answer({u"IPAPMincho"_qs, 12, true});
    dbl(b620, u"txt顧客名サイズ"_qs);
    EXPECT_FALSE(checked(b620, u"chk顧客名太字"_qs));  // only the company name carries bold
}

// B650, B810 and Q310, each checked for what it shows on load and what its emptied boxes store.
TEST_F(InvoiceEditors, B650B810AndQ310) {
    insertRow(u"B650"_qs, u"領収書番号印刷 = 0"_qs);
    LayoutEditor* b650 = openEditor(u"SetPrnB650"_qs);
    EXPECT_FALSE(checked(b650, u"Chk領収書番号印刷"_qs));
    click(b650, u"cmdクリア"_qs);
    EXPECT_FALSE(checked(b650, u"Chk領収書番号印刷"_qs));  // Clear leaves it as loaded
    const QStringList b650Sizes = {u"txt自社名サイズ"_qs, u"txt自社情報サイズ"_qs, u"txt顧客名サイズ"_qs, u"txt顧客情報サイズ"_qs,
                                   u"txt領収証自社名サイズ"_qs, u"txt領収証自社情報サイズ"_qs, u"txt領収証顧客名サイズ"_qs,
                                   u"txt領収証金額サイズ"_qs};
    FontDialogScript fonts;
    // Each size box is emptied and its picker cancelled, which records the size the dialog opened
    // with.
    for (const QString& box : b650Sizes) {
        child<QLineEdit>(b650, box)->clear();
        fonts.Cancel();
        dbl(b650, box);
    }
    QList<double> starts;
    for (const FontChoice& c : fonts.Shown()) starts << c.size;
    // The dialog opened at 16 for the names and the receipt amount, and at 11 for the information
    // lines.
    EXPECT_EQ(starts, QList<double>({16, 11, 16, 11, 16, 11, 16, 16}));
    clearBoxes(b650, b650Sizes);
    save(b650);
    // The emptied boxes store values unlike the dialog's start sizes: 14 for the names, 12 or 11
    // for the information lines, and 20 for the receipt amount.
    EXPECT_EQ(numbers(u"B650"_qs, {u"自社名サイズ"_qs, u"自社情報サイズ"_qs, u"顧客名サイズ"_qs, u"顧客情報サイズ"_qs,
                                    u"領収書自社名サイズ"_qs, u"領収書自社情報サイズ"_qs, u"領収書顧客名サイズ"_qs, u"領収書金額サイズ"_qs}),
              QList<double>({14, 12, 14, 11, 14, 12, 14, 20}));

    // On B810 the emptied sizes store 11 and 14, and an emptied offset box stores 0.
    LayoutEditor* b810 = openEditor(u"SetPrnB810"_qs);
    clearBoxes(b810, {u"txt顧客情報サイズ"_qs, u"txt自社名サイズ"_qs, u"numTM1"_qs});
    save(b810);
    EXPECT_EQ(numbers(u"B810"_qs, {u"顧客情報サイズ"_qs, u"自社名サイズ"_qs, u"TM1"_qs}), QList<double>({11, 14, 0}));

    // Q310 with all four sizes at 0 shows 14, 14, 12, 12 and the title 見積書, and its seal label
    // uses the 9-point UI face.
    insertRow(u"Q310"_qs, u"顧客名サイズ = 0, 自社名サイズ = 0, 顧客情報サイズ = 0, 自社情報サイズ = 0"_qs);
    LayoutEditor* q310 = openEditor(u"SetPrnQ310"_qs);
    EXPECT_EQ(text(q310, u"txtタイトル1"_qs), "見積書");
    EXPECT_EQ(texts(q310, sizes), QStringList({"14", "14", "12", "12"}));
    EXPECT_EQ(child<QLabel>(q310, u"lbl印鑑タイトル1"_qs)->font().family(), UiFont(u"ＭＳ Ｐゴシック"_qs, 9).family());
    clearBoxes(q310, sizes);
    // A quote, % and _ typed into the box reach the column unchanged.
    setText(q310, u"txt印鑑タイトル2"_qs, u"担当'%_"_qs);
    save(q310);
    EXPECT_EQ(numbers(u"Q310"_qs, sizeColumns), QList<double>({14, 14, 11, 12}));
    EXPECT_EQ(col(u"Q310"_qs, u"印鑑タイトル2"_qs).toString(), "担当'%_");
}

TEST_F(InvoiceEditors, TwoPartInvoice) {
    // The row holds only T1 = 120 twips and a company-name colour of 255 beside its 型番.
    insertRow(u"B640B"_qs, u"T1 = 120, 自社名色 = 255"_qs);
    LayoutEditor* e = openEditor(u"SetPrnB640B"_qs);
    EXPECT_EQ(e->findChildren<ColorSwatch*>().size(), 10);
    EXPECT_EQ(e->findChildren<SpinButton*>().size(), 26);
    EXPECT_EQ(texts(e, {u"txtタイトル1"_qs, u"txtタイトル2"_qs}), QStringList({"請求書", "請求書(控)"}));
    int flags = 0;
    for (const EditorField& f : e->Desc().fields)
        if (f.kind == EdKind::Switch && checked(e, f.control)) ++flags;
    // Twelve switches show on for this row, whose flags were left as the insert made them.
    EXPECT_EQ(flags, 12);
    EXPECT_TRUE(checked(e, u"Optロゴ固定"_qs));
    EXPECT_EQ(child<ColorSwatch>(e, u"Pic自社名色"_qs)->Color(), 255u);
    // Offsets and blocks hold twips and show 0.1 mm; the logo shows what it stores.
    EXPECT_EQ(number(e, u"numT1"_qs).toInt(), 21);
    child<NumberBox>(e, u"numT2"_qs)->SetValue(qint64(10));
    child<NumberBox>(e, u"num自社名TM"_qs)->SetValue(qint64(10));
    child<NumberBox>(e, u"numロゴX"_qs)->SetValue(qint64(10));
    // TM1 at -5 goes to -6 with the down arrow. TM2 at 5779 stays there after the up arrow,
    // because 5779 is its maximum.
    child<NumberBox>(e, u"numTM1"_qs)->SetValue(qint64(-5));
    child<SpinButton>(e, u"SpnTM1"_qs)->DownArrow()->click();
    EXPECT_EQ(number(e, u"numTM1"_qs).toInt(), -6);
    child<NumberBox>(e, u"numTM2"_qs)->SetValue(qint64(5779));
    child<SpinButton>(e, u"SpnTM2"_qs)->UpArrow()->click();
    EXPECT_EQ(number(e, u"numTM2"_qs).toInt(), 5779);
    clearBoxes(e, {u"txt自社名サイズ"_qs, u"txt自社名2サイズ"_qs, u"txt自社情報サイズ"_qs, u"txt顧客名サイズ"_qs, u"txt顧客情報サイズ"_qs});
    child<QRadioButton>(e, u"Optロゴズーム"_qs)->click();
    save(e);
    // T1 was not touched and keeps 120. T2 and 自社名TM, typed as 10, store 57 (10 × 5.67 = 56.7).
    // The logo X stores 10 as typed. TM1 at -6 stores -34 (-6 × 5.67 = -34.02).
    EXPECT_EQ(numbers(u"B640B"_qs, {u"T1"_qs, u"T2"_qs, u"自社名TM"_qs, u"ロゴ位置X"_qs, u"TM1"_qs}), QList<double>({120, 57, 57, 10, -34}));
    // Emptied sizes store 16, 12, 12, 16, 11 on this editor.
    EXPECT_EQ(numbers(u"B640B"_qs, {u"自社名サイズ"_qs, u"自社名2サイズ"_qs, u"自社情報サイズ"_qs, u"顧客名サイズ"_qs, u"顧客情報サイズ"_qs}),
              QList<double>({16, 12, 12, 16, 11}));
    EXPECT_TRUE(col(u"B640B"_qs, u"ロゴズーム"_qs).toBool());
    // 読込 shows the saved row again: 57 twips brings back 10 for T2, and the zoom option stays
    // selected.
    click(e, u"cmd読込"_qs);
    EXPECT_EQ(number(e, u"numT2"_qs).toInt(), 10);
    EXPECT_TRUE(checked(e, u"Optロゴズーム"_qs));
    child<QRadioButton>(e, u"Optロゴ固定"_qs)->click();
    EXPECT_FALSE(checked(e, u"Optロゴズーム"_qs));
    save(e);
    EXPECT_FALSE(col(u"B640B"_qs, u"ロゴズーム"_qs).toBool());

    // The colour dialog opens on the swatch's current 255, and being cancelled it leaves the box
    // at 255.
    ColorDialogScript colours;  // cancelled
    dbl(e, u"Pic自社名色"_qs);
    EXPECT_EQ(number(e, u"num自社名色"_qs).toInt(), 255);
    EXPECT_EQ(colours.Shown(), QList<qint32>({255}));

    // Postcode, address, telephone and three banks make six non-empty lines in the imported block.
    自社情報Settings.郵便番号 = u"1000001"_qs;
    自社情報Settings.住所1 = u"東京都"_qs;
    自社情報Settings.電話番号 = u"03-1"_qs;
    自社情報Settings.取引銀行1 = u"一銀行"_qs;
    自社情報Settings.取引銀行2 = u"二銀行"_qs;
    自社情報Settings.取引銀行3 = u"三銀行"_qs;
    click(e, u"cmd自社情報取込"_qs);
    EXPECT_EQ(child<QPlainTextEdit>(e, u"txt自社情報"_qs)->toPlainText().split(u'\n', Qt::SkipEmptyParts).size(), 6);
}

// Ledger editors. For each editor the title from a bare row and the title after Clear are given
// separately, as are the name used in the confirmation question and the name used in the
// completion message.
TEST_F(InvoiceEditors, LedgerTitlesAndSubjects) {
    struct Case { const char16_t* name; const char16_t* code; const char16_t* clear; const char16_t* null; const char16_t* ask; const char16_t* done; };
    const Case cases[] = {
        {u"SetPrnLG910U", u"LG910U", u"売上元帳", u"売上元帳", u"LG-910 伝票設定", u"LG-910 伝票設定"},
        {u"SetPrnLG920U", u"LG920U", u"売上元帳", u"顧客元帳", u"LG920 伝票設定", u"LG-920 伝票設定"},
        {u"SetPrnLG910S", u"LG910S", u"仕入元帳", u"仕入元帳", u"LG-910 伝票設定", u"LG-910 伝票設定"},
        {u"SetPrnLG920S", u"LG920S", u"仕入元帳", u"仕入元帳", u"LG-920 伝票設定", u"LG-920 伝票設定"}};
    for (const Case& c : cases) {
        insertRow(QString::fromUtf16(c.code));
        LayoutEditor* e = openEditor(QString::fromUtf16(c.name));
        EXPECT_EQ(text(e, u"txtタイトル1"_qs), QString::fromUtf16(c.null));
        click(e, u"cmdクリア"_qs);
        EXPECT_EQ(text(e, u"txtタイトル1"_qs), QString::fromUtf16(c.clear));
        // The recorded boxes are cleared so that only this save's two messages are counted.
        boxes.Clear();
        child<NumberBox>(e, u"numLM"_qs)->SetValue(qint64(-100));
        save(e);
        // The question comes first, then the completion message.
        ASSERT_EQ(boxes.Shown().size(), 2);
        EXPECT_EQ(boxes.Shown()[0].text, QString::fromUtf16(c.ask) + u" を登録します。よろしいですか"_qs);
        EXPECT_EQ(boxes.Shown()[1].text, QString::fromUtf16(c.done) + u" を登録しました。"_qs);
        // LM stores -100 as typed on these editors.
        EXPECT_EQ(col(QString::fromUtf16(c.code), u"LM"_qs).toInt(), -100);
    }
}

TEST_F(InvoiceEditors, PlainPaperRuleColourAndHint) {
    LayoutEditor* qa4 = openEditor(u"SetPrnQA4"_qs);
    // A fresh QA4 shows a rule colour of 0 and hides numT1.
    EXPECT_FALSE(child<ColorSwatch>(qa4, u"Pic罫線色"_qs)->Color());
    EXPECT_FALSE(child<NumberBox>(qa4, u"numT1"_qs)->isVisible());
    save(qa4);
    EXPECT_EQ(boxes.Last().text, "A4白紙 伝票設定 を登録しました。");
    // Saving the fresh file writes Null for the rule colour and the title 見積書.
    EXPECT_TRUE(col(u"QA4"_qs, u"白紙罫線色"_qs).isNull());
    EXPECT_EQ(col(u"QA4"_qs, u"タイトル1"_qs).toString(), "見積書");

    insertRow(u"BA4"_qs, u"白紙罫線色 = 255"_qs);
    LayoutEditor* ba4 = openEditor(u"SetPrnBA4"_qs);
    EXPECT_EQ(child<ColorSwatch>(ba4, u"Pic罫線色"_qs)->Color(), 255u);
    // Clear does not reset the rule colour.
    click(ba4, u"cmdクリア"_qs);
    EXPECT_EQ(number(ba4, u"num白紙罫線色"_qs).toInt(), 255);
    {
        // The braces end the colour script's life before the font script is created.
        ColorDialogScript colours;  // cancelled
        dbl(ba4, u"Pic罫線色"_qs);
        EXPECT_EQ(number(ba4, u"num白紙罫線色"_qs).toInt(), 255);
        // The dialog opens on the screen's text colour.
        EXPECT_EQ(colours.Shown(), QList<qint32>({qint32(ToVbColor(ba4->palette().color(QPalette::WindowText)))}));
        // Answering 65280 writes 65280 to the number box.
        colours.Answer(65280);
        dbl(ba4, u"Pic罫線色"_qs);
        EXPECT_EQ(number(ba4, u"num白紙罫線色"_qs).toInt(), 65280);
    }
    FontDialogScript fonts;
    // Even a cancelled picker rewrites "12.0" as "12".
    setText(ba4, u"txt自社情報サイズ"_qs, u"12.0"_qs);
    fonts.Cancel();
    dbl(ba4, u"txt自社情報サイズ"_qs);
    EXPECT_EQ(text(ba4, u"txt自社情報サイズ"_qs), "12");
    // The hint button records the form's name, the control's name and the form's title.
    click(ba4, u"cmdHint"_qs);
    EXPECT_EQ(HintContext.HintFormName, "SetPrnBA4");
    EXPECT_EQ(HintContext.HintCtlName, "cmdHint");
    EXPECT_EQ(HintContext.HintFormTitle, "請求書　A4白紙");
}

}  // namespace
