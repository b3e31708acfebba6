/*
 * Builds the fixed list of conversion step descriptions, one per source product and table. The
 * list is built once in a function-local static; ConversionSteps returns it and FindStep searches
 * it by name. Small helpers assemble write lists that several products share. Code, master and
 * history steps differ in sort order, key, label and required columns. Two derived functions
 * compute target values from a source row. One of them resolves a numeric customer code through
 * SrcDB::firstWhere by way of SourceCustomerByCode.
 */
#include "app/conversion/Steps.h"
#include "app/conversion/StepWrites.h"

namespace conversion {

namespace {

// ROV2 Pro keeps the quick-list flag as the words "する" / "しない"; a source
// without the column converts every customer as on the list.
Value quickFromWord(const SrcRow& row, const SrcDB&) {
    // A source without the column is treated as true, so every customer stays on the quick list.
    if (!row.has(QStringLiteral("クイック"))) return Value(true);
    const Value v = row.value(QStringLiteral("クイック"));
    // Only the exact text "する" gives true. Null, numbers and any other text give false.
    return Value(v.isText() && v.toString() == QStringLiteral("する"));
}

// ROV's histories name the customer by its numeric code: the name of the
// source customer with that code, "" when there is none (a Null or
// non-numeric code included).
Value customerByCode(const SrcRow& row, const SrcDB& src) {
    // A missing customer becomes an empty text rather than Null.
    return SourceCustomerByCode(row.value(QStringLiteral("kcode")), src).value_or(Value(QString("")));
}

// Code tables are copied table-to-table. They are sorted and keyed by the pair kcode, code,
// labelled by sname, and have nullShowsEmpty set.
StepDesc codeStep(const char* name) {
    StepDesc s;
    s.name = QString::fromLatin1(name);
    s.sourceTable = s.targetTable = QStringLiteral("コードマスタ");
    s.order = {QStringLiteral("kcode"), QStringLiteral("code")};
    s.keys = {QStringLiteral("kcode"), QStringLiteral("code")};
    s.writes = {col(u"kcode"), col(u"code"), col(u"sname")};
    s.labelColumn = QStringLiteral("sname");
    s.nullShowsEmpty = true;
    return s;
}

// Every master is keyed and labelled by 名称, which is also required. Only the sort column differs
// between products.
StepDesc masterStep(const char* name, const char16_t* table, const char16_t* order, std::vector<Write> writes) {
    StepDesc s;
    s.name = QString::fromLatin1(name);
    s.sourceTable = s.targetTable = QString::fromUtf16(table);
    s.order = {QString::fromUtf16(order)};
    s.keys = {QStringLiteral("名称")};
    s.writes = std::move(writes);
    s.labelColumn = QStringLiteral("名称");
    s.required = {QStringLiteral("名称")};
    return s;
}

// The columns every customer member copies as they stand, after the address.
std::vector<Write> customerTaxAndTerms() {
    return {col(u"税区分"), col(u"税処理"), col(u"税端数"), col(u"締日"), col(u"支払日"), col(u"支払月")};
}

std::vector<Write> customerHead() {
    return {col(u"名称"), col(u"ふりがな"), col(u"郵便番号"), col(u"住所1"), col(u"住所2"), col(u"電話番号")};
}

// Turns stock management on and zeroes every quantity and amount, for products whose source keeps
// no stock.
std::vector<Write> stockZero() {
    return {constant(u"在庫管理", From::True), constant(u"在庫数", From::Zero), constant(u"適正在庫数", From::Zero),
            constant(u"在庫単価", From::Zero), constant(u"在庫金額", From::Zero)};
}

// When kind is true, 商品区分 is placed between 名称 and 単位.
std::vector<Write> productHead(bool kind) {
    std::vector<Write> w = {col(u"名称")};
    if (kind) w.push_back(col(u"商品区分"));
    w.insert(w.end(), {col(u"単位"), col(u"単価")});
    return w;
}

// One source column, 非課税, feeds both target flags.
std::vector<Write> bothExempt() { return {col(u"売上非課税", u"非課税"), col(u"仕入非課税", u"非課税")}; }

std::vector<Write> supplierTail() {
    return {col(u"クイック"), col(u"税区分"), col(u"税端数"), col(u"税処理"), col(u"敬称"), col(u"締日"),
            col(u"支払月"), col(u"支払日"), col(u"登録日")};
}

StepDesc historyStep(const char* name, const char16_t* table, QStringList order, QStringList keys,
                     std::vector<Write> writes, QStringList required) {
    StepDesc s;
    s.name = QString::fromLatin1(name);
    s.sourceTable = s.targetTable = QString::fromUtf16(table);
    s.order = std::move(order);
    s.keys = std::move(keys);
    s.writes = std::move(writes);
    // The label is the first key, so every history step needs at least one key.
    s.labelColumn = s.keys.first();
    s.required = std::move(required);
    return s;
}

std::vector<StepDesc> buildSteps() {
    std::vector<StepDesc> s;
    // Six products share one code-table step, differing only in name.
    for (const char* n : {"CnvZOHCode", "CnvROVCode", "CnvROV2ProCode", "CnvWuxCode", "CnvVktCode", "CnvTIGCode"})
        s.push_back(codeStep(n));

    // Customers.
    s.push_back(masterStep("CnvZOHKokyaku", u"顧客マスタ", u"code", join({customerHead(), {
        constant(u"fax", From::EmptyText), constant(u"備考", From::EmptyText), col(u"敬称"),
        constant(u"売上区分", From::EmptyText)}, customerTaxAndTerms(), {
        constant(u"登録日", From::Today), constant(u"クイック", From::True), constant(u"印刷名", From::EmptyText),
        col(u"請求先名", u"名称")}})));
    // ROV keeps its own fax, mail, notes and billing name. Registration date and quick flag are
    // set rather than copied.
    s.push_back(masterStep("CnvROVKokyaku", u"顧客マスタ", u"code", join({customerHead(), {
        col(u"fax"), col(u"mail"), col(u"備考"), col(u"敬称"), col(u"顧客区分")}, customerTaxAndTerms(), {
        constant(u"登録日", From::Today), constant(u"クイック", From::True), constant(u"印刷名", From::EmptyText),
        col(u"請求先名")}})));
    // ROV2 Pro sorts by 名称, reads mail from EMail, derives the quick flag from its word, and also
    // carries 残高.
    s.push_back(masterStep("CnvROV2ProKokyaku", u"顧客マスタ", u"名称", join({customerHead(), {
        col(u"fax"), col(u"mail", u"EMail"), col(u"備考"), col(u"敬称"), col(u"顧客区分")}, customerTaxAndTerms(), {
        constant(u"登録日", From::Today), derived(u"クイック", quickFromWord), col(u"印刷名"), col(u"請求先名"),
        col(u"残高")}})));
    // Wux sorts by ふりがな and copies its own 登録日. It writes no 印刷名 or 請求先名.
    s.push_back(masterStep("CnvWuxKokyaku", u"顧客マスタ", u"ふりがな", join({customerHead(), {
        col(u"fax"), col(u"mail"), col(u"備考"), col(u"敬称"), col(u"顧客区分")}, customerTaxAndTerms(), {
        col(u"登録日"), constant(u"クイック", From::True)}})));
    // VKT copies its billing name from 名称 and blanks 売上区分 and 印刷名.
    s.push_back(masterStep("CnvVktKokyaku", u"顧客マスタ", u"ふりがな", join({customerHead(), {
        col(u"fax"), col(u"mail"), col(u"備考"), col(u"敬称"), col(u"顧客区分"),
        constant(u"売上区分", From::EmptyText)}, customerTaxAndTerms(), {
        col(u"登録日"), constant(u"クイック", From::True), constant(u"印刷名", From::EmptyText),
        col(u"請求先名", u"名称")}})));

    // Products: stock only from VKT; the one exemption flag feeds both.
    s.push_back(masterStep("CnvZOHSyohin", u"商品マスタ", u"code", join({productHead(false), bothExempt(), {
        col(u"ふりがな"), constant(u"クイック", From::True)}, stockZero(), {
        constant(u"売上回数", From::Zero), constant(u"仕入回数", From::Zero)}})));
    // ROV adds 商品区分 to the ZOH product layout. Its stock and counts are still zeroed.
    s.push_back(masterStep("CnvROVSyohin", u"商品マスタ", u"code", join({productHead(true), bothExempt(), {
        col(u"ふりがな"), constant(u"クイック", From::True)}, stockZero(), {
        constant(u"売上回数", From::Zero), constant(u"仕入回数", From::Zero)}})));
    // ROV2 Pro has no purchase price, so 仕入単価 is Null. It copies its sales count but not its
    // purchase count.
    s.push_back(masterStep("CnvROV2ProSyohin", u"商品マスタ", u"code", join({productHead(true), {
        constant(u"仕入単価", From::Null)}, bothExempt(), {col(u"ふりがな"), col(u"クイック")}, stockZero(), {
        col(u"売上回数"), constant(u"仕入回数", From::Zero)}})));
    // Wux copies prices and both counts, but its stock is zeroed.
    s.push_back(masterStep("CnvWuxSyohin", u"商品マスタ", u"ふりがな", join({productHead(true), {
        col(u"仕入単価")}, bothExempt(), {col(u"ふりがな"), col(u"クイック")}, stockZero(), {
        col(u"売上回数"), col(u"仕入回数")}})));
    // Only VKT copies its stock columns instead of using stockZero.
    s.push_back(masterStep("CnvVktSyohin", u"商品マスタ", u"ふりがな", join({productHead(true), {
        col(u"仕入単価")}, bothExempt(), {col(u"ふりがな"), col(u"クイック"), col(u"在庫管理"), col(u"在庫数"),
        col(u"適正在庫数"), col(u"在庫単価"), col(u"在庫金額"), col(u"売上回数"), col(u"仕入回数")}})));

    // Suppliers.
    s.push_back(masterStep("CnvTIGSiiresaki", u"仕入先マスタ", u"名称", {
        col(u"名称"), col(u"ふりがな"), col(u"郵便番号"), col(u"住所1"), col(u"住所2"), col(u"電話番号"), col(u"fax"),
        col(u"税区分"), col(u"税端数"), col(u"税処理"), col(u"敬称"), col(u"締日"), col(u"支払月"), col(u"支払日"),
        constant(u"登録日", From::Today), constant(u"クイック", From::True)}));
    // This write list is shared with VKT, which adds a blank 仕入区分 to it.
    const std::vector<Write> wuxSupplier = join({{col(u"名称"), col(u"ふりがな"), col(u"郵便番号"), col(u"住所1"),
        col(u"住所2"), col(u"仕入先区分"), col(u"電話番号"), col(u"fax")}, supplierTail()});
    s.push_back(masterStep("CnvWuxSiiresaki", u"仕入先マスタ", u"名称", wuxSupplier));
    s.push_back(masterStep("CnvVktSiiresaki", u"仕入先マスタ", u"名称",
                           join({wuxSupplier, {constant(u"仕入区分", From::EmptyText)}})));

    // Sales histories: the count replaces the target's.
    const std::vector<Write> saleItem = {col(u"名称"), col(u"商品区分"), col(u"単位"), col(u"単価")};
    // Sales histories are matched by customer name and product name.
    const QStringList saleKeys = {QStringLiteral("顧客名"), QStringLiteral("名称")};
    // ROV names the customer only by kcode, so 顧客名 is derived, and 名称 is required.
    s.push_back(historyStep("CnvROVUJisseki", u"商品売上実績", {QStringLiteral("kcode"), QStringLiteral("code")},
        saleKeys, join({{derived(u"顧客名", customerByCode)}, saleItem, {col(u"売上非課税", u"非課税"), col(u"回数"),
        col(u"ふりがな")}}), {QStringLiteral("名称")}));
    // Declares the customer columns, code and 名称, that customerByCode reads through
    // SourceCustomerByCode.
    s.back().alsoReads = {{QStringLiteral("顧客マスタ"), {QStringLiteral("code"), QStringLiteral("名称")}}};
    // ROV2 Pro stores the customer name itself, as 顧客名称, and copies it to 顧客名.
    s.push_back(historyStep("CnvROV2ProUJisseki", u"商品売上実績", {QStringLiteral("顧客名称"), QStringLiteral("名称")},
        saleKeys, join({{col(u"顧客名", u"顧客名称")}, saleItem, {col(u"売上非課税", u"非課税"), col(u"回数")}}), {}));
    // Wux and VKT also carry the purchase price and reading.
    for (const char* n : {"CnvWuxUJisseki", "CnvVktUJisseki"})
        s.push_back(historyStep(n, u"商品売上実績", {QStringLiteral("顧客名"), QStringLiteral("名称")}, saleKeys,
            join({{col(u"顧客名")}, saleItem, {col(u"仕入単価"), col(u"売上非課税", u"非課税"), col(u"回数"),
            col(u"ふりがな")}}), {}));

    // Purchase histories.
    for (const char* n : {"CnvWuxSJisseki", "CnvVktSJisseki"})
        s.push_back(historyStep(n, u"商品仕入実績", {QStringLiteral("仕入先名"), QStringLiteral("名称")},
            {QStringLiteral("仕入先名"), QStringLiteral("名称")},
            {col(u"仕入先名"), col(u"名称"), col(u"商品区分"), col(u"単位"), col(u"単価"), col(u"仕入非課税", u"非課税"),
             col(u"回数"), col(u"ふりがな")}, {}));
    // Settings steps, then slip steps, follow the masters and histories in the list.
    AppendSettingsSteps(s);
    AppendSlipSteps(s);
    return s;
}

}  // namespace

std::optional<Value> SourceCustomerByCode(const Value& code, const SrcDB& src) {
    Value number;
    // A number is used as it is. A text is trimmed and parsed as a double: " 12 " gives 12.0,
    // while "12a" fails and leaves Null.
    if (code.isNumber()) number = code;
    else if (code.isText()) {
        bool ok = false;
        const double d = code.toString().trimmed().toDouble(&ok);
        if (ok) number = Value(d);
    }
    // Anything that is neither a number nor a parseable text stops here.
    if (number.isNull()) return std::nullopt;
    // The lookup's key treats Int 12 and Double 12.0 alike, since both become "n12". The first
    // stored customer with that code wins.
    const auto hit = src.firstWhere(QStringLiteral("顧客マスタ"), {QStringLiteral("code")}, {number});
    if (!hit) return std::nullopt;
    // The result is Null when the matching row has no 名称 column.
    return hit->value(QStringLiteral("名称"));
}

const std::vector<StepDesc>& ConversionSteps() {
    // Built on first call; C++ makes this static's initialization happen once, even with
    // concurrent callers.
    static const std::vector<StepDesc> steps = buildSteps();
    return steps;
}

// Exact, case-sensitive name match, returning nullptr when there is none. The pointer refers into
// the static list, so it stays valid.
const StepDesc* FindStep(const QString& name) {
    for (const StepDesc& s : ConversionSteps())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace conversion
