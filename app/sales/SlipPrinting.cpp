/*
 * Prints the sales slip being edited on one of six stationeries. 売上伝票用紙List describes each
 * stationery, and Find売上伝票用紙 maps the combo text to one of them. Print納品書 drives the job: it fills
 * the shared print state through Set納品書印刷データ. For a pre-printed stationery it then cuts w売伝明細 into
 * sheets with Read売伝Sheets, and before each sheet's run Prepare納品書Sheet rewrites w売伝明細印刷 and
 * resets the per-sheet state. The A4 entry has linesPerSheet 0 and is run once, with no per-sheet
 * preparation. A DbError inside the job is reported, and the job returns false.
 */
#include "app/sales/SlipPrinting.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"

#include <QLocale>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

// Built once, on the first call. The A4 entry must stay last, because Find売上伝票用紙 falls back to
// list.back().
const std::vector<売上伝票用紙Desc>& 売上伝票用紙List() {
    static const std::vector<売上伝票用紙Desc> list = {
        {u"N-410"_s, 6, u"N410"_s, u"rpt売上伝票"_s, true, false, true},
        {u"N-420"_s, 6, u"N420"_s, u"rptN420"_s, false, true, false},
        {u"N-430"_s, 6, u"N430"_s, u"rptN430"_s, true, false, false},
        {u"N-440"_s, 43, u"N440"_s, u"rptN440"_s, false, false, false},
        {u"N-450"_s, 14, u"N450"_s, u"rptN450"_s, false, false, false},
        {QString(), 0, u"NA4"_s, u"rpt納品書A401"_s, false, false, false},
    };
    return list;
}

const 売上伝票用紙Desc& Find売上伝票用紙(const QString& comboText) {
    const auto& list = 売上伝票用紙List();
    for (const auto& d : list)
        if (!d.combo.isEmpty() && d.combo == comboText) return d;
    return list.back();
}

