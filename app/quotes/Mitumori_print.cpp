// Printing the quotation shown: the print record, then the Q-310 stationery
// through its print table or plain A4 over the lines themselves.
#include "app/quotes/Mitumori.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/quotes/quote_store.h"
#include "platform/text/Format.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Whole yen with digit groups; 0 and an empty box give "".
QString totalText(NumberBox* box) {
    // Only a Null value becomes an empty string here; every other value is left to the grouping
    // pattern.
    const Value v = box->GetValue();
    return v.isNull() ? QString() : Format(v, u"###,###,###,###"_s);
}

}  // namespace

// Copies the header boxes into the shared print record 伝票印刷データ, then runs one of two layouts;
// preview is passed through to RunMasterLayout.
void Mitumori::Exec見積印刷(bool preview) {
    伝票印刷データRec& d = 伝票印刷データ;
    d.伝票番号 = txt伝票番号->text();
    d.日付 = txt日付->text();
    d.郵便番号 = txt郵便番号->text();
    d.住所1 = txt住所1->text();
    d.住所2 = txt住所2->text();
    d.電話番号 = txt電話番号->text();
    d.FAX = txtFAX->text();
    d.顧客名 = cmb顧客名->Text();
    d.印刷名 = Value(txt印刷名->text());
    d.有効期限 = cmb有効期限->Text();
    d.支払条件 = cmb支払条件->Text();
    d.受渡場所 = cmb受渡場所->Text();
    d.敬称 = cmb敬称->Text();
    d.担当 = cmb担当->Text();
    d.件名 = Value(txt件名->text());
    d.納期 = txt納期->text();
    d.メモ = Value(txtメモ->toPlainText());
    d.合計 = totalText(txt合計);
    d.税抜計 = totalText(txt税抜計);
    d.税計 = totalText(txt税計);
    // The count runs to the last row holding a name or a non-zero amount, so empty rows between
    // lines are counted.
    d.明細行数 = GetLineNum見積明細();
    if (cmb見積書用紙->Text() == u"Q-310") {
        try {
            // The Q-310 layout reads its rows from w見積書明細印刷, so that table is rebuilt first with
            // the tax setting and the formatted totals; on a database error the failure is
            // reported and nothing is printed.
            Fill見積書明細印刷(自社情報Settings.売上小数, 自社情報Settings.見積税計算, d.税抜計, d.税計);
        } catch (const DbError& e) {
            ReportDbFailure(e, u"見積書の印刷"_s);
            return;
        }
        印刷フォームSlot = Value(Read印刷フォーム(u"Q310"_s));
        RunMasterLayout(u"rpt見積書310"_s, preview, false);
    } else {
        印刷フォームSlot = Value(Read印刷フォーム(u"QA4"_s));
        RunMasterLayout(u"Rpt見積書A401"_s, preview, false);
    }
}
