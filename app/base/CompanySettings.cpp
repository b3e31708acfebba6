/*
 * Loads the company row of 自社情報 into 自社情報Settings through a table of per-column rules. It then
 * handles the columns that need their own handling: the tax start date, the completion message,
 * the deposit count, the compaction schedule and the estimate tax switch. Read用紙設定 fills
 * 用紙Settings from the same table with a default paper per column. Read伝票設定Row and Write伝票設定 move
 * six raw values of the first row by rowid. A shared-state reset puts both settings records back
 * to their default-constructed state.
 */
#include "app/base/CompanySettings.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"

#include <variant>

namespace {

using R = 自社情報Rec;

// How one column fills its field when the row is loaded.
enum class Rule {
    KeepOnNull,     // a value is copied; Null leaves the field
    NullDefault,    // a value is copied; Null sets the default
    EqualsTrue,     // True only when the value is True; Null gives False
    NullDefaultB,   // Yes/No: a value converts (non-zero True); Null sets the default
};

using Member = std::variant<QString R::*, double R::*, short R::*, bool R::*>;

// textDefault serves text fields under NullDefault; numberDefault serves number fields under
// NullDefault and Yes/No fields under NullDefaultB, where any non-zero value means True.
struct ColumnRule {
    const char16_t* column;
    Member field;
    Rule rule;
    const char16_t* textDefault = nullptr;
    double numberDefault = 0;
};

// Rules are independent of each other. A KeepOnNull number such as 税率 keeps its earlier value on
// Null, while 最大出金数 gets 100.
const ColumnRule kRules[] = {
    {u"自社名", &R::自社名, Rule::KeepOnNull}, {u"自社名2", &R::自社名2, Rule::KeepOnNull},
    {u"郵便番号", &R::郵便番号, Rule::KeepOnNull}, {u"住所1", &R::住所1, Rule::KeepOnNull},
    {u"電話番号", &R::電話番号, Rule::KeepOnNull}, {u"fax", &R::fax, Rule::KeepOnNull},
    {u"取引銀行1", &R::取引銀行1, Rule::KeepOnNull}, {u"取引銀行2", &R::取引銀行2, Rule::KeepOnNull},
    {u"取引銀行3", &R::取引銀行3, Rule::KeepOnNull},

    {u"税区分", &R::税区分, Rule::NullDefault, u"外税"}, {u"税端数", &R::税端数, Rule::NullDefault, u"切り捨て"},
    {u"税処理", &R::税処理, Rule::NullDefault, u"伝票"}, {u"税率", &R::税率, Rule::KeepOnNull},
    {u"税率2", &R::税率2, Rule::KeepOnNull},
    {u"仕入税区分", &R::仕入税区分, Rule::NullDefault, u"外税"},
    {u"仕入税端数", &R::仕入税端数, Rule::NullDefault, u"切り捨て"},
    {u"仕入税処理", &R::仕入税処理, Rule::NullDefault, u"伝票"},
    {u"売上内税消費税表示", &R::売上内税消費税表示, Rule::NullDefault, u"(消費税相当額)"},
    {u"仕入内税消費税表示", &R::仕入内税消費税表示, Rule::NullDefault, u"(消費税相当額)"},

    {u"売伝行金額端数", &R::売伝行金額端数, Rule::NullDefault, u"四捨五入"},
    {u"仕伝行金額端数", &R::仕伝行金額端数, Rule::NullDefault, u"四捨五入"},
    {u"売上小数", &R::売上小数, Rule::NullDefault, u"使用しない"},
    {u"仕入小数", &R::仕入小数, Rule::NullDefault, u"使用しない"},
    {u"年号", &R::年号, Rule::KeepOnNull},
    {u"メモインデント数", &R::メモインデント数, Rule::NullDefault, nullptr, 0},
    {u"商品インデント数", &R::商品インデント数, Rule::NullDefault, nullptr, 0},
    {u"メモ太字", &R::メモ太字, Rule::EqualsTrue}, {u"単価数量ゼロ表示", &R::単価数量ゼロ表示, Rule::EqualsTrue},
    {u"売伝粗利表示", &R::売伝粗利表示, Rule::EqualsTrue},

    {u"顧客登録", &R::顧客登録, Rule::EqualsTrue}, {u"顧客区分", &R::顧客区分, Rule::EqualsTrue},
    {u"商品登録", &R::商品登録, Rule::EqualsTrue}, {u"商品区分", &R::商品区分, Rule::EqualsTrue},
    {u"単位登録", &R::単位登録, Rule::EqualsTrue}, {u"担当登録", &R::担当登録, Rule::EqualsTrue},
    {u"敬称登録", &R::敬称登録, Rule::EqualsTrue}, {u"入金金種", &R::入金金種, Rule::EqualsTrue},
    {u"但書自動登録", &R::但書自動登録, Rule::NullDefaultB, nullptr, 0},
    {u"仕入先登録", &R::仕入先登録, Rule::EqualsTrue}, {u"仕入先区分", &R::仕入先区分, Rule::EqualsTrue},
    {u"仕入担当登録", &R::仕入担当登録, Rule::EqualsTrue}, {u"出金金種", &R::出金金種, Rule::EqualsTrue},

    {u"売上区分", &R::売上区分, Rule::NullDefault, u"売掛"},
    {u"顧客情報読込順", &R::顧客情報読込順, Rule::NullDefault, u"登録順"},
    {u"顧客クイック", &R::顧客クイック, Rule::NullDefault, u"しない"},
    {u"売上一覧読込順", &R::売上一覧読込順, Rule::NullDefault, u"日付の古いもの"},
    {u"売上商品参照リスト", &R::売上商品参照リスト, Rule::NullDefault, u"全商品"},
    {u"売上実績", &R::売上実績, Rule::EqualsTrue},
    {u"商品実績読込順", &R::商品実績読込順, Rule::NullDefault, u"使用頻度順"},
    {u"売上単価入力スキップ", &R::売上単価入力スキップ, Rule::EqualsTrue},
    {u"売上商品単価固定", &R::売上商品単価固定, Rule::EqualsTrue},
    {u"複数商品参照", &R::複数商品参照, Rule::NullDefaultB, nullptr, 0},
    {u"商品検索入力数量", &R::商品検索入力数量, Rule::NullDefault, nullptr, 0},
    {u"入金予定管理", &R::入金予定管理, Rule::NullDefaultB, nullptr, 0},
    {u"売上伝票空白行印刷", &R::売上伝票空白行印刷, Rule::NullDefaultB, nullptr, 1},

    {u"仕入区分", &R::仕入区分, Rule::NullDefault, u"買掛"},
    {u"仕入先クイック", &R::仕入先クイック, Rule::NullDefault, u"すべて"},
    {u"仕入商品参照リスト", &R::仕入商品参照リスト, Rule::NullDefault, u"全商品"},
    {u"仕入実績", &R::仕入実績, Rule::EqualsTrue},
    {u"仕入商品実績読込順", &R::仕入商品実績読込順, Rule::NullDefault, u"使用頻度順"},
    {u"仕入単価入力スキップ", &R::仕入単価入力スキップ, Rule::EqualsTrue},
    {u"仕入商品単価固定", &R::仕入商品単価固定, Rule::EqualsTrue},
    {u"最大出金数", &R::最大出金数, Rule::NullDefault, nullptr, 100},
    {u"支払予定管理", &R::支払予定管理, Rule::NullDefaultB, nullptr, 0},
    {u"仕入伝票空白行印刷", &R::仕入伝票空白行印刷, Rule::NullDefaultB, nullptr, 1},
    {u"在庫管理", &R::在庫管理, Rule::NullDefaultB, nullptr, 1},
    {u"在庫単価計算", &R::在庫単価計算, Rule::NullDefault, u"平均単価"},
    {u"在庫管理表示", &R::在庫管理表示, Rule::NullDefaultB, nullptr, 1},

    {u"売伝顧客名", &R::売伝顧客名, Rule::EqualsTrue}, {u"売伝名称2", &R::売伝名称2, Rule::EqualsTrue},
    {u"売伝郵便番号", &R::売伝郵便番号, Rule::EqualsTrue}, {u"売伝住所1", &R::売伝住所1, Rule::EqualsTrue},
    {u"売伝電話番号", &R::売伝電話番号, Rule::EqualsTrue}, {u"売伝FAX", &R::売伝FAX, Rule::EqualsTrue},
    {u"売伝取引銀行1", &R::売伝取引銀行1, Rule::EqualsTrue}, {u"売伝取引銀行2", &R::売伝取引銀行2, Rule::EqualsTrue},
    {u"売伝取引銀行3", &R::売伝取引銀行3, Rule::EqualsTrue},
    {u"請求書顧客名", &R::請求書顧客名, Rule::EqualsTrue}, {u"請求書名称2", &R::請求書名称2, Rule::EqualsTrue},
    {u"請求書郵便番号", &R::請求書郵便番号, Rule::EqualsTrue}, {u"請求書住所1", &R::請求書住所1, Rule::EqualsTrue},
    {u"請求書電話番号", &R::請求書電話番号, Rule::EqualsTrue}, {u"請求書FAX", &R::請求書FAX, Rule::EqualsTrue},
    {u"請求書取引銀行1", &R::請求書取引銀行1, Rule::EqualsTrue},
    {u"請求書取引銀行2", &R::請求書取引銀行2, Rule::EqualsTrue},
    {u"請求書取引銀行3", &R::請求書取引銀行3, Rule::EqualsTrue},
};

// A stored Yes/No equals True: non-zero (the original stores True as -1).
bool equalsTrue(const Value& v) {
    if (v.isNull()) return false;
    return v.toBool();
}

// Whether a value converts to the field's type; a text in a number column
// leaves the field as it was.
bool numeric(const Value& v) {
    // A Bool counts as numeric, and so does a text like " 8 " once trimmed; "abc" does not, and
    // leaves the field as it was.
    if (v.isNumber() || v.kind() == Value::Kind::Bool) return true;
    if (!v.isText()) return false;
    bool ok = false;
    v.toString().trimmed().toDouble(&ok);
    return ok;
}

void apply(R& s, const ColumnRule& r, const std::optional<Value>& read) {
    // A column that could not be read keeps its field, except that a switch
    // of rule "equals True" is then taken as True.
    if (!read) {
        // std::get requires every EqualsTrue rule to name a bool field; a rule on another type
        // would throw std::bad_variant_access here.
        if (r.rule == Rule::EqualsTrue) s.*std::get<bool R::*>(r.field) = true;
        return;
    }
    const Value& v = *read;
    std::visit([&](auto m) {
        using T = std::remove_reference_t<decltype(s.*m)>;
        if constexpr (std::is_same_v<T, QString>) {
            // KeepOnNull and NullDefault both copy a present value; on Null, only NullDefault
            // writes, and it writes its textDefault.
            if (!v.isNull()) s.*m = v.toString();
            else if (r.rule == Rule::NullDefault) s.*m = QString::fromUtf16(r.textDefault);
        } else if constexpr (std::is_same_v<T, bool>) {
            // For NullDefaultB a Null takes the default, so 在庫管理 with 1 becomes true; a present
            // value converts, where zero gives false.
            if (r.rule == Rule::EqualsTrue) s.*m = equalsTrue(v);
            else if (v.isNull()) s.*m = r.numberDefault != 0;
            else s.*m = v.toBool();
        } else {
            if (v.isNull()) {
                if (r.rule == Rule::NullDefault) s.*m = T(r.numberDefault);
            } else if (numeric(v)) {
                // The value goes through double to the field's type, so a short field stored as
                // 2.7 gets 2.
                s.*m = T(v.toDouble());
            }
        }
    }, r.field);
}

// A missing column gives nullopt, which apply treats differently from a present Null value.
std::optional<Value> column(const Recordset& rs, const QString& name) {
    if (!rs.hasField(name)) return std::nullopt;
    return rs.value(name);
}

}  // namespace