SplitFigure SplitDecimal(const Value& value, bool withDecimals) {
    // Null or empty input gives Null in both the whole part and the decimals.
    if (value.isNull() || value.isEmpty()) return {Value(), Value()};
    const double v = value.toDouble();
    SplitFigure s{Value(std::trunc(v) + 0.0), Value()};  // + 0.0: -0.5 gives 0, not -0
    if (!withDecimals) return s;
    // The shortest decimal text that reads back as the value: 1234.56, not 1234.5599...
    const QString text = value.kind() == Value::Kind::Money ? value.toString()
                                                            : QString::number(std::abs(v), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    // Only the first two digits after the point are taken, so the result is truncated: 3.14159
    // gives "14". A text with no point gives empty digits.
    QString digits = point < 0 ? QString() : text.mid(point + 1, 2);
    while (value.kind() == Value::Kind::Money && digits.endsWith(u'0')) digits.chop(1);
    // Empty digits become two blanks, so the decimal field of a whole value prints blank instead
    // of Null.
    s.decimals = Value(digits.isEmpty() ? u"  "_s : digits);
    return s;
}

std::vector<std::vector<売伝印刷行>> Read売伝Sheets(int linesPerSheet) {
    const QString setting = 自社情報Settings.売上小数;
    // The 売上小数 setting decides separately whether quantities and whether unit prices keep their
    // decimals.
    const bool qtyDecimals = Is数量小数(setting), priceDecimals = Is単価小数(setting);
    std::vector<std::vector<売伝印刷行>> sheets;
    // One ordered pass over the lines: a Null name is passed over.
    Cursor c = DataEnv.WorkDB.openCursor(
        u"select 行番号, 商品名, 単位, 数量, 単価, 金額, メモ from w売伝明細 where 商品名 is not null order by 行番号"_s);
    for (; !c.eof(); c.moveNext()) {
        if (sheets.empty() || int(sheets.back().size()) >= linesPerSheet) sheets.emplace_back();
        const SplitFigure qty = SplitDecimal(c[u"数量"_s], qtyDecimals), price = SplitDecimal(c[u"単価"_s], priceDecimals);
        sheets.back().push_back({c[u"行番号"_s], c[u"商品名"_s], c[u"単位"_s], qty.whole, qty.decimals, price.whole,
                                 price.decimals, c[u"金額"_s], c[u"メモ"_s]});
    }
    return sheets;
}

void Write売伝明細印刷(const std::vector<売伝印刷行>& rows) {
    // The delete and every insert share one transaction, so after the commit the table holds only
    // this sheet's rows.
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w売伝明細印刷"_s);
    for (const 売伝印刷行& r : rows)
        DataEnv.WorkDB.execute(u"insert into w売伝明細印刷 (行番号, 商品名, 単位, 数量, 数量小数部, 単価, 単価小数部, 金額, メモ) "
                               u"values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                               {r.行番号, r.商品名, r.単位, r.数量, r.数量小数部, r.単価, r.単価小数部, r.金額, r.メモ});
    t.commit();
}

int A4明細行数() {
    // Counts every row up to the last named 行番号, blank rows in between included; names on rows 1,
    // 2 and 5 give 5. With no named row the max is Null, no row compares true, and the count is 0.
    return int(DataEnv.WorkDB
                   .scalar(u"select count(*) from w売伝明細 where 行番号 <= "
                           u"(select max(行番号) from w売伝明細 where 商品名 is not null)"_s)
                   .toInt());
}

void Set納品書印刷データ(const 売上伝票用紙Desc& paper, const 納品書印刷Header& h, bool withDate, int sheets) {
    auto& d = 伝票印刷データ;
    // linesPerSheet 0 marks A4. A4 takes the company names, the line count and the raw postal
    // code; the pre-printed stationeries take 入金, the page total and the formatted postal code.
    const bool a4 = paper.linesPerSheet == 0;
    d.伝票番号 = h.伝票番号;
    // Without the date the field is an empty string, not the header's text.
    d.日付 = withDate ? h.日付 : QString();
    if (a4) {
        d.自社名 = 自社情報Settings.売伝顧客名 ? 自社情報Settings.自社名 : QString();
        d.自社名2 = 自社情報Settings.売伝名称2 ? 自社情報Settings.自社名2 : QString();
    }
    d.印刷名 = Value(h.印刷名);
    // The A4 layout formats the postal code itself.
    d.郵便番号 = a4 ? h.郵便番号 : Format郵便番号(h.郵便番号);
    d.住所1 = h.住所1;
    d.住所2 = h.住所2;
    d.電話番号 = h.電話番号;
    // In the list, only N-410 has noFax set.
    d.FAX = paper.noFax ? QString() : h.FAX;
    d.顧客名 = h.顧客名;
    d.敬称 = h.敬称;
    d.担当 = h.担当;
    if (!a4) d.入金 = h.入金;
    // Always Gregorian: the receipt cuts year, month and day out by position.
    if (paper.receipt) d.入金日付 = h.入金日付 ? Value(h.入金日付->toString(u"yyyy/MM/dd"_s)) : Value();
    d.税抜計 = h.税抜計;
    d.税計 = h.税計;
    d.合計 = h.合計;
    if (a4) d.明細行数 = A4明細行数();
    else d.トータルページ = sheets;
    if (paper.receipt) d.但書 = Value(h.但書);
}

void Prepare納品書Sheet(const 売上伝票用紙Desc& paper, const std::vector<売伝印刷行>& rows, int sheet) {
    // Called for each sheet from the RunSheets callback in Print納品書. It rewrites the print table
    // with that sheet's rows only.
    伝票印刷データ.カレントページ = sheet;
    Write売伝明細印刷(rows);
    // N-410 and N-430 set resetPageNo in the list.
    if (paper.resetPageNo) PrintPageNo = Value(0);
    // The form row is read again for each sheet.
    印刷フォームSlot = Read印刷フォーム(paper.型番);
    印刷明細行数 = int(rows.size());
}

bool Print納品書(const 売上伝票用紙Desc& paper, const 納品書印刷Header& header, bool withDate, bool preview) {
    const SheetOutput output = preview ? SheetOutput::Preview : SheetOutput::Print;
    try {
        // A4: no sheets are cut, and the layout gets a single run with no per-sheet callback.
        if (paper.linesPerSheet == 0) {
            Set納品書印刷データ(paper, header, withDate, 0);
            印刷フォームSlot = Read印刷フォーム(paper.型番);
            std::shared_ptr<report::Report> layout = CreateLayout(paper.layout);
            layout->documentNumber = header.伝票番号;
            // A slip without lines keeps no pages: nothing is shown or printed.
            return RunSheets(*layout, 1, output, {});
        }
        const auto sheets = Read売伝Sheets(paper.linesPerSheet);
        Set納品書印刷データ(paper, header, withDate, int(sheets.size()));
        // No printable lines: the print state has still been set, and the job returns true with
        // nothing printed.
        if (sheets.empty()) return true;
        // One layout object for every sheet of the job, released after the last.
        std::shared_ptr<report::Report> layout = CreateLayout(paper.layout);
        layout->documentNumber = header.伝票番号;
        return RunSheets(*layout, int(sheets.size()), output, [&](int n) {
            // Sheet n is taken as sheets[n - 1], so the callback's numbers are taken to start at
            // 1.
            Prepare納品書Sheet(paper, sheets[size_t(n - 1)], n);
            return true;
        });
    } catch (const DbError& e) {
        // The failure is shown to the user under the job's name, and the job returns false.
        ReportDbFailure(e, u"売上伝票の印刷"_s);
        return false;
    }
}
