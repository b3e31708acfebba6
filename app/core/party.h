#pragma once
// A partner's terms, read the same way for either side.

#include "app/base/PartySide.h"
#include "platform/db/Value.h"

#include <QString>
#include <cstdint>
#include <optional>

// A partner's master row as slips, lists and detail panels use it. A text
// column that is Null reads "", a Null day 0, a Null flag False.
struct PartyTerms {
    QString 名称;  // as stored
    QString ふりがな, 郵便番号, 住所1, 住所2, 電話番号, fax, 敬称;
    QString 区分, 取引区分;
    QString 税区分, 税端数, 税処理;  // the company's words of the side where the row's are Null or ""
    std::int16_t 締日 = 0;
    std::int16_t 支払日 = 0;
    QString 支払月;
    bool クイック = false;
    std::optional<Date> 登録日;  // Null stays Null
    // Customers only; "" for a supplier.
    QString 印刷名, 請求先名;
};

// The partner of that name, compared without regard to letter case; no value
// when none is registered. Reads only; a database failure raises DbError.
std::optional<PartyTerms> LoadPartyTerms(const PartySide& side, const QString& name);
