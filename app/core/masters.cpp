#include "app/core/masters.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"

using namespace Qt::StringLiterals;

namespace {

QString textOrEmpty(const Value& v) { return v.isNull() ? QString() : v.toString(); }

std::int16_t shortOrZero(const Value& v) { return v.isNull() ? 0 : std::int16_t(v.toInt()); }

bool boolOrFalse(const Value& v) { return v.isNull() ? false : v.toBool(); }

Money moneyOrZero(const Value& v) { return v.isNull() ? Money() : v.toMoney(); }

double doubleOrZero(const Value& v) { return v.isNull() ? 0.0 : v.toDouble(); }

std::optional<QString> textOrNull(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

std::optional<bool> boolOrNull(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toBool();
}

// A tax word of the row, or the company default when Null or empty.
QString taxWord(const Value& v, const QString& companyDefault) {
    const QString t = textOrEmpty(v);
    return t.isEmpty() ? companyDefault : t;
}

Recordset findByName(const QString& table, const QString& name) {
    return DataEnv.DataDB.openRecordset(
        QStringLiteral("select * from %1 where 名称 = ? limit 1").arg(quoteIdent(table)), {name});
}

}  // namespace

void Load顧客詳細() {
    Current顧客Rec& c = Current顧客;
    const Recordset rs = findByName(QStringLiteral("顧客マスタ"), c.名称);
    if (rs.eof()) {
        c.名称.clear();
        return;
    }
    const 自社情報Rec& s = 自社情報Settings;
    c.名称 = textOrEmpty(rs[u"名称"_s]);
    c.印刷名 = textOrEmpty(rs[u"印刷名"_s]);
    c.顧客区分 = textOrEmpty(rs[u"顧客区分"_s]);
    c.住所1 = textOrEmpty(rs[u"住所1"_s]);
    c.ふりがな = textOrEmpty(rs[u"ふりがな"_s]);
    c.郵便番号 = textOrEmpty(rs[u"郵便番号"_s]);
    c.電話番号 = textOrEmpty(rs[u"電話番号"_s]);
    c.fax = textOrEmpty(rs[u"fax"_s]);
    c.クイック = boolOrFalse(rs[u"クイック"_s]);
    c.住所2 = textOrEmpty(rs[u"住所2"_s]);
    c.税区分 = taxWord(rs[u"税区分"_s], s.税区分);
    c.税処理 = taxWord(rs[u"税処理"_s], s.税処理);
    c.税端数 = taxWord(rs[u"税端数"_s], s.税端数);
    c.敬称 = textOrEmpty(rs[u"敬称"_s]);
    c.締日 = shortOrZero(rs[u"締日"_s]);
    c.支払日 = shortOrZero(rs[u"支払日"_s]);
    c.支払月 = textOrEmpty(rs[u"支払月"_s]);
    c.売上区分 = textOrEmpty(rs[u"売上区分"_s]);
    c.請求先名 = textOrEmpty(rs[u"請求先名"_s]);
}

namespace {

// The fields both supplier loaders fill.
void fillSupplierHeader(Current仕入先Rec& c, const Recordset& rs) {
    const 自社情報Rec& s = 自社情報Settings;
    c.名称 = textOrEmpty(rs[u"名称"_s]);
    c.住所1 = textOrEmpty(rs[u"住所1"_s]);
    c.ふりがな = textOrEmpty(rs[u"ふりがな"_s]);
    c.郵便番号 = textOrEmpty(rs[u"郵便番号"_s]);
    c.電話番号 = textOrEmpty(rs[u"電話番号"_s]);
    c.住所2 = textOrEmpty(rs[u"住所2"_s]);
    c.税区分 = taxWord(rs[u"税区分"_s], s.仕入税区分);
    c.税処理 = taxWord(rs[u"税処理"_s], s.仕入税処理);
    c.税端数 = taxWord(rs[u"税端数"_s], s.仕入税端数);
    c.敬称 = textOrEmpty(rs[u"敬称"_s]);
    c.締日 = shortOrZero(rs[u"締日"_s]);
    c.支払日 = shortOrZero(rs[u"支払日"_s]);
    c.支払月 = textOrEmpty(rs[u"支払月"_s]);
}

}  // namespace

void Load仕入先詳細() {
    Current仕入先Rec& c = Current仕入先;
    const Recordset rs = findByName(QStringLiteral("仕入先マスタ"), c.名称);
    if (rs.eof()) {
        c.名称.clear();
        return;
    }
    fillSupplierHeader(c, rs);
    c.仕入先区分 = textOrEmpty(rs[u"仕入先区分"_s]);
    c.fax = textOrEmpty(rs[u"fax"_s]);
    c.仕入区分 = textOrEmpty(rs[u"仕入区分"_s]);
    const Value reg = rs[u"登録日"_s];
    if (reg.isNull()) c.登録日.reset();
    else c.登録日 = reg.toDate().isValid() ? std::optional<Date>(reg.toDate()) : std::nullopt;
    c.クイック = boolOrFalse(rs[u"クイック"_s]);
}

void Load仕入先伝票情報() {
    Current仕入先Rec& c = Current仕入先;
    const Recordset rs = findByName(QStringLiteral("仕入先マスタ"), c.名称);
    if (rs.eof()) {
        c.名称.clear();
        return;
    }
    fillSupplierHeader(c, rs);
}

void Load商品マスタ() {
    Current商品Rec& p = Current商品;
    const Recordset rs = findByName(QStringLiteral("商品マスタ"), p.名称);
    if (rs.eof()) {
        // Nothing of the previous product may survive; flags read False
        // and the reading "", the unit Null.
        p = Current商品Rec{};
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
    p.商品区分 = textOrEmpty(rs[u"商品区分"_s]);
    p.適正在庫数 = doubleOrZero(rs[u"適正在庫数"_s]);
    p.名称 = textOrEmpty(rs[u"名称"_s]);
    p.売上非課税 = boolOrNull(rs[u"売上非課税"_s]);
    p.仕入非課税 = boolOrNull(rs[u"仕入非課税"_s]);
    const Value count = rs[u"売上回数"_s];
    p.売上回数 = count.isNull() ? 0 : std::int32_t(count.toInt());
}

void Load商品売上実績(std::optional<QString> 顧客名) {
    Current商品Rec& p = Current商品;
    const QString customer = 顧客名 ? *顧客名 : Current顧客.名称;
    const Recordset rs = DataEnv.DataDB.openRecordset(
        QStringLiteral("select * from 商品売上実績 where 顧客名 = ? and 名称 = ? limit 1"), {customer, p.名称});
    if (rs.eof()) {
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
    p.商品区分 = textOrEmpty(rs[u"商品区分"_s]);
    p.単価 = moneyOrZero(rs[u"単価"_s]);
    p.仕入単価 = moneyOrZero(rs[u"仕入単価"_s]);
    p.売上非課税 = boolOrNull(rs[u"売上非課税"_s]);
}

void Load商品仕入実績(Value 仕入先名) {
    if (仕入先名.isNull()) return;
    Current商品Rec& p = Current商品;
    const Recordset rs = DataEnv.DataDB.openRecordset(
        QStringLiteral("select * from 商品仕入実績 where 仕入先名 = ? and 名称 = ? limit 1"),
        {仕入先名.toString(), p.名称});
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
    p.商品区分 = textOrEmpty(rs[u"商品区分"_s]);
    p.仕入単価 = moneyOrZero(rs[u"単価"_s]);
    p.仕入非課税 = boolOrNull(rs[u"仕入非課税"_s]);
}

namespace {
const SharedStateReset currentReset([] {
    Current顧客 = Current顧客Rec();
    Current仕入先 = Current仕入先Rec();
    Current商品 = Current商品Rec();
});
}  // namespace
