#include "app/lists/InvoiceSheets.h"

#include "app/base/DbFailure.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"

#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

bool RunB640BSheets(const std::vector<InvoiceLine>& lines, int copies, SheetOutput output, report::PrintJob* job) {
    const int n = int(lines.size());
    int sheets = (n + 9) / 10;
    if (sheets == 0) {
        if (請求書印刷データ.残高 == Money()) return true;
        sheets = 1;
    }
    const auto layout = CreateLayout(u"rptB640B"_s);
    if (!layout) return false;
    // Repeated dates and slip numbers stay blank across the sheets.
    InvoiceLineCarry carry;
    return RunSheets(
        *layout, sheets, output,
        [&](int k) {
            const int from = (k - 1) * 10;
            const std::span<const InvoiceLine> sheet(lines.data() + std::min(from, n), size_t(std::clamp(n - from, 0, 10)));
            try {
                Write請求明細印刷(sheet, carry, {.lno = true});
            } catch (const DbError& e) {
                ReportDbFailure(e, u"印刷データの作成"_s);
                return false;
            }
            auto& r = 請求書印刷データ;
            r.カレントページ = k;
            r.トータルページ = sheets;
            r.明細行数 = int(sheet.size());
            r.印刷部数 = copies;
            PrintPageNo = Value(0);
            印刷フォームSlot = Read印刷フォーム(u"B640B"_s);
            return true;
        },
        {}, job);
}
