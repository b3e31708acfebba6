#include "app/reports/SlipCopyLayout.h"

#include "app/base/DataEnv.h"
#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/SlipTexts.h"

#include <algorithm>

using namespace report;

void SlipCopyLayout::takeControls(Section& h, Section& f) {
    txtカレントページ = h.field(QStringLiteral("txtカレントページ"));
    txtトータルページ = h.field(QStringLiteral("txtトータルページ"));
    txt日付 = h.field(QStringLiteral("txt日付"));
    txt伝票番号 = h.field(QStringLiteral("txt伝票番号"));
    txt担当者 = h.field(QStringLiteral("txt担当者"));
    txt顧客情報 = h.field(QStringLiteral("txt顧客情報"));
    txt顧客名 = h.field(QStringLiteral("txt顧客名"));
    txt自社名 = h.field(QStringLiteral("txt自社名"));
    txt自社名2 = h.field(QStringLiteral("txt自社名2"));
    txt自社情報 = h.field(QStringLiteral("txt自社情報"));
    txt商品名 = detail().field(QStringLiteral("txt商品名"));
    txt入金計 = f.field(QStringLiteral("txt入金計"));
    txt税抜計 = f.field(QStringLiteral("txt税抜計"));
    txt税計 = f.field(QStringLiteral("txt税計"));
    txt合計 = f.field(QStringLiteral("txt合計"));
}

void SlipCopyLayout::openRows() {
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("select * from  w売伝明細印刷");
}

void SlipCopyLayout::fillHeader() {
    const auto& d = 伝票印刷データ;
    txt日付->text = SlipDateText(d.日付);
    txtトータルページ->text = QString::number(d.トータルページ);
    txtカレントページ->text = QString::number(d.カレントページ);
    txt伝票番号->text = d.伝票番号;
    txt顧客名->text = SlipCustomerName();
    txt担当者->text = d.担当;
    txt税抜計->text = d.税抜計;
    txt税計->text = d.税計;
    txt合計->text = d.合計;
    txt入金計->text = d.入金;
}

void SlipCopyLayout::fillCompanyNames() {
    const 印刷フォームRec& row = Current印刷フォーム();
    if (!row.自社情報印刷.toBool()) return;
    const QString name = row.自社名.toString(), name2 = row.自社名2.toString();
    txt自社名->text = !name.isEmpty() ? name : 自社情報Settings.自社名;
    txt自社名2->text = !name2.isEmpty() ? name2 : 自社情報Settings.自社名2;
}

void SlipCopyLayout::fillCompanyBlock() {
    const QString stored = Current印刷フォーム().自社情報.toString();
    txt自社情報->text =
        !stored.isEmpty() ? stored : SlipCompanyBlock({QStringLiteral("　　　 　"), QStringLiteral("　　 　　")});
}

void SlipCopyLayout::placeTotals() {
    // Rows and footer fill the grid, so the totals keep their place on the
    // sheet whatever the number of rows (twips).
    const int rows = std::clamp(印刷明細行数, 1, grid_.gridRows);
    const double gap = (grid_.gridRows - rows) * grid_.gapStep;
    groupFooter1().height = grid_.footerBase + gap;
    for (report::Field* total : {txt税抜計, txt合計, txt税計, txt入金計}) total->top = grid_.totalsBase + gap;
    if (txtカレントページ->text == txtトータルページ->text) return;
    if (grid_.stars) {
        for (report::Field* total : {txt税抜計, txt合計, txt税計, txt入金計}) total->text = QStringLiteral("******");
    } else {
        txt税抜計->text = QStringLiteral("　");
        txt合計->text.clear();
        txt税計->text.clear();
        txt入金計->text.clear();
    }
}
