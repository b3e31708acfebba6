#include "app/reports/TotalsLayout.h"

#include "app/base/Clock.h"
#include "app/printing/PrintHandOver.h"
#include "platform/text/DateText.h"
#include "platform/text/Format.h"

void TotalsLayout::takeHeader(std::vector<std::pair<QString, QString>> totals) {
    cday_ = pageHeader().field(QStringLiteral("cday"));
    txt開始日付_ = pageHeader().field(QStringLiteral("txt開始日付"));
    for (const auto& [control, handOver] : totals) totals_.emplace_back(pageHeader().field(control), handOver);
}

QString TotalsLayout::MonthText(const QString& text) {
    const auto month = ReadMonthText(text);
    if (!month) return text;
    const bool gregorian = HeaderDatePattern().startsWith(u"yyyy");
    return Format(Value(*month), gregorian ? QStringLiteral("yy/mm") : QStringLiteral("gee/mm"));
}

void TotalsLayout::PageHeader_Format() {
    cday_->text = PrintDateText(Today());
    txt開始日付_->text = MonthText(一覧印刷データ.開始日付);
    // "#,###": grouped, no decimals, nothing for 0.
    for (const auto& [field, handOver] : totals_)
        field->text = Format(GetHandOverField(HandOverRecord::一覧, handOver), QStringLiteral("#,###"));
}