void Load自社情報(OnUnreadable onUnreadable) {
    R& s = 自社情報Settings;
    std::optional<Recordset> rs;
    try {
        rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報"));
        // An empty table returns before any field is touched, so earlier values stay, 最適化 and
        // 見積税計算 included.
        if (rs->eof()) return;
    } catch (const DbError&) {
        if (onUnreadable == OnUnreadable::Raise) throw;
        // In the ignoring mode an unreadable table makes every rule-driven EqualsTrue switch true
        // and keeps every other field.
        rs.reset();  // unreadable: every column is taken as missing
    }
    // Each lookup gives nullopt when no recordset could be opened.
    auto read = [&](const QString& name) { return rs ? column(*rs, name) : std::nullopt; };

    for (const ColumnRule& r : kRules) apply(s, r, read(QString::fromUtf16(r.column)));

    const auto tax = read(QStringLiteral("税実施"));
    if (tax) {
        // Null, "" (a cleared date) or anything else that is no date: no date,
        // never the date of an earlier load.
        const Date d = tax->isNull() ? Date() : tax->toDate();
        if (d.isValid()) s.税実施 = d;
        else s.税実施.reset();
    }

    const auto done = read(QStringLiteral("完了メッセージ表示"));
    // A missing or Null column gives true; a stored zero gives false.
    s.完了メッセージ表示 = !done || done->isNull() || equalsTrue(*done);

    const auto maxIn = read(QStringLiteral("最大入金数"));
    if (maxIn) {
        if (maxIn->isNull()) s.最大入金数 = 100;
        else if (numeric(*maxIn)) s.最大入金数 = short(maxIn->toInt());
    }
    // Whether the zero is stored or left from before, it becomes 100, so after a load the field is
    // never zero.
    if (s.最大入金数 == 0) s.最大入金数 = 100;

    // This is reset on every load, so a missing or Null column gives 月１回 rather than the previous
    // load's schedule.
    s.最適化 = QStringLiteral("月１回");
    if (const auto o = read(QStringLiteral("最適化")); o && !o->isNull()) s.最適化 = o->toString();

    s.見積税計算 = false;
    if (const auto q = read(QStringLiteral("見積税計算")); q && !q->isNull()) s.見積税計算 = q->toBool();
}

