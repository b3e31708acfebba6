/*
 * Shared building blocks and page counting for the A4 slip layouts. A derived layout adds its
 * heading and row rules through the ControlRow tables, then calls takeControls to fetch the fields
 * by name. At run time countPages fixes pageTotal_ and resets the counts, Detail_BeforePrint
 * counts each row, breakPage starts a new page when rowsPerPage_ rows are on the current one, and
 * ReportEnd drops every page beyond pageTotal_.
 */
#include "app/reports/A4SlipLayout.h"

#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

#include <algorithm>

using namespace report;

void A4SlipLayout::addHeading(Section& header, double top, double captionTop, const char16_t* const (&names)[5],
                              double lastRuleDepth) {
    // Each vertical runs from top to top + 360 while Line5 sits at top + 390; e.g. with top 1000
    // the verticals end at 1360 and Line5 lies at 1390.
    const double t = captionTop, bottom = top + 360;
    AddControls(header, {
        {Ctl::Label, names[0], 1080, t, 2340, 270, u"商　　品　　名", 12, true, C},
        {Ctl::Label, names[1], 4770, t, 990, 270, u"数　量", 12, true, C},
        {Ctl::Label, names[2], 5940, t, 720, 270, u"単位", 12, true, C},
        {Ctl::Label, names[3], 7020, t, 1080, 270, u"単　　価", 12, true, C},
        {Ctl::Label, names[4], 8640, t, 1080, 270, u"金　  額", 12, true, C},
        {Ctl::Line, u"Line6", 90, top, 9900, top},
        {Ctl::Line, u"Line4", 90, bottom, 9900, bottom},
        {Ctl::Line, u"Line5", 90, top + 390, 9900, top + 390},
        {Ctl::Line, u"Line7", 90, top, 90, bottom},
        {Ctl::Line, u"Line8", 4590, top, 4590, bottom},
        {Ctl::Line, u"Line9", 5940, top, 5940, bottom},
        {Ctl::Line, u"Line10", 6750, top, 6750, bottom},
        {Ctl::Line, u"Line11", 8460, top, 8460, bottom},
        {Ctl::Line, u"Line12", 9900, top, 9900, top + lastRuleDepth},
    });
}

void A4SlipLayout::addRowRules(Section& detail, double height, bool bottomFirst) {
    // Only the declaration order changes with bottomFirst; the rule is at 270 either way.
    if (bottomFirst) AddControls(detail, {{Ctl::Line, u"Line2", 90, 270, 9900, 270}});
    AddControls(detail, {
        {Ctl::Line, u"Line13", 90, 0, 90, height},
        {Ctl::Line, u"Line3", 4590, 0, 4590, height},
        {Ctl::Line, u"Line14", 5940, 0, 5940, height},
        {Ctl::Line, u"Line15", 6750, 0, 6750, height},
        {Ctl::Line, u"Line16", 8460, 0, 8460, height},
        {Ctl::Line, u"Line17", 9900, 0, 9900, height},
    });
    if (!bottomFirst) AddControls(detail, {{Ctl::Line, u"Line2", 90, 270, 9900, 270}});
}

void A4SlipLayout::takeControls() {
    const Section& h = pageHeader();
    // Lookups by name, so they must follow the sections' AddControls calls.
    txtNo = h.field(QStringLiteral("txtNo"));
    txtCday = h.field(QStringLiteral("txtCday"));
    txt担当 = h.field(QStringLiteral("txt担当"));
    txt顧客名 = h.field(QStringLiteral("txt顧客名"));
    txt敬称 = h.field(QStringLiteral("txt敬称"));
    txt自社名 = h.field(QStringLiteral("txt自社名"));
    txt自社名2 = h.field(QStringLiteral("txt自社名2"));
    txt自社情報 = h.field(QStringLiteral("txt自社情報"));
    txt商品名 = detail().field(QStringLiteral("txt商品名"));
    txt数量 = detail().field(QStringLiteral("txt数量"));
    txt単価 = detail().field(QStringLiteral("txt単価"));
    txtメモ = detail().field(QStringLiteral("txtメモ"));
    txtメモ->visible = false;
    detail().field(QStringLiteral("txtBold"))->visible = false;
}

int A4SlipLayout::countPages(const QString& table, const QString& filled) {
    const int lines = std::max(伝票印刷データ.明細行数, RowsThroughLastFilled(table, filled));
    pageTotal_ = (lines + rowsPerPage_ - 1) / rowsPerPage_;
    rowCount_ = 0;
    pageCount_ = 0;
    return lines;
}

void A4SlipLayout::breakPage(bool stopPastTotal) {
    // Nothing happens until the current page holds rowsPerPage_ rows.
    if (rowCount_ < rowsPerPage_) return;
    // The run ends instead of adding a page once pageCount_ exceeds pageTotal_; pageCount_ is not
    // raised anywhere in this file.
    if (stopPastTotal && pageCount_ > pageTotal_) {
        stop();
        return;
    }
    // The count restarts before the new page, so the rows after it count from zero.
    rowCount_ = 0;
    newPageBefore();
}

void A4SlipLayout::ReportEnd() {
    // Removes from the last page down, so the indices still to visit stay valid; with five pages
    // and a total of 3 it removes indices 4 and 3.
    for (int i = int(pages().size()) - 1; i >= pageTotal_; --i) removePage(i);
}

void A4SlipLayout::setDecimals(report::Field* quantity, report::Field* price, const QString& setting) {
    quantity->outputFormat = DecimalFormat(Is数量小数(setting));
    price->outputFormat = DecimalFormat(Is単価小数(setting));
}

void A4SlipLayout::bindBlocks(report::Field* customerName, report::Field* customerInfo, report::Field* companyName, report::Field* companyInfo,
                              report::Field* companyName2) {
    stationery.block(StationeryBlock::顧客名, customerName);
    stationery.block(StationeryBlock::顧客情報, customerInfo);
    stationery.block(StationeryBlock::自社名, companyName);
    stationery.block(StationeryBlock::自社情報, companyInfo);
    stationery.block(StationeryBlock::自社名2_自社情報書体, companyName2);
}

void A4SlipLayout::colorRules() {
    // Fields and labels keep their colour; only Line and Shape controls are recoloured.
    for (Section* s : {&pageHeader(), &detail(), &pageFooter()})
        for (const auto& c : s->controls())
            if (c->kind() == ControlKind::Line || c->kind() == ControlKind::Shape) stationery.ruleColor(c.get());
}
