#include "app/reports/rpt見積一覧.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

rpt見積一覧::rpt見積一覧() {
    constexpr double Width = 10395;

    caption = QStringLiteral("見積一覧プレビュー");
    printWidth = Width;
    pageHeader().height = 1455;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 2200, 450, u"見積一覧", 16, true},
        {Ctl::Label, u"lbl顧客名", 2400, 60, 1100, 400, u"顧客名", 14.5},
        {Ctl::Field, u"txt顧客名", 3550, 60, 4700, 400, u"", 14.5},
        {Ctl::Shape, u"Shape1", 0, 496, 10346, 425},
        {Ctl::Label, u"lbl期間", 100, 560, 600, 300, u"期間"},
        {Ctl::Field, u"txt開始日付", 750, 560, 1500, 300},
        {Ctl::Label, u"lblから", 2300, 560, 300, 300, u"～", 12, false, HAlign::Center},
        {Ctl::Field, u"txt終了日付", 2650, 560, 1500, 300},
        {Ctl::Label, u"lbl印刷日", 6000, 560, 800, 300, u"印刷日"},
        {Ctl::Field, u"txt印刷日", 6850, 560, 1700, 300},
        // One caption sets the five headings over their columns.
        {Ctl::Label, u"lbl見出し", 0, 990, Width, 300,
         u"　日　付　　伝票番号　　　　　　　　名　　　称　　　　　　　　　担　当　　　金　　額"},
        {Ctl::Line, u"Line1", 0, 1380, Width, 1380},
    });
    AddPageNumber(pageHeader(), 8400, 100);
    auto hf = [this](const char16_t* name) { return pageHeader().field(QString::fromUtf16(name)); };
    txt顧客名 = hf(u"txt顧客名");
    txt開始日付 = hf(u"txt開始日付");
    txt終了日付 = hf(u"txt終了日付");
    txt印刷日 = hf(u"txt印刷日");

    detail().height = 300;
    AddControls(detail(), {
        {Ctl::Field, u"txt日付", 0, 0, 1300, 300, u"日付"},
        {Ctl::Field, u"txt伝票番号", 1350, 0, 900, 300, u"伝票番号", 12, false, HAlign::Right},
        // The list table names the quotation's customer 顧客名.
        {Ctl::Field, u"txt名称", 2400, 0, 4860, 300, u"顧客名"},
        {Ctl::Field, u"txt担当者", 7350, 0, 1300, 300, u"担当者"},
        {Ctl::Field, u"txt金額", 8700, 0, 1650, 300, u"金額", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Line, u"Line2", 0, 295, Width, 295},
    });
    // Row texts stand midway between the rules, a shrunk person's name too:
    // kept on the row's baseline it would sit on the rule below.
    for (const auto& c : detail().controls())
        if (auto* text = dynamic_cast<TextControl*>(c.get())) {
            text->valign = VAlign::Middle;
            text->height = 295;
        }
    txt日付 = detail().field(QStringLiteral("txt日付"));
    txt名称 = detail().field(QStringLiteral("txt名称"));
    pageFooter().height = 0;
}

void rpt見積一覧::ReportStart() {
    landscape = false;
    leftMargin = 1000;
    rightMargin = 700;
    bottomMargin = 500;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w見積一覧");
}

void rpt見積一覧::PageHeader_Format() {
    txt顧客名->text = 一覧印刷データ.名称;
    txt開始日付->text = PeriodText(一覧印刷データ.開始日付);
    txt終了日付->text = PeriodText(一覧印刷データ.終了日付);
    txt印刷日->text = PrintDateText(Today());
}

void rpt見積一覧::Detail_Format() {
    txt日付->text = RowDateText(txt日付->text);
    // A long customer name (the master takes 40 characters) keeps to one
    // line at a smaller size: wrapped into two it would fill the row and
    // touch its rules.
    txt名称->font.setSize(FitFontSize(txt名称->text, 83.0));
}