// Unlike Load自社情報, an unreadable table in the ignoring mode leaves 用紙Settings untouched. An empty
// table does too, and a missing column keeps its field.
void Read用紙設定(OnUnreadable onUnreadable) {
    std::optional<Recordset> rs;
    try {
        rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報"));
    } catch (const DbError&) {
        if (onUnreadable == OnUnreadable::Raise) throw;
        return;
    }
    if (rs->eof()) return;
    struct { const char16_t* column; QString 用紙Rec::*field; const char16_t* dflt; } const cols[] = {
        {u"請求書用紙", &用紙Rec::請求書用紙, u"B-610"},
        {u"売上一覧用紙", &用紙Rec::売上一覧用紙, u"A4白紙"},
        {u"売上伝票用紙", &用紙Rec::売上伝票用紙, u"N-410"},
        {u"仕入一覧用紙", &用紙Rec::仕入一覧用紙, u"A4白紙"},
        {u"見積書用紙", &用紙Rec::見積書用紙, u"A4白紙"},
    };
    for (const auto& c : cols) {
        const auto v = column(*rs, QString::fromUtf16(c.column));
        if (!v) continue;
        // A Null takes the paper named in that column's entry of cols.
        用紙Settings.*c.field = v->isNull() ? QString::fromUtf16(c.dflt) : v->toString();
    }
}

