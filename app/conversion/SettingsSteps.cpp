// The settings steps: the company row of 自社情報 and the older print
// settings of 印刷情報, each the first source row copied into the first
// target row, column by column.
#include "app/conversion/StepWrites.h"

namespace conversion {

namespace {

const QString k小数点 = QStringLiteral("小数点");
const QString k数量単価 = QStringLiteral("数量＋単価");
const QString k使用しない = QStringLiteral("使用しない");

// The source's decimal switch: the Boolean True or Jet's −1 is on; False,
// Null or anything else is off. nullopt when the source has no such column,
// which leaves the settings derived from it as they were.
std::optional<bool> decimalsOn(const SrcRow& row) {
    if (!row.has(k小数点)) return std::nullopt;
    const Value v = row.value(k小数点);
    if (v.kind() == Value::Kind::Bool) return v.toBool();
    if (v.isNumber()) return v.toDouble() == -1;
    return false;
}
std::optional<Value> decimalsBoth(const SrcRow& row, const SrcDB&) {
    const auto on = decimalsOn(row);
    if (!on) return std::nullopt;
    return Value(*on ? k数量単価 : k使用しない);
}
// ROV2 Pro spells the setting with the ASCII plus sign; the readers take
// both spellings as one value.
std::optional<Value> decimalsAscii(const SrcRow& row, const SrcDB&) {
    const auto on = decimalsOn(row);
    if (!on) return std::nullopt;
    return Value(*on ? QStringLiteral("数量+単価") : k使用しない);
}
Value noDecimals(const SrcRow&, const SrcDB&) { return Value(k使用しない); }
Value notShown(const SrcRow&, const SrcDB&) { return Value(QStringLiteral("しない")); }

// A slip-number counter never goes backwards: the source's value lands only
// above the stored one.
Write raises(Write w) { w.guard = Guard::Raises; return w; }

StepDesc settingsStep(const char* name, const char16_t* target, std::vector<Write> writes) {
    StepDesc s;
    s.name = QString::fromLatin1(name);
    s.sourceTable = QStringLiteral("自社情報");
    s.targetTable = QString::fromUtf16(target);
    s.settingsRow = true;
    s.writes = std::move(writes);
    return s;
}

// The columns of the VKT and WUX company row in their order; WUX writes the
// first 78.
std::vector<Write> vktCompany() {
    std::vector<Write> w = join({cols({u"no", u"伝票番号", u"自社名", u"自社名2", u"郵便番号", u"住所1", u"電話番号", u"fax",
        u"税率", u"税実施", u"税率2", u"メモ", u"取引銀行1", u"取引銀行2", u"取引銀行3"}), {raises(col(u"売上伝票番号MAX"))},
        {col(u"売上伝票空白行印刷"), derivedIfAny(u"売上小数", decimalsBoth), derivedIfAny(u"仕入小数", decimalsBoth)},
        cols({u"税区分", u"税端数", u"税処理", u"顧客登録", u"敬称登録", u"仕入先登録", u"単位登録", u"商品登録", u"担当登録",
        u"入金金種", u"年号", u"売伝顧客名", u"売伝住所1", u"売伝電話番号", u"売伝郵便番号", u"売伝FAX", u"売伝取引銀行1",
        u"売伝取引銀行2", u"売伝取引銀行3", u"売伝名称2", u"請求書顧客名", u"請求書住所1", u"請求書電話番号", u"請求書郵便番号",
        u"請求書FAX", u"請求書取引銀行1", u"請求書取引銀行2", u"請求書取引銀行3", u"請求書名称2", u"顧客区分", u"商品区分",
        u"売上実績", u"売上商品参照リスト", u"単価数量ゼロ表示", u"DataPath", u"YubinDataPath", u"YubinLocalEria",
        u"YubinLocalEriaSw", u"メモインデント数", u"商品インデント数", u"メモ太字", u"入金値引", u"商品実績読込順",
        u"売伝粗利表示", u"売伝行金額端数", u"売上一覧読込順", u"顧客クイック", u"最大入金数", u"最大出金数", u"仕入税区分",
        u"仕入税端数", u"仕入税処理", u"仕入担当登録", u"出金金種", u"仕入先区分", u"仕入先クイック"}),
        {raises(col(u"仕入伝票番号MAX"))}, cols({u"仕伝行金額端数", u"仕入伝票空白行印刷",
        // From here VKT only.
        u"在庫管理", u"在庫単価計算", u"仕入実績", u"仕入商品参照リスト", u"仕入商品実績読込順", u"仕入商品読込順",
        u"売上商品読込順", u"完了メッセージ表示", u"複数商品参照"})});
    for (const char16_t* c : {u"入金予定管理", u"支払予定管理", u"売上単価入力スキップ", u"仕入単価入力スキップ",
                              u"売上商品単価固定", u"仕入商品単価固定"})
        w.push_back(derived(c, falseValue));
    w.push_back(derived(u"売上内税消費税表示", notShown));
    w.push_back(derived(u"仕入内税消費税表示", notShown));
    // The receipt counter starts at 0 only where it never started.
    Write receipts = constant(u"領収書番号Max", From::Zero);
    receipts.guard = Guard::IntoNull;
    w.push_back(receipts);
    w.push_back(col(u"商品検索入力数量"));
    return w;
}

// The company columns ZOH, ROV and ROV2 Pro share, up to 見積書番号MAX;
// ZOH and ROV keep the company name under 顧客名 and 名称2.
std::vector<Write> oldCompany(bool ownNames) {
    return join({cols({u"no", u"伝票番号"}),
        {ownNames ? col(u"自社名") : col(u"自社名", u"顧客名"), ownNames ? col(u"自社名2") : col(u"自社名2", u"名称2")},
        cols({u"郵便番号", u"住所1", u"電話番号", u"fax", u"税率", u"税実施", u"税率2", u"メモ", u"取引銀行1", u"取引銀行2",
        u"取引銀行3"}), {raises(col(u"売上伝票番号MAX")), raises(col(u"見積書番号MAX"))}});
}
std::vector<Write> postal() {
    return cols({u"単価数量ゼロ表示", u"DataPath", u"YubinDataPath", u"YubinLocalEria", u"YubinLocalEriaSw",
                 u"メモインデント数", u"商品インデント数", u"メモ太字", u"入金値引"});
}
const std::vector<Write>& taxes() {
    static const std::vector<Write> w = cols({u"税区分", u"税端数", u"税処理", u"顧客登録"});
    return w;
}

// 印刷情報 from the source company row; WUX copies the first 23.
std::vector<Write> printInfo() {
    return {col(u"B610LeftMargin", u"請求書LeftMargin"), col(u"B610TopMargin", u"請求書TopMargin"),
            col(u"B610宛名サイズ", u"請求書宛名サイズ"), col(u"B610宛名太字", u"請求書宛名太字"),
            col(u"B610自社名サイズ", u"請求書自社名サイズ"), col(u"B610自社名太字", u"請求書自社名太字"),
            col(u"B610タイトル", u"請求書タイトル"), col(u"N410LeftMargin", u"売伝LeftMargin"),
            col(u"N410TopMargin", u"売伝TopMargin"), col(u"N410宛名サイズ", u"売伝宛名サイズ"),
            col(u"N410宛名太字", u"売伝宛名太字"), col(u"N410自社名サイズ", u"売伝自社名サイズ"),
            col(u"N410自社名太字", u"売伝自社名太字"), col(u"売上一覧用紙"), col(u"合計請求書用紙"),
            col(u"合計請求書LeftMargin"), col(u"合計請求書TopMargin"), col(u"合計請求書宛名サイズ"),
            col(u"合計請求書宛名太字"), col(u"合計請求書自社名サイズ"), col(u"合計請求書自社名太字"), col(u"仕入一覧用紙"),
            col(u"仕入元帳タイトル"), col(u"売上伝票用紙"), col(u"請求書用紙"), col(u"N410タイトル1", u"売伝タイトル1"),
            col(u"N410タイトル2", u"売伝タイトル2"), col(u"N410タイトル3", u"売伝タイトル3")};
}

}  // namespace

void AppendSettingsSteps(std::vector<StepDesc>& s) {
    const char16_t* company = u"自社情報";
    std::vector<Write> vkt = vktCompany();
    s.push_back(settingsStep("CnvVKtJisyaInfo", company, vkt));
    vkt.resize(78);
    s.push_back(settingsStep("CnvWuxJisyaInfo", company, vkt));

    const std::vector<Write> registration = cols({u"敬称登録", u"単位登録", u"商品登録", u"担当登録"});
    s.push_back(settingsStep("CnvZOHJisyaInfo", company, join({oldCompany(false), {col(u"売上伝票空白行印刷"),
        derivedIfAny(u"売上小数", decimalsBoth), derivedIfAny(u"仕入小数", decimalsBoth)}, taxes(), registration,
        cols({u"入金金種", u"年号"}), postal()})));
    s.push_back(settingsStep("CnvROVJisyaInfo", company, join({oldCompany(false),
        {constant(u"売上伝票空白行印刷", From::True)}, taxes(), registration, cols({u"入金金種", u"年号", u"顧客区分",
        u"商品区分", u"売上実績"}), {col(u"売上商品参照リスト", u"商品参照")}, postal()})));
    s.push_back(settingsStep("CnvROV2ProJisyaInfo", company, join({oldCompany(true),
        {constant(u"売上伝票空白行印刷", From::True), derivedIfAny(u"売上小数", decimalsAscii),
        derived(u"仕入小数", noDecimals)}, taxes(), {constant(u"仕入先登録", From::True)}, registration,
        {col(u"入金金種", u"入金金種登録"), col(u"年号"), col(u"顧客区分", u"顧客区分登録"), col(u"商品区分", u"商品区分登録"),
        col(u"売上実績"), col(u"売上商品参照リスト", u"商品参照リスト")}, postal(),
        {constant(u"売伝粗利表示", From::True), col(u"売伝行金額端数", u"金額端数")}, cols({u"顧客クイック",
        u"売上一覧読込順", u"見積書用紙", u"請求書用紙", u"売上伝票用紙", u"売上一覧用紙"})})));
    s.push_back(settingsStep("CnvTIGJisyaInfo", company, {raises(col(u"仕入伝票番号MAX"))}));

    std::vector<Write> print = printInfo();
    s.push_back(settingsStep("CnvVKtPrintInfo", u"印刷情報", print));
    print.resize(23);
    s.push_back(settingsStep("CnvWuxPrintInfo", u"印刷情報", print));
}

}  // namespace conversion
