// The slip steps: sales-slip headers and lines, quotation headers and lines,
// purchase-slip headers and lines, one description per member.
#include "app/conversion/StepWrites.h"

namespace conversion {

namespace {

const QString k伝票番号 = QStringLiteral("伝票番号");

// The row's 日付 to the whole second, so that the stored row and the lookup
// of a later run agree; Null when it is Null or no date (the row is then
// skipped as one without a key).
Value rowDate(const SrcRow& row, const SrcDB&) {
    const Date d = row.value(QStringLiteral("日付")).toDate();
    if (!d.isValid()) return Value();
    const QTime t = d.time();
    return Value(Date(d.date(), QTime(t.hour(), t.minute(), t.second())));
}

// The day of a date, without the time of day; nullopt when there is none.
std::optional<Value> dayOf(const Value& v) {
    const Date d = v.toDate();
    if (!d.isValid()) return std::nullopt;
    return Value(Date(d.date()));
}

Value monthEnd(const SrcRow&, const SrcDB&) { return Value(31); }

// ZOH and ROV name the customer of a line by its numeric 顧客コード: the
// source master's name, "" when the code is empty or unknown.
Value customerOfLine(const SrcRow& row, const SrcDB& src) {
    return SourceCustomerByCode(row.value(QStringLiteral("顧客コード")), src).value_or(Value(QString("")));
}
QString noteNoCustomer(const SrcRow& row, const SrcDB& src) {
    return SourceCustomerByCode(row.value(QStringLiteral("顧客コード")), src) ? QString()
                                                                             : QStringLiteral("顧客コードなし");
}
QString zohLineLabel(const SrcRow& row, const SrcDB& src) {
    return customerOfLine(row, src).toString() + u' ' + row.value(k伝票番号).toString();
}

// Payment date of a sales line: on kind 7 (payment taken on the slip) the
// day of the source header's 入金日, left alone when the header is missing or
// its 入金日 empty; on every other kind the day of the row's date.
std::optional<Value> salesPaymentDate(const SrcRow& row, const SrcDB& src) {
    const Value kind = row.value(QStringLiteral("伝票区分"));
    if (kind.isNumber() && kind.toDouble() == 7) {
        const auto header = src.firstWhere(QStringLiteral("顧客元帳ヘッダ"), {k伝票番号}, {row.value(k伝票番号)});
        if (!header) return std::nullopt;
        return dayOf(header->value(QStringLiteral("入金日")));
    }
    return dayOf(rowDate(row, src));
}

// Payment date of a supplier line: the day of the row's date on kind 9
// (payment entered on a purchase slip) only.
std::optional<Value> purchasePaymentDate(const SrcRow& row, const SrcDB& src) {
    const Value kind = row.value(QStringLiteral("伝票区分"));
    if (!(kind.isNumber() && kind.toDouble() == 9)) return std::nullopt;
    return dayOf(rowDate(row, src));
}
QString purchaseLineLabel(const SrcRow& row, const SrcDB&) {
    return row.value(QStringLiteral("仕入先名")).toString() + u' ' + row.value(k伝票番号).toString();
}

// WUX keeps a payment on a purchase slip as a row of its header table with
// the slip's number and kind 19; its 日付 and 金額 are the payment's. A
// table without 伝票区分 has none.
std::optional<SrcRow> wuxPayment(const SrcRow& row, const SrcDB& src) {
    return src.firstWhere(QStringLiteral("仕入元帳ヘッダ"), {k伝票番号, QStringLiteral("伝票区分")},
                          {row.value(k伝票番号), Value(19)});
}
std::optional<Value> wuxPaymentDate(const SrcRow& row, const SrcDB& src) {
    const auto p = wuxPayment(row, src);
    if (!p) return std::nullopt;
    return p->value(QStringLiteral("日付"));
}
std::optional<Value> wuxPaymentAmount(const SrcRow& row, const SrcDB& src) {
    const auto p = wuxPayment(row, src);
    if (!p) return std::nullopt;
    return p->value(QStringLiteral("金額"));
}

QStringList names(std::initializer_list<const char16_t*> list) {
    QStringList out;
    for (const char16_t* n : list) out << QString::fromUtf16(n);
    return out;
}

// A header step: keyed by 伝票番号 and read in its order; the label shows a
// name column of the source header, "" when Null.
StepDesc headerStep(const char* name, const char16_t* table, std::vector<Write> writes, const char16_t* label) {
    StepDesc s;
    s.name = QString::fromLatin1(name);
    s.sourceTable = s.targetTable = QString::fromUtf16(table);
    s.order = {k伝票番号};
    s.keys = {k伝票番号};
    s.writes = std::move(writes);
    s.labelColumn = QString::fromUtf16(label);
    s.nullShowsEmpty = true;
    return s;
}

// A line step: read in the order of its party column and the four key
// columns, found by its key column and the same four.
StepDesc lineStep(const char* name, const char16_t* table, const char16_t* orderBy, const char16_t* keyBy,
                  std::vector<Write> writes) {
    StepDesc s;
    s.name = QString::fromLatin1(name);
    s.sourceTable = s.targetTable = QString::fromUtf16(table);
    const QStringList rest = names({u"日付", u"伝票番号", u"伝票区分", u"行番号"});
    s.order = QStringList{QString::fromUtf16(orderBy)} + rest;
    s.keys = QStringList{QString::fromUtf16(keyBy)} + rest;
    s.writes = std::move(writes);
    s.labelColumn = QString::fromUtf16(keyBy);
    return s;
}

const std::vector<Write>& salesHeaderShared() {
    static const std::vector<Write> w = cols({u"伝票番号", u"日付", u"名称", u"ふりがな", u"担当者", u"郵便番号", u"住所1",
        u"住所2", u"電話番号", u"税区分", u"税端数", u"税処理", u"消費税", u"税抜計", u"金額", u"敬称", u"締日", u"支払月",
        u"支払日"});
    return w;
}

void salesHeaders(std::vector<StepDesc>& s) {
    const char16_t* t = u"顧客元帳ヘッダ";
    s.push_back(headerStep("CnvZOHUdenHeader", t, join({salesHeaderShared(), {
        constant(u"クイック", From::True), constant(u"顧客区分", From::EmptyText), constant(u"印刷名", From::EmptyText),
        col(u"請求先名", u"名称"), constant(u"粗利", From::Zero), constant(u"入金日", From::Null),
        constant(u"入金予定日", From::Null), constant(u"但書", From::EmptyText), constant(u"売上区分", From::EmptyText),
        constant(u"入金額", From::Zero), constant(u"備考", From::EmptyText)}}), u"名称"));
    s.push_back(headerStep("CnvROVUdenHeader", t, join({salesHeaderShared(), {
        constant(u"クイック", From::True), col(u"顧客区分"), constant(u"印刷名", From::EmptyText),
        col(u"請求先名", u"名称"), constant(u"粗利", From::Zero), col(u"入金日"), constant(u"入金予定日", From::Null),
        col(u"但書"), constant(u"売上区分", From::Null), constant(u"入金額", From::Zero),
        constant(u"備考", From::Null)}}), u"名称"));
    s.push_back(headerStep("CnvROV2ProUdenHeader", t, join({salesHeaderShared(), {
        col(u"fax"), constant(u"クイック", From::True), col(u"顧客区分"), col(u"印刷名", u"印刷名称"), col(u"請求先名"),
        constant(u"粗利", From::Zero), col(u"入金日"), constant(u"入金予定日", From::Null), col(u"但書"),
        constant(u"売上区分", From::Null), constant(u"入金額", From::Zero), constant(u"備考", From::Null)}}), u"名称"));
    s.push_back(headerStep("CnvWuxUdenHeader", t, join({salesHeaderShared(), {
        col(u"fax"), col(u"クイック"), col(u"顧客区分"), constant(u"印刷名", From::EmptyText), col(u"請求先名", u"名称"),
        col(u"粗利"), col(u"入金日"), constant(u"入金予定日", From::Null), col(u"但書"),
        constant(u"売上区分", From::EmptyText), constant(u"備考", From::EmptyText)}}), u"名称"));
    s.push_back(headerStep("CnvVktUdenHeader", t, join({salesHeaderShared(), {
        col(u"fax"), col(u"クイック"), col(u"顧客区分"), col(u"印刷名"), col(u"請求先名", u"名称"), col(u"粗利"),
        col(u"入金日"), col(u"但書"), constant(u"備考", From::EmptyText)}}), u"名称"));
}

// The columns every sales-line member copies after the names.
const std::vector<Write>& salesLineShared() {
    static const std::vector<Write> w = join({{derived(u"日付", rowDate)}, cols({u"伝票番号", u"伝票区分", u"行番号",
        u"担当者", u"商品名", u"単位", u"数量", u"単価", u"金額", u"入金額", u"残高", u"税区分", u"税処理", u"メモ"})});
    return w;
}

void salesLines(std::vector<StepDesc>& s) {
    const char16_t* t = u"顧客元帳";
    const std::vector<Write> exempt = {col(u"売上非課税", u"非課税"), col(u"仕入非課税", u"非課税")};
    const std::pair<QString, QStringList> customers = {QStringLiteral("顧客マスタ"), names({u"code", u"名称"})};
    const std::pair<QString, QStringList> headers = {QStringLiteral("顧客元帳ヘッダ"), names({u"伝票番号", u"入金日"})};

    s.push_back(lineStep("CnvZOHUden", t, u"顧客コード", u"顧客名", join({
        {derived(u"顧客名", customerOfLine), derived(u"請求先名", customerOfLine)}, salesLineShared(), exempt,
        {derivedIfAny(u"入金日付", salesPaymentDate)}})));
    s.back().labelOf = zohLineLabel;
    s.back().noteOf = noteNoCustomer;
    s.back().alsoReads = {customers, headers};

    s.push_back(lineStep("CnvROVUden", t, u"顧客コード", u"請求先名", join({
        {derived(u"顧客名", customerOfLine), derived(u"請求先名", customerOfLine)}, salesLineShared(), {
        constant(u"仕入単価", From::Zero), constant(u"粗利", From::Zero)}, exempt, cols({u"商品区分", u"顧客区分"}),
        {derivedIfAny(u"入金日付", salesPaymentDate)}})));
    s.back().noteOf = noteNoCustomer;
    s.back().alsoReads = {customers, headers};

    s.push_back(lineStep("CnvROV2ProUden", t, u"請求先名", u"請求先名", join({
        cols({u"顧客名", u"請求先名"}), salesLineShared(), {constant(u"仕入単価", From::Zero),
        constant(u"粗利", From::Zero)}, exempt, {derived(u"Bold", falseValue)}, cols({u"商品区分", u"顧客区分",
        u"内税額", u"入金日付"})})));

    for (const auto& [name, key] : {std::pair{"CnvWuxUden", u"請求先名"}, std::pair{"CnvVktUden", u"顧客名"}}) {
        s.push_back(lineStep(name, t, u"顧客名", key, join({
            {col(u"顧客名"), col(u"請求先名", u"顧客名")}, salesLineShared(), cols({u"仕入単価", u"粗利"}), exempt,
            cols({u"Bold", u"商品区分", u"顧客区分"}), {derivedIfAny(u"入金日付", salesPaymentDate)}})));
        s.back().alsoReads = {headers};
    }
}

const std::vector<Write>& quoteHeaderShared22() {
    static const std::vector<Write> w = cols({u"伝票番号", u"日付", u"名称", u"ふりがな", u"担当者", u"郵便番号", u"住所1",
        u"住所2", u"電話番号", u"税区分", u"税端数", u"税処理", u"消費税", u"税抜計", u"金額", u"敬称", u"ランク", u"受渡場所",
        u"支払条件", u"有効期限", u"納期", u"売上伝票番号"});
    return w;
}

void quotes(std::vector<StepDesc>& s) {
    const char16_t* h = u"見積書ヘッダ";
    s.push_back(headerStep("CnvZOHMitumoriHeader", h, join({quoteHeaderShared22(), {col(u"件名"),
        constant(u"fax", From::EmptyText), constant(u"クイック", From::True), constant(u"売上区分", From::EmptyText),
        constant(u"メモ", From::EmptyText)}}), u"名称"));
    s.push_back(headerStep("CnvROVMitumoriHeader", h, join({quoteHeaderShared22(), {col(u"請求先名", u"名称"),
        constant(u"顧客区分", From::EmptyText), constant(u"fax", From::EmptyText), col(u"件名"),
        constant(u"売上区分", From::EmptyText), constant(u"メモ", From::EmptyText), derived(u"締日", monthEnd)}}), u"名称"));
    s.push_back(headerStep("CnvROV2ProMitumoriHeader", h, join({quoteHeaderShared22(), cols({u"請求先名", u"顧客区分",
        u"fax", u"クイック", u"件名"}), {constant(u"売上区分", From::Null), constant(u"メモ", From::Null), col(u"締日")}}),
        u"名称"));

    const char16_t* l = u"見積書";
    const std::vector<Write> keyRest = join({{derived(u"日付", rowDate)}, cols({u"伝票番号", u"伝票区分", u"行番号",
        u"担当者"})});
    const std::vector<Write> amounts = cols({u"商品名", u"単位", u"数量", u"単価", u"金額"});
    s.push_back(lineStep("CnvZOHMitumori", l, u"顧客コード", u"顧客コード", join({{col(u"顧客コード")}, keyRest,
        {col(u"商品コード")}, amounts, cols({u"非課税", u"メモ"})})));
    s.push_back(lineStep("CnvROVMitumori", l, u"顧客コード", u"顧客名", join({{derived(u"顧客名", customerOfLine)},
        keyRest, {col(u"商品区分")}, amounts, {constant(u"仕入単価", From::Zero), constant(u"粗利", From::Zero),
        col(u"売上非課税", u"非課税"), col(u"メモ"), derived(u"小計", falseValue)}})));
    s.back().noteOf = noteNoCustomer;
    s.back().alsoReads = {{QStringLiteral("顧客マスタ"), names({u"code", u"名称"})}};
    s.push_back(lineStep("CnvROV2ProMitumori", l, u"顧客名", u"顧客名", join({{col(u"顧客名")}, keyRest,
        {col(u"商品区分")}, amounts, {constant(u"仕入単価", From::Zero), constant(u"粗利", From::Zero),
        col(u"売上非課税", u"非課税"), col(u"メモ"), col(u"小計")}})));
}

void purchases(std::vector<StepDesc>& s) {
    const char16_t* h = u"仕入元帳ヘッダ";
    const std::vector<Write> shared = cols({u"伝票番号", u"日付", u"仕入先名", u"名称", u"ふりがな", u"担当者", u"郵便番号",
        u"住所1", u"住所2", u"電話番号", u"fax", u"税区分", u"税端数", u"税処理", u"消費税", u"税抜計", u"金額", u"敬称",
        u"締日", u"支払月", u"支払日", u"メモ"});
    s.push_back(headerStep("CnvTIGSdenHeader", h, shared, u"名称"));
    s.push_back(headerStep("CnvWuxSdenHeader", h, join({shared, {col(u"仕入先区分"),
        constant(u"出金予定日", From::Null), derivedIfAny(u"出金日", wuxPaymentDate),
        derivedIfAny(u"出金額", wuxPaymentAmount)}}), u"仕入先名"));
    s.push_back(headerStep("CnvVktSdenHeader", h, join({shared, {col(u"仕入先区分"),
        constant(u"出金予定日", From::Null), constant(u"出金日", From::Null), constant(u"出金額", From::Zero),
        constant(u"仕入区分", From::EmptyText)}}), u"名称"));

    // The ledger has no 仕入先区分: the WUX and VKT value has nowhere to go.
    const char16_t* l = u"仕入元帳";
    const std::vector<Write> head = join({{col(u"仕入先名"), derived(u"日付", rowDate)}, cols({u"伝票番号", u"伝票区分",
        u"行番号", u"担当者", u"商品名", u"単位", u"数量", u"単価"})});
    const std::vector<Write> tail = join({cols({u"金額", u"出金額", u"残高"}), {col(u"仕入非課税", u"非課税")},
        cols({u"税区分", u"税処理", u"メモ"})});
    const std::vector<Write> extra = cols({u"商品区分", u"ふりがな"});
    const Write paid = derivedIfAny(u"出金日付", purchasePaymentDate);
    s.push_back(lineStep("CnvTIGSden", l, u"仕入先名", u"仕入先名", join({head, tail, {paid}})));
    s.push_back(lineStep("CnvWuxSden", l, u"仕入先名", u"仕入先名", join({head, tail, extra, {paid}})));
    s.push_back(lineStep("CnvVktSden", l, u"仕入先名", u"仕入先名", join({head, {col(u"売単価")}, tail, extra, {paid}})));
    for (auto it = s.end() - 3; it != s.end(); ++it) it->labelOf = purchaseLineLabel;
}

}  // namespace

void AppendSlipSteps(std::vector<StepDesc>& s) {
    salesHeaders(s);
    salesLines(s);
    quotes(s);
    purchases(s);
}

}  // namespace conversion
