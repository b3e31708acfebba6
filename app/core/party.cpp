/*
 * Reads one partner's master row for a side and turns it into a PartyTerms value, so both sides
 * share one reader. The PartySide supplies the table name, the names of the two classification
 * columns and pointers to the company's default tax words. Null columns become "", 0 or false. The
 * three tax words fall back to the company default when the row's value is empty. 印刷名 and 請求先名 are
 * read only when the recordset has those columns.
 */
#include "app/core/party.h"

#include "app/base/DataEnv.h"

using namespace Qt::StringLiterals;

namespace {

// Null gives an empty QString; any other value gives its text.
QString textOrEmpty(const Value& v) { return v.isNull() ? QString() : v.toString(); }

// Null gives 0; any other value is read as an int and narrowed to 16 bits.
std::int16_t shortOrZero(const Value& v) { return v.isNull() ? 0 : std::int16_t(v.toInt()); }

// A tax word of the row, or the company default when Null or empty.
QString taxWord(const Value& v, const QString& companyDefault) {
    // The text is taken through textOrEmpty, so an empty string falls back to the company's word
    // just as Null does.
    const QString t = textOrEmpty(v);
    return t.isEmpty() ? companyDefault : t;
}

}  // namespace

std::optional<PartyTerms> LoadPartyTerms(const PartySide& side, const QString& name) {
    // The table name comes from side.master and is quoted as an identifier, while the name is
    // bound as a parameter. With limit 1, only the first matching row is read.
    const Recordset rs = DataEnv.DataDB.openRecordset(
        u"select * from %1 where 名称 = ? limit 1"_s.arg(quoteIdent(QString::fromUtf16(side.master))), {name});
    // No matching row gives no value, and the caller cannot tell this apart from a missing
    // partner.
    if (rs.eof()) return std::nullopt;
    // side.税区分, side.税処理 and side.税端数 are pointers to members of 自社情報Rec, so each side reads its
    // own default words from the same settings record.
    const 自社情報Rec& s = 自社情報Settings;
    PartyTerms t;
    t.名称 = textOrEmpty(rs[u"名称"_s]);
    t.ふりがな = textOrEmpty(rs[u"ふりがな"_s]);
    t.郵便番号 = textOrEmpty(rs[u"郵便番号"_s]);
    t.住所1 = textOrEmpty(rs[u"住所1"_s]);
    t.住所2 = textOrEmpty(rs[u"住所2"_s]);
    t.電話番号 = textOrEmpty(rs[u"電話番号"_s]);
    t.fax = textOrEmpty(rs[u"fax"_s]);
    t.敬称 = textOrEmpty(rs[u"敬称"_s]);
    // The two classification columns have side-specific names, taken from the PartySide.
    t.区分 = textOrEmpty(rs[QString::fromUtf16(side.区分)]);
    t.取引区分 = textOrEmpty(rs[QString::fromUtf16(side.取引区分)]);
    t.税区分 = taxWord(rs[u"税区分"_s], s.*side.税区分);
    t.税処理 = taxWord(rs[u"税処理"_s], s.*side.税処理);
    t.税端数 = taxWord(rs[u"税端数"_s], s.*side.税端数);
    t.締日 = shortOrZero(rs[u"締日"_s]);
    t.支払日 = shortOrZero(rs[u"支払日"_s]);
    t.支払月 = textOrEmpty(rs[u"支払月"_s]);
    const Value quick = rs[u"クイック"_s];
    // Null reads as false; any other value goes through toBool.
    t.クイック = quick.isNull() ? false : quick.toBool();
    // A value that does not yield a valid Date leaves 登録日 without a value.
    const Date registered = rs[u"登録日"_s].toDate();
    if (registered.isValid()) t.登録日 = registered;
    // These two columns exist only in some masters. When the recordset lacks one, its member keeps
    // the "" it was built with.
    for (auto [field, column] : {std::pair{&PartyTerms::印刷名, u"印刷名"}, std::pair{&PartyTerms::請求先名, u"請求先名"}})
        if (rs.hasField(QString::fromUtf16(column))) t.*field = textOrEmpty(rs[QString::fromUtf16(column)]);
    return t;
}