namespace {
// The six columns in the order they are written.
constexpr std::pair<const char16_t*, Value 伝票設定Rec::*> k伝票設定[] = {
    {u"売上一覧用紙", &伝票設定Rec::売上一覧用紙}, {u"請求書用紙", &伝票設定Rec::請求書用紙},
    {u"売上伝票用紙", &伝票設定Rec::売上伝票用紙}, {u"仕入一覧用紙", &伝票設定Rec::仕入一覧用紙},
    {u"仕入伝票空白行印刷", &伝票設定Rec::仕入伝票空白行印刷}, {u"見積書用紙", &伝票設定Rec::見積書用紙},
};
}  // namespace

// Values are copied as stored, Null included; an empty table gives nullopt.
std::optional<伝票設定Rec> Read伝票設定Row() {
    // The first row in rowid order, as every reader of 自社情報 takes it.
    Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報 order by rowid"));
    if (rs.eof()) return std::nullopt;
    伝票設定Rec r;
    for (const auto& [column, field] : k伝票設定) r.*field = rs.value(QString::fromUtf16(column));
    return r;
}

void Write伝票設定(const 伝票設定Rec& r) {
    Transaction t(DataEnv.Ws);
    Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報 order by rowid"));
    // This edits the first row by rowid or, for an empty table, adds one, so writing always leaves
    // a row behind.
    rs.editFirstOrAddNew();
    for (const auto& [column, field] : k伝票設定) rs.set(QString::fromUtf16(column), r.*field);
    rs.update();
    t.commit();
}

namespace {
// Restores both records to their default-constructed state when the shared state is reset.
const SharedStateReset settingsReset([] {
    自社情報Settings = 自社情報Rec();
    用紙Settings = 用紙Rec();
});
}  // namespace
