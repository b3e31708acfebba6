#include "app/reports/rpt合計請求書B810.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/reports/ControlTable.h"
#include "platform/report/Paper.h"
#include "platform/text/DateText.h"
#include "platform/text/Format.h"

using namespace report;

namespace {

// Base tops of a form's texts (twips within the form's 5400-twip band).
struct Place {
    const char16_t* control;
    double top;
};
constexpr Place Places[] = {
    {u"txt印刷日", 200},    {u"txt顧客情報", 660},   {u"txt顧客名", 1500},    {u"txt請求期間", 3260},
    {u"txt自社名", 709},    {u"txt自社名2", 1134},   {u"txt自社情報", 1417},  {u"lbl税名称", 3660},
    {u"txt前回請求額", 4060}, {u"txt入金額", 4060},  {u"txt繰越額", 4060},    {u"txt税額", 4060},
    {u"txt税抜額", 4060},   {u"txt合計金額", 4000},
};
constexpr double 自社名2Top = 1134;  // the company block moves up here without a second name

}  // namespace

rpt合計請求書B810::rpt合計請求書B810() {
    caption = QStringLiteral("合計請求書プレビュー");
    printWidth = 10926;
    detail().height = 5400;
    AddControls(detail(), {
        {Ctl::Field, u"txt印刷日", 7087, 200, 3330, 283, u"印刷日", 12, false, R},
        {Ctl::Field, u"txt顧客情報", 360, 660, 5460, 780, u"顧客情報", 11.5, false, L},
        {Ctl::Field, u"txt顧客名", 360, 1500, 5460, 1065, u"顧客名", 12, false, L},
        {Ctl::Field, u"txt自社名", 5805, 709, 4575, 420, u"自社名", 12, false, L},
        {Ctl::Field, u"txt自社名2", 6024, 1134, 4393, 260, u"自社名2", 12, false, C},
        {Ctl::Field, u"txt自社情報", 6024, 1417, 4393, 1985, u"自社情報", 11.5, false, L},
        {Ctl::Field, u"txt請求期間", 300, 3260, 5599, 283, u"請求期間", 12, false, L},
        {Ctl::Label, u"lbl税名称", 7512, 3660, 1205, 284, u"消費税", 12, false, C},
        {Ctl::Field, u"txt前回請求額", 142, 4060, 1417, 284, u"前回請求額", 12, false, R, u"#,##0"},
        {Ctl::Field, u"txt入金額", 1559, 4060, 1417, 284, u"入金額", 12, false, R, u"#,##0"},
        {Ctl::Field, u"txt繰越額", 4181, 4060, 1630, 283, u"繰越額", 12, false, R, u"#,##0"},
        {Ctl::Field, u"txt税抜額", 5811, 4060, 1417, 283, u"税抜額", 12, false, R, u"#,##0"},
        {Ctl::Field, u"txt税額", 7228, 4060, 1347, 283, u"税額", 12, false, R, u"#,##0"},
        {Ctl::Field, u"txt合計金額", 8717, 4000, 1700, 283, u"合計金額", 14.5, false, R, u"#,##0"},
    });
    txt印刷日 = detail().field(QStringLiteral("txt印刷日"));
    txt自社名2 = detail().field(QStringLiteral("txt自社名2"));
    txt自社情報 = detail().field(QStringLiteral("txt自社情報"));
    txt前回請求額 = detail().field(QStringLiteral("txt前回請求額"));
    txt入金額 = detail().field(QStringLiteral("txt入金額"));
    txt繰越額 = detail().field(QStringLiteral("txt繰越額"));
    for (const Place& p : Places) placed_.push_back({detail().control(QString::fromUtf16(p.control)), p.top});

    stationery.margins(880, 450);
    const double placeBases[3] = {0, 230, 450};
    for (int i = 0; i < 3; ++i) stationery.part(i + 1, &places_[size_t(i)], placeBases[i]);
    // Fonts of the row; a size of 0 (no row) takes the default.
    stationery.block(StationeryBlock::顧客名, detail().field(QStringLiteral("txt顧客名")), 16);
    stationery.block(StationeryBlock::顧客情報, detail().field(QStringLiteral("txt顧客情報")), 11);
    stationery.block(StationeryBlock::自社名, detail().field(QStringLiteral("txt自社名")), 16);
    stationery.block(StationeryBlock::自社情報, txt自社情報, 11);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2, 11);
}

void rpt合計請求書B810::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w合計請求書印刷");
    paperSize = PaperA4;
    landscape = false;
    rightMargin = 100;
    bottomMargin = 0;
    ApplyStationery(QStringLiteral("B810"));  // margins, form offsets, fonts
    pageHeader().visible = false;
    pageFooter().visible = false;
    detail().height = 5400;
    formCount_ = 0;
}

void rpt合計請求書B810::Detail_Format() {
    // Every form takes its place on the sheet, whatever its data hold, so
    // that the forms after it keep theirs.
    const double offset = places_[size_t(formCount_ % 3)].top;
    ++formCount_;
    for (const auto& [control, top] : placed_) control->top = top + offset;
    if (txt自社名2->text.isEmpty()) txt自社情報->top = 自社名2Top + offset;

    // The issue date in the form of 年号; a text that is no date as it stands.
    const QString date = txt印刷日->text;
    if (const auto d = ReadDateText(date)) {
        const QString pattern = Is西暦() ? QStringLiteral("yyyy/mm/dd") : QStringLiteral("gggee年mm月dd日");
        txt印刷日->text = QStringLiteral("日付 ") + Format(Value(*d), pattern);
    } else {
        txt印刷日->text = QStringLiteral("日付 ") + date;
    }
    // Carried forward from the row's amounts, not from their printed texts.
    if (!txt前回請求額->value.isNull() && !txt入金額->value.isNull() && txt前回請求額->value.isNumber() &&
        txt入金額->value.isNumber())
        txt繰越額->setValue(Value(txt前回請求額->value.toMoney() - txt入金額->value.toMoney()));
}
