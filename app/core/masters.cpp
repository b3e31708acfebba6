/*
 * Fills the shared current customer, supplier and product records from the party terms, the
 * product master and the partners' sales or purchase history. Each loader looks up the name
 * already held in its record and, when no row is found, clears that name so a caller can tell the
 * lookup failed; the other fields then keep whatever they held, except where a loader resets them.
 * The Null helpers decide how each column reads when it is Null: as an empty or zero value, or as
 * an absent optional.
 */
#include "app/core/masters.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"

using namespace Qt::StringLiterals;

namespace {

// Null reads as empty text, false or 0, so these fields can no longer show that the column was
// Null.
QString masterText(const Value& v) { return v.isNull() ? QString() : v.toString(); }

bool boolOrFalse(const Value& v) { return v.isNull() ? false : v.toBool(); }

Money moneyOrZero(const Value& v) { return v.isNull() ? Money() : v.toMoney(); }

double doubleOrZero(const Value& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Unlike masterText, this keeps Null apart from empty text.
std::optional<QString> textOrNull(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

std::optional<bool> boolOrNull(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toBool();
}

// The partner's latest sale or purchase of the product.
Recordset latestOf(const PartySide& side, const QString& partner, const QString& product) {
    // The table and partner column come from the side's history fields, and the partner is bound
    // before the product. With no order by, which matching row comes back is left to the database.
    return DataEnv.DataDB.openRecordset(u"select * from %1 where %2 = ? and 名称 = ? limit 1"_s.arg(
                                            quoteIdent(QString::fromUtf16(side.history)),
                                            quoteIdent(QString::fromUtf16(side.historyParty))),
                                        {partner, product});
}

Recordset findByName(const QString& table, const QString& name) {
    return DataEnv.DataDB.openRecordset(
        QStringLiteral("select * from %1 where 名称 = ? limit 1").arg(quoteIdent(table)), {name});
}

}  // namespace

namespace {

// The fields every partner loader fills, in both shared records.
template <class Rec> void takeHeader(Rec& c, const PartyTerms& t) {
    // A template, so both the customer and the supplier record take the same terms fields.
    c.名称 = t.名称;
    c.住所1 = t.住所1;
    c.ふりがな = t.ふりがな;
    c.郵便番号 = t.郵便番号;
    c.電話番号 = t.電話番号;
    c.住所2 = t.住所2;
    c.税区分 = t.税区分;
    c.税処理 = t.税処理;
    c.税端数 = t.税端数;
    c.敬称 = t.敬称;
    c.締日 = t.締日;
    c.支払日 = t.支払日;
    c.支払月 = t.支払月;
}

}  // namespace

void Load顧客詳細() {
    Current顧客Rec& c = Current顧客;
    const auto t = LoadPartyTerms(kSales, c.名称);
    if (!t) {
        // Only the name is cleared; the rest of the record keeps the previous partner's values.
        c.名称.clear();
        return;
    }
    takeHeader(c, *t);
    c.印刷名 = t->印刷名;
    c.顧客区分 = t->区分;
    c.fax = t->fax;
    c.クイック = t->クイック;
    c.売上区分 = t->取引区分;
    c.請求先名 = t->請求先名;
}

void Load仕入先詳細() {
    Current仕入先Rec& c = Current仕入先;
    const auto t = LoadPartyTerms(kPurchase, c.名称);
    if (!t) {
        c.名称.clear();
        return;
    }
    takeHeader(c, *t);
    c.仕入先区分 = t->区分;
    c.fax = t->fax;
    c.仕入区分 = t->取引区分;
    c.登録日 = t->登録日;
    c.クイック = t->クイック;
}

void Load仕入先伝票情報() {
    Current仕入先Rec& c = Current仕入先;
    const auto t = LoadPartyTerms(kPurchase, c.名称);
    if (!t) {
        c.名称.clear();
        return;
    }
    // Only the shared terms fields are taken; 区分, fax and the other detail fields stay as they
    // were.
    takeHeader(c, *t);
}

void Load商品マスタ() {
    Current商品Rec& p = Current商品;
    const Recordset rs = findByName(QStringLiteral("商品マスタ"), p.名称);
    if (rs.eof()) {
        // Nothing of the previous product may survive; flags read False
        // and the reading "", the unit Null.
        p = Current商品Rec{};
        // The flags are set to a present false rather than left as an absent optional.
        p.売上非課税 = false;
        p.仕入非課税 = false;
        p.ふりがな = QString();
        return;
    }
    p.単位 = textOrNull(rs[u"単位"_s]);
    p.仕入単価 = moneyOrZero(rs[u"仕入単価"_s]);
    p.単価 = moneyOrZero(rs[u"単価"_s]);
    p.クイック = boolOrFalse(rs[u"クイック"_s]);
    p.ふりがな = textOrNull(rs[u"ふりがな"_s]);
    p.在庫管理 = boolOrFalse(rs[u"在庫管理"_s]);
    p.在庫金額 = moneyOrZero(rs[u"在庫金額"_s]);
    p.在庫数 = doubleOrZero(rs[u"在庫数"_s]);
    p.在庫単価 = moneyOrZero(rs[u"在庫単価"_s]);
    p.商品区分 = masterText(rs[u"商品区分"_s]);
    p.適正在庫数 = doubleOrZero(rs[u"適正在庫数"_s]);
    // The name is rewritten as the master stores it.
    p.名称 = masterText(rs[u"名称"_s]);
    p.売上非課税 = boolOrNull(rs[u"売上非課税"_s]);
    p.仕入非課税 = boolOrNull(rs[u"仕入非課税"_s]);
    const Value count = rs[u"売上回数"_s];
    // A Null count reads as 0.
    p.売上回数 = count.isNull() ? 0 : std::int32_t(count.toInt());
}

void Load商品売上実績(std::optional<QString> 顧客名) {
    Current商品Rec& p = Current商品;
    // When no customer is passed, the current customer's name is used.
    const QString customer = 顧客名 ? *顧客名 : Current顧客.名称;
    const Recordset rs = latestOf(kSales, customer, p.名称);
    if (rs.eof()) {
        // Stock fields and 仕入非課税 keep their values; only the sales-related fields are cleared.
        p.名称.clear();
        p.商品区分.clear();
        p.単位.reset();
        p.単価 = Money();
        p.仕入単価 = Money();
        p.売上非課税 = false;
        p.仕入非課税 = false;
        return;
    }
    p.単位 = textOrNull(rs[u"単位"_s]);
    p.商品区分 = masterText(rs[u"商品区分"_s]);
    p.単価 = moneyOrZero(rs[u"単価"_s]);
    p.仕入単価 = moneyOrZero(rs[u"仕入単価"_s]);
    // 仕入非課税 and the stock fields are not touched when a row is found.
    p.売上非課税 = boolOrNull(rs[u"売上非課税"_s]);
}

void Load商品仕入実績(Value 仕入先名) {
    // A Null supplier changes nothing, not even the name.
    if (仕入先名.isNull()) return;
    Current商品Rec& p = Current商品;
    const Recordset rs = latestOf(kPurchase, 仕入先名.toString(), p.名称);
    if (rs.eof()) {
        p.名称.clear();
        p.商品区分.clear();
        p.単位 = QString();  // the empty text here, not Null
        p.単価 = Money();
        p.仕入単価 = Money();
        p.仕入非課税 = false;
        return;
    }
    p.単位 = textOrNull(rs[u"単位"_s]);
    p.商品区分 = masterText(rs[u"商品区分"_s]);
    // The history's 単価 is the purchase price, so it goes to 仕入単価; the sales 単価 stays as it was.
    p.仕入単価 = moneyOrZero(rs[u"単価"_s]);
    p.仕入非課税 = boolOrNull(rs[u"仕入非課税"_s]);
}

namespace {
// Resets all three current records to default-constructed values whenever this reset runs.
const SharedStateReset currentReset([] {
    Current顧客 = Current顧客Rec();
    Current仕入先 = Current仕入先Rec();
    Current商品 = Current商品Rec();
});
}  // namespace
