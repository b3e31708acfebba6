/*
 * Defines the table of every setting on the screen and converts between the stored 自社情報 row and
 * the values the controls show. Each entry holds the control name, label, stored column, kind,
 * cleared value, value shown for a Null, and how an empty value is saved. Read設定Values maps stored
 * values to shown ones. Write設定 maps them back inside one transaction, which also rechecks the
 * counters through LowerCounter and can write the locations. Table order sets the order of the
 * screen's panels, and joinsPrevious refers to the entry just before.
 */
#include "app/settings/SettingsTable.h"

#include "app/base/DataEnv.h"

namespace {

// Ordering by rowid makes the first row the settings row, both for reading and for
// editFirstOrAddNew.
const QString kSettingsSelect = QStringLiteral("select * from 自社情報 order by rowid");

// Builders for the entries of the table, one per kind.
設定Desc check(int tab, const char16_t* control, const char16_t* label, const char16_t* column, bool cleared,
             bool onNull = false) {
    設定Desc s;
    s.tab = tab;
    s.control = QString::fromUtf16(control);
    s.label = QString::fromUtf16(label);
    s.column = QString::fromUtf16(column);
    s.kind = 設定Kind::Check;
    s.cleared = cleared;
    s.onNull = onNull;
    return s;
}

// onNull defaults to the cleared word. With EmptyList::Word an empty selection is saved as the
// cleared word: an empty cmb最適化 stores 月１回.
設定Desc list(int tab, const char16_t* control, const char16_t* label, const char16_t* column,
            std::initializer_list<const char16_t*> words, const char16_t* cleared, EmptyList empty,
            const char16_t* onNull = nullptr) {
    設定Desc s;
    s.tab = tab;
    s.control = QString::fromUtf16(control);
    s.label = QString::fromUtf16(label);
    s.column = QString::fromUtf16(column);
    s.kind = 設定Kind::List;
    for (const auto* w : words) s.words << QString::fromUtf16(w);
    s.cleared = QString::fromUtf16(cleared);
    s.onNull = QString::fromUtf16(onNull ? onNull : cleared);
    s.emptyList = empty;
    if (empty == EmptyList::Word) s.emptyWord = QString::fromUtf16(cleared);
    return s;
}

// cleared and onNull are separate: 売上伝票番号MAX clears to an empty box, but a stored Null reads as 0.
設定Desc number(int tab, const char16_t* control, const char16_t* label, const char16_t* column,
              const char16_t* pattern, qint64 minimum, qint64 maximum, Value cleared, Value onNull,
              NumberSave save = NumberSave::NullWhenEmpty, bool counter = false) {
    設定Desc s;
    s.tab = tab;
    s.control = QString::fromUtf16(control);
    s.label = QString::fromUtf16(label);
    s.column = QString::fromUtf16(column);
    s.kind = 設定Kind::Number;
    s.pattern = QString::fromUtf16(pattern);
    s.minimum = minimum;
    s.maximum = maximum;
    s.cleared = cleared;
    s.onNull = onNull;
    s.numberSave = save;
    s.counter = counter;
    return s;
}

設定Desc text(int tab, const char16_t* control, const char16_t* label, const char16_t* column) {
    設定Desc s;
    s.tab = tab;
    s.control = QString::fromUtf16(control);
    s.label = QString::fromUtf16(label);
    s.column = QString::fromUtf16(column);
    s.kind = 設定Kind::Text;
    s.cleared = QString();
    s.onNull = QString();
    return s;
}

設定Desc joined(設定Desc s) {
    s.joinsPrevious = true;
    return s;
}

設定Desc stock(設定Desc s) {
    s.stockPanel = true;
    return s;
}

const std::initializer_list<const char16_t*> kRounding = {u"切り捨て", u"四捨五入", u"切り上げ"};
const std::initializer_list<const char16_t*> kTaxKind = {u"外税", u"内税", u"非課税"};
const std::initializer_list<const char16_t*> kTaxTiming = {u"伝票", u"請求書"};
const std::initializer_list<const char16_t*> kHistoryOrder = {u"使用頻度順", u"ふりがな順", u"品名"};
const std::initializer_list<const char16_t*> kQuick = {u"すべて", u"クイック"};
const std::initializer_list<const char16_t*> kDecimals = {u"使用しない", u"数量", u"単価", u"数量＋単価"};
const std::initializer_list<const char16_t*> kIncludedTax = {u"しない", u"消費税", u"(消費税)", u"消費税相当額",
                                                             u"(消費税相当額)"};

// Counters take any number a slip could have reached; indents are 0 to 6 as
// their labels say; the line counts fit their 16-bit columns.
constexpr qint64 kCounterMax = 999999999;
constexpr qint64 kShortMax = 32767;

std::vector<設定Desc> build() {
    using E = EmptyList;
    using N = NumberSave;
    std::vector<設定Desc> t;
    // 共通項目
    t.push_back(number(0, u"txt税率", u"税　率", u"税率", u"#0.##", 0, 99, Value(), Value()));
    {
        // The date entry is built by hand, with no builder for its kind; it joins the tax-rate
        // panel and keeps default cleared and onNull values.
        設定Desc d;
        d.tab = 0;
        d.joinsPrevious = true;
        d.control = QStringLiteral("txt税実施");
        d.label = QStringLiteral("%   <  実施日付");
        d.column = QStringLiteral("税実施");
        d.kind = 設定Kind::Date;
        t.push_back(d);
    }
    t.push_back(joined(number(0, u"txt税率2", u"<=   税率", u"税率2", u"#0.##", 0, 99, Value(), Value())));
    t.push_back(check(0, u"chk商品区分", u"商品区分の自動登録", u"商品区分", true));
    t.push_back(list(0, u"cmb年号", u"年   号", u"年号", {u"西暦", u"和暦"}, u"西暦", E::Null));
    t.push_back(number(0, u"numメモインデント数", u"メモのインデント文字数 (0～6)", u"メモインデント数", u"####0", 0, 6, 0, 0));
    t.push_back(joined(check(0, u"chkメモ太字", u"太字", u"メモ太字", false)));
    t.push_back(check(0, u"chk敬称登録", u"敬称の自動登録", u"敬称登録", true));
    t.push_back(check(0, u"chkYubinEria", u"郵便番号辞書エリア", u"YubinLocalEriaSw", false));
    t.push_back(joined(text(0, u"txtYubinEriaName", u" エリア名", u"YubinLocalEria")));
    t.push_back(check(0, u"chk単位登録", u"単位の自動登録", u"単位登録", true));
    t.push_back(check(0, u"chk商品登録", u"商品の自動登録", u"商品登録", true));
    t.push_back(list(0, u"cmb顧客情報読込順", u"顧客情報読込順", u"顧客情報読込順", {u"登録順", u"ふりがな", u"新規登録順"},
                     u"登録順", E::Keep));
    // A Null shows the value in force (the shared settings take True).
    t.push_back(check(0, u"chk完了メッセージ表示", u"完了メッセージ表示", u"完了メッセージ表示", true, true));
    t.push_back(check(0, u"chk担当", u"担当自動登録", u"担当登録", true));
    // The two locations live in 管理, not in this row.
    t.push_back(text(0, u"txtDataPath", u"データパス", u""));
    t.push_back(text(0, u"txtYubinPath", u"郵便番号辞書パス", u""));
    t.push_back(list(0, u"cmb最適化", u"データ自動最適化", u"最適化", {u"最適化しない", u"１０日ごと", u"月１回"}, u"月１回",
                     E::Word));
    // 売上関連
    t.push_back(check(1, u"chk顧客区分", u"顧客区分の自動登録", u"顧客区分", true));
    t.push_back(check(1, u"chk顧客登録", u"顧客の自動登録", u"顧客登録", true));
    t.push_back(check(1, u"chkゼロ表示", u"単価、数量のゼロ表示", u"単価数量ゼロ表示", true));
    t.push_back(check(1, u"chk入金金種", u"入金金種自動登録", u"入金金種", true));
    t.push_back(check(1, u"chk但書", u"但書の自動登録", u"但書自動登録", true));
    t.push_back(check(1, u"chk複数商品参照", u"複数商品参照する", u"複数商品参照", true));
    t.push_back(list(1, u"cmb売上区分", u"売上区分", u"売上区分", {u"売掛", u"現金", u"その他"}, u"売掛", E::Word));
    t.push_back(check(1, u"chk売伝粗利表示", u"売上伝票で粗利を表示する", u"売伝粗利表示", true));
    t.push_back(number(1, u"num商品インデント数", u"商品のインデント文字数 (0～6)", u"商品インデント数", u"####0", 0, 6, 0, 0));
    t.push_back(number(1, u"txt売上伝票番号MAX", u"売上伝票最大番号", u"売上伝票番号MAX", u"###,###,###", 0, kCounterMax,
                       Value(), 0, N::NullWhenEmpty, true));
    t.push_back(list(1, u"cmb売伝行金額端数", u"売上伝票の数量 X 単価　の端数処理", u"売伝行金額端数", kRounding, u"四捨五入",
                     E::Null));
    t.push_back(list(1, u"cmb売上一覧読込順", u"売上一覧読込順", u"売上一覧読込順", {u"日付の古いもの", u"日付の新しいもの"},
                     u"日付の古いもの", E::Word));
    // A Null tax mode shows the mode in force, "外税", not the cleared word.
    t.push_back(list(1, u"cmb税区分", u"税処理", u"税区分", kTaxKind, u"内税", E::Null, u"外税"));
    t.push_back(joined(list(1, u"cmb税端数", u"税処理", u"税端数", kRounding, u"切り捨て", E::Null)));
    t.push_back(joined(list(1, u"cmb税処理", u"税処理", u"税処理", kTaxTiming, u"伝票", E::Null)));
    t.push_back(list(1, u"cmb商品参照指定", u"商品参照リスト", u"売上商品参照リスト", {u"全商品", u"クイック指定品", u"売上実績品"},
                     u"全商品", E::Word));
    t.push_back(check(1, u"chk売上実績", u"売上実績使用する", u"売上実績", true));
    t.push_back(joined(list(1, u"cmb実績読込", u"実績読込順", u"商品実績読込順", kHistoryOrder, u"使用頻度順", E::Word)));
    t.push_back(check(1, u"chk売伝A4空白行印刷", u"売上伝票A4白紙で空白行を印刷する", u"売上伝票空白行印刷", true, true));
    t.push_back(list(1, u"cmb顧客リスト読込", u"顧客リスト読込", u"顧客クイック", kQuick, u"すべて", E::Word));
    // ZeroIs100 saves 0 or an empty box as 100.
    t.push_back(number(1, u"num最大入金数", u"入金伝票1枚の最大件数", u"最大入金数", u"####0", 0, kShortMax, 100, 100,
                       N::ZeroIs100));
    // The range goes below zero; the cleared value is 1, but a Null reads as 0.
    t.push_back(number(1, u"num商品検索数量", u"商品検索時の入力数量", u"商品検索入力数量", u"#,###", -99999, 99999, 1, 0));
    t.push_back(list(1, u"cmb売上小数", u"小数を使用する", u"売上小数", kDecimals, u"使用しない", E::Word));
    t.push_back(check(1, u"chk入金予定管理", u"入金予定管理をする", u"入金予定管理", true));
    t.push_back(check(1, u"Chk見積税計算", u"見積書で税計算をする", u"見積税計算", true));
    t.push_back(check(1, u"Chk売上単価入力スキップ", u"単価入力スキップ", u"売上単価入力スキップ", true));
    t.push_back(check(1, u"chk売上商品単価固定", u"商品単価の固定", u"売上商品単価固定", false));
    t.push_back(number(1, u"num領収書番号MAX", u"領収書最大番号", u"領収書番号Max", u"####0", 0, kCounterMax, Value(), 0,
                       N::NullWhenEmpty, true));
    // AsIs: an empty selection is saved as an empty string, not Null.
    t.push_back(list(1, u"cmb売上内税消費税表示", u"内税消費税表示", u"売上内税消費税表示", kIncludedTax, u"(消費税相当額)",
                     E::AsIs));
    // 仕入・在庫関連
    t.push_back(check(2, u"chk仕入先登録", u"仕入先の自動登録", u"仕入先登録", true));
    t.push_back(check(2, u"chk仕入担当登録", u"担当の自動登録", u"仕入担当登録", true));
    t.push_back(check(2, u"chk出金金種", u"出金金種自動登録", u"出金金種", true));
    t.push_back(check(2, u"chk仕入先区分", u"仕入先区分の自動登録", u"仕入先区分", true));
    t.push_back(list(2, u"cmb仕伝行金額端数", u"仕入伝票の数量 X 単価　の端数処理", u"仕伝行金額端数", kRounding, u"四捨五入",
                     E::Null));
    // ZeroIsNull: the box clears to 0, and 0 or empty is saved as Null.
    t.push_back(number(2, u"num仕入伝票番号MAX", u"仕入伝票最大番号", u"仕入伝票番号MAX", u"####0", 0, kCounterMax, 0, 0,
                       N::ZeroIsNull, true));
    t.push_back(list(2, u"cmb仕入税区分", u"税処理", u"仕入税区分", kTaxKind, u"内税", E::Null, u"外税"));
    // Keep: an empty selection leaves the stored column untouched, since Write設定 sets nothing for
    // it.
    t.push_back(joined(list(2, u"cmb仕入税端数", u"税処理", u"仕入税端数", kRounding, u"切り捨て", E::Keep)));
    t.push_back(joined(list(2, u"cmb仕入税処理", u"税処理", u"仕入税処理", kTaxTiming, u"伝票", E::Keep)));
    t.push_back(list(2, u"cmb仕入先リスト読込", u"仕入先リスト読込", u"仕入先クイック", kQuick, u"すべて", E::Word));
    t.push_back(number(2, u"num最大出金数", u"出金伝票1枚の最大件数", u"最大出金数", u"####0", 0, kShortMax, 100, 100,
                       N::ZeroIs100));
    t.push_back(check(2, u"chk仕入実績", u"実績使用する", u"仕入実績", true));
    t.push_back(joined(list(2, u"cmb仕入実績読込", u"商品読込順", u"仕入商品実績読込順", kHistoryOrder, u"使用頻度順", E::Word)));
    t.push_back(list(2, u"cmb仕入商品参照指定", u"商品参照リスト", u"仕入商品参照リスト", {u"全商品", u"クイック指定品", u"仕入実績品"},
                     u"全商品", E::Word));
    t.push_back(list(2, u"cmb仕入小数", u"小数を使用する", u"仕入小数", kDecimals, u"使用しない", E::Word));
    t.push_back(check(2, u"chk支払予定管理", u"支払予定管理をする", u"支払予定管理", true));
    t.push_back(list(2, u"cmb仕入区分", u"仕入区分", u"仕入区分", {u"買掛", u"現金", u"その他"}, u"買掛", E::Word));
    t.push_back(check(2, u"Chk仕入単価入力スキップ", u"単価入力スキップ", u"仕入単価入力スキップ", true));
    t.push_back(check(2, u"chk仕入商品単価固定", u"商品単価の固定", u"仕入商品単価固定", false));
    t.push_back(list(2, u"cmb仕入内税消費税表示", u"内税消費税表示", u"仕入内税消費税表示", kIncludedTax, u"(消費税相当額)",
                     E::AsIs));
    t.push_back(stock(check(2, u"chk在庫管理", u"在庫管理する", u"在庫管理", true, true)));
    t.push_back(stock(list(2, u"cmb在庫単価計算", u"在庫単価の計算方法", u"在庫単価計算", {u"最終仕入単価", u"平均単価"},
                           u"平均単価", E::Word)));
    t.push_back(stock(check(2, u"Chk在庫管理表示", u"在庫一覧で在庫管理するものだけを表示する", u"在庫管理表示", true, true)));
    return t;
}

// A column the row lacks reads as Null.
Value stored(const Recordset& rs, const QString& column) {
    return rs.hasField(column) ? rs.value(column) : Value();
}

// A column absent from the shown values gives Null.
Value shownOf(const 設定Values& v, const 設定Desc& s) {
    const auto it = v.constFind(s.column);
    return it == v.cend() ? Value() : *it;
}

bool isZeroOrNull(const Value& v) { return v.isNull() || v.toDouble() == 0; }

}  // namespace

// Built on first use and kept for the program's life; pointers into it stay valid.
const std::vector<設定Desc>& 設定Table() {
    static const std::vector<設定Desc> table = build();
    return table;
}

// Case-insensitive match, skipping entries with no column (the paths).
const 設定Desc* Find設定ByColumn(const QString& column) {
    for (const auto& s : 設定Table())
        if (!s.column.isEmpty() && s.column.compare(column, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

const 設定Desc* Find設定ByControl(const QString& control) {
    for (const auto& s : 設定Table())
        if (s.control == control) return &s;
    return nullptr;
}

// The cleared value of every entry that has a column, keyed by column.
設定Values Cleared設定Values() {
    設定Values v;
    for (const auto& s : 設定Table())
        if (!s.column.isEmpty()) v.insert(s.column, s.cleared);
    return v;
}

// No row gives nullopt. Otherwise the result starts from the cleared values, so columns the row
// lacks keep them.
std::optional<設定Values> Read設定Values() {
    Recordset rs = DataEnv.DataDB.openRecordset(kSettingsSelect);
    if (rs.eof()) return std::nullopt;
    rs.moveFirst();
    設定Values out = Cleared設定Values();
    for (const auto& s : 設定Table()) {
        if (s.column.isEmpty() || !rs.hasField(s.column)) continue;
        const Value v = rs.value(s.column);
        Value shown;
        switch (s.kind) {
        case 設定Kind::Check:
            // A Null shows onNull; any other value shows as a bool.
            shown = v.isNull() ? s.onNull : Value(v.toBool());
            break;
        case 設定Kind::List:
        case 設定Kind::Text:
            shown = v.isNull() ? s.onNull : Value(v.toString());
            break;
        case 設定Kind::Number:
            // A double with a fraction is kept as it is, and every other number becomes an
            // integer: 8.5 stays 8.5, 10.0 becomes 10.
            if (v.isNull()) shown = s.onNull;
            else if (v.kind() == Value::Kind::Double && v.toDouble() != double(v.toInt())) shown = v;
            else shown = Value(qint64(v.toInt()));
            break;
        case 設定Kind::Date: {
            // The time part is dropped; an invalid date shows as empty.
            const Date d = v.toDate();
            shown = d.isValid() ? Value(Date(d.date())) : Value();
            break;
        }
        }
        out.insert(s.column, shown);
    }
    return out;
}

// Returns the first column in save.counters whose shown value is below the stored one, or an empty
// string. Stored 500 against shown 499 returns that column. With no row, stored counts as 0.
QString LowerCounter(const 設定Save& save) {
    Recordset rs = DataEnv.DataDB.openRecordset(kSettingsSelect);
    if (!rs.eof()) rs.moveFirst();
    for (const QString& column : save.counters) {
        const 設定Desc* s = Find設定ByColumn(column);
        // Unknown columns and non-counters are skipped.
        if (!s || !s->counter) continue;
        const qint64 now = rs.eof() ? 0 : stored(rs, s->column).toInt();
        if (shownOf(save.shown, *s).toInt() < now) return s->column;
    }
    return QString();
}

// Writes every column of the first row, or of a new row when there is none, then the locations
// when given, all in one transaction.
void Write設定(const 設定Save& save) {
    Transaction tx(DataEnv.Ws);
    // The counter test is repeated inside the transaction and throws, so nothing here is written
    // when a counter is lowered.
    if (const QString low = LowerCounter(save); !low.isEmpty())
        throw DbError(QStringLiteral("%1 は保存されている番号より小さくできません").arg(low));
    Recordset rs = DataEnv.DataDB.openRecordset(kSettingsSelect);
    rs.editFirstOrAddNew();
    for (const auto& s : 設定Table()) {
        if (s.column.isEmpty()) continue;
        const Value v = shownOf(save.shown, s);
        switch (s.kind) {
        case 設定Kind::Check:
            // Check columns always get a bool, never Null.
            rs.set(s.column, v.toBool());
            break;
        case 設定Kind::List: {
            const QString t = v.toString();
            if (!t.isEmpty()) rs.set(s.column, t);
            else if (s.emptyList == EmptyList::Null) rs.set(s.column, Value());
            else if (s.emptyList == EmptyList::Word) rs.set(s.column, s.emptyWord);
            else if (s.emptyList == EmptyList::AsIs) rs.set(s.column, QString());
            break;
        }
        case 設定Kind::Number:
            // Counters not listed in save.counters keep their stored value.
            if (s.counter && !save.counters.contains(s.column, Qt::CaseInsensitive)) break;
            // NullWhenEmpty stores only an empty box as Null; a 0 is stored as 0.
            if (s.numberSave == NumberSave::NullWhenEmpty) rs.set(s.column, v.isNull() ? Value() : v);
            else if (s.numberSave == NumberSave::ZeroIsNull) rs.set(s.column, isZeroOrNull(v) ? Value() : v);
            else rs.set(s.column, isZeroOrNull(v) ? Value(100) : v);
            break;
        case 設定Kind::Date: {
            const Date d = v.toDate();
            rs.set(s.column, d.isValid() ? Value(Date(d.date())) : Value());
            break;
        }
        case 設定Kind::Text: {
            const QString t = v.toString();
            rs.set(s.column, t.isEmpty() ? Value() : Value(t));
            break;
        }
        }
    }
    rs.update();
    // The locations commit together with the settings row.
    if (save.env) WriteEnvPaths(*save.env);
    tx.commit();
}
