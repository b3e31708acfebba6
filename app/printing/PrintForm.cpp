/*
 * Caches the user's layout adjustments from table 印刷フォーム, one slot per layout code, and describes
 * both that table and the layout codes. One field table lists every column with its member, type
 * and the value a Null stands for; the record constructor, fillNullValues and the loader all walk
 * it. The 型番 list pairs each code with its editor, its report layout and the columns that editor
 * may save. slotOf finds or appends a code's slot. Read and Load copy the stored row into it, Save
 * checks and writes a row and then rereads it, and Current印刷フォーム serves the slot 印刷フォームSlot names.
 */
#include "app/printing/PrintForm.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"

#include <QHash>

// 顧客番号印刷 has no member, so HasMember skips it. Every other field starts Empty, which marks a slot
// never loaded.
印刷フォームRec::印刷フォームRec() {
    for (const auto& c : 印刷フォームColumns())
        if (HasMember(c.member)) SetFieldValue(*this, c.member, Value::empty());
}

// C stringizes the member's name into the column name, so each member must be named exactly as its
// column. The last argument is what a Null column is cached as; for instance, the price, quantity
// and amount switches read Null as true.
const FieldTable<印刷フォームRec>& 印刷フォームColumns() {
    // Column, its kind, what Null reads as.
#define C(n, type, null) {u## #n, &印刷フォームRec::n, u## #n, nullptr, ColumnType::type, null}
    static const Field<印刷フォームRec> columns[] = {
    C(型番, Text, Value(u"")),
    C(タイトル1, Text, Value(u"")),
    C(タイトル2, Text, Value(u"")),
    C(タイトル3, Text, Value(u"")),
    C(タイトル1色, Long, Value(0)),
    C(タイトル2色, Long, Value(0)),
    C(タイトル3色, Long, Value(0)),
    C(LM, Short, Value(0)),
    C(TM, Short, Value(0)),
    C(T1, Short, Value(0)),
    C(T2, Short, Value(0)),
    C(T3, Short, Value(0)),
    C(TM1, Short, Value(0)),
    C(TM2, Short, Value(0)),
    C(TM3, Short, Value(0)),
    C(自社情報印刷, Bit, Value(true)),
    C(自社名, Text, Value(u"")),
    C(自社名フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(自社名サイズ, Double, Value(11.0)),
    C(自社名太字, Bit, Value(false)),
    C(自社名TM, Short, Value(0)),
    C(自社名LM, Short, Value(0)),
    C(自社名H, Short, Value(0)),
    C(自社名W, Short, Value(0)),
    C(自社名色, Long, Value(0)),
    C(自社名2, Text, Value(u"")),
    C(自社名2フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(自社名2サイズ, Double, Value(12.0)),
    C(自社名2TM, Short, Value(0)),
    C(自社名2LM, Short, Value(0)),
    C(自社名2H, Short, Value(0)),
    C(自社名2W, Short, Value(0)),
    C(自社名2色, Long, Value(0)),
    C(自社情報, Memo, Value(u"")),
    C(自社情報フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(自社情報サイズ, Double, Value(11.0)),
    C(自社情報TM, Short, Value(0)),
    C(自社情報LM, Short, Value(0)),
    C(自社情報H, Short, Value(0)),
    C(自社情報W, Short, Value(0)),
    C(自社情報色, Long, Value(0)),
    C(顧客名フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(顧客名サイズ, Double, Value(16.0)),
    C(顧客名太字, Bit, Value(false)),
    C(顧客名TM, Short, Value(0)),
    C(顧客名LM, Short, Value(0)),
    C(顧客名H, Short, Value(0)),
    C(顧客名W, Short, Value(0)),
    C(顧客名色, Long, Value(0)),
    C(顧客情報フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(顧客情報サイズ, Double, Value(11.0)),
    C(顧客情報TM, Short, Value(0)),
    C(顧客情報LM, Short, Value(0)),
    C(顧客情報H, Short, Value(0)),
    C(顧客情報W, Short, Value(0)),
    C(顧客情報色, Long, Value(0)),
    C(顧客電話番号印刷, Bit, Value(false)),
    C(顧客FAX番号印刷, Bit, Value(false)),
    // Stored by two editors, read by nothing: not cached.
    {u"顧客番号印刷", static_cast<Value 印刷フォームRec::*>(nullptr), u"顧客番号印刷", nullptr, ColumnType::Bit},
    C(領収書自社名フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(領収書自社名サイズ, Double, Value(14.0)),
    C(領収書自社情報フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(領収書自社情報サイズ, Double, Value(11.0)),
    C(領収書顧客名フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(領収書顧客名サイズ, Double, Value(14.0)),
    C(領収書金額フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(領収書金額サイズ, Double, Value(20.0)),
    C(領収書番号印刷, Bit, Value(false)),
    C(ロゴ使用, Bit, Value(false)),
    C(ロゴパス, Text, Value(u"")),
    C(ロゴ位置X, Short, Value(0)),
    C(ロゴ位置Y, Short, Value(0)),
    C(ロゴH, Short, Value(0)),
    C(ロゴW, Short, Value(0)),
    C(ロゴズーム, Bit, Value(false)),
    C(日付フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(日付色, Long, Value(0)),
    C(品名1フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(品名2フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(品名3フォント, Text, Value(u"ＭＳ Ｐ明朝")),
    C(品名1色, Long, Value(0)),
    C(品名2色, Long, Value(0)),
    C(品名3色, Long, Value(0)),
    C(単価1印刷, Bit, Value(true)),
    C(数量1印刷, Bit, Value(true)),
    C(金額1印刷, Bit, Value(true)),
    C(単価2印刷, Bit, Value(true)),
    C(数量2印刷, Bit, Value(true)),
    C(金額2印刷, Bit, Value(true)),
    C(単価3印刷, Bit, Value(true)),
    C(数量3印刷, Bit, Value(true)),
    C(金額3印刷, Bit, Value(true)),
    C(数量計印刷, Bit, Value(true)),
    C(印鑑タイトル1, Text, Value(u"")),
    C(印鑑タイトル2, Text, Value(u"")),
    C(印鑑タイトル3, Text, Value(u"")),
    C(印鑑タイトル4, Text, Value(u"")),
    C(白紙罫線色, Long, Value(0)),
    };
#undef C
    static const FieldTable<印刷フォームRec> table{columns};
    return table;
}

namespace {

// The customer and company font settings, owned by every layout code except the four ledger ones.
QStringList fontSet() {
    return {u"顧客名フォント"_qs, u"顧客名サイズ"_qs, u"顧客名太字"_qs, u"顧客情報フォント"_qs, u"顧客情報サイズ"_qs,
            u"自社名フォント"_qs, u"自社名サイズ"_qs, u"自社名太字"_qs, u"自社情報印刷"_qs, u"自社情報フォント"_qs,
            u"自社情報サイズ"_qs};
}

QStringList freeHeader() {
    QStringList c = {u"顧客名TM"_qs, u"顧客名LM"_qs, u"顧客名色"_qs, u"顧客情報TM"_qs, u"顧客情報LM"_qs, u"顧客情報色"_qs,
                     u"顧客電話番号印刷"_qs, u"顧客FAX番号印刷"_qs};
    for (const QString& block : {u"自社名"_qs, u"自社名2"_qs, u"自社情報"_qs}) {
        c << block;
        // fontSet already lists the fonts and sizes of 自社名 and 自社情報, so only 自社名2 adds its own
        // here. Each block also contributes its text column and its TM, LM, H, W and 色.
        if (block == u"自社名2") c << block + u"フォント"_qs << block + u"サイズ"_qs;
        for (const char16_t* s : {u"TM", u"LM", u"H", u"W", u"色"}) c << block + QString::fromUtf16(s);
    }
    c << u"ロゴ使用"_qs << u"ロゴパス"_qs << u"ロゴ位置X"_qs << u"ロゴ位置Y"_qs << u"ロゴH"_qs << u"ロゴW"_qs << u"ロゴズーム"_qs;
    return c;
}

// Example: part 2 gives 品名2フォント, 品名2色, 単価2印刷, 数量2印刷 and 金額2印刷.
QStringList lineItems(int part) {
    const QString n = QString::number(part);
    return {u"品名"_qs + n + u"フォント"_qs, u"品名"_qs + n + u"色"_qs, u"単価"_qs + n + u"印刷"_qs, u"数量"_qs + n + u"印刷"_qs,
            u"金額"_qs + n + u"印刷"_qs};
}

// Four receipt blocks with a font and a size each, so eight names.
QStringList receiptFonts() {
    QStringList c;
    for (const char16_t* b : {u"領収書自社名", u"領収書自社情報", u"領収書顧客名", u"領収書金額"})
        c << QString::fromUtf16(b) + u"フォント"_qs << QString::fromUtf16(b) + u"サイズ"_qs;
    return c;
}

// Inclusive at both ends: seq("TM", 1, 3) gives TM1, TM2, TM3, and seq("タイトル", 1, 2, "色") gives
// タイトル1色 and タイトル2色. A from above to gives none.
QStringList seq(const QString& stem, int from, int to, const QString& tail = {}) {
    QStringList c;
    for (int i = from; i <= to; ++i) c << stem + QString::number(i) + tail;
    return c;
}

}  // namespace

const std::vector<印刷フォーム型番Desc>& 印刷フォーム型番List() {
    static const std::vector<印刷フォーム型番Desc> list = [] {
        const QStringList titles3 = seq(u"タイトル"_qs, 1, 3) + seq(u"タイトル"_qs, 1, 3, u"色"_qs);
        const QStringList titles2 = seq(u"タイトル"_qs, 1, 2) + seq(u"タイトル"_qs, 1, 2, u"色"_qs);
        const QStringList page = {u"LM"_qs, u"TM"_qs};
        const QStringList plain = QStringList{u"タイトル1"_qs} + page + QStringList{u"T1"_qs} + fontSet();
        const QStringList date = {u"日付フォント"_qs, u"日付色"_qs};
        std::vector<印刷フォーム型番Desc> l;
        // Only N410 and N430 list 顧客番号印刷, the column that is stored but not cached. N410 alone
        // owns three title lines, T1 to T3, and three line-item parts.
        l.push_back({u"N410"_qs, u"SetPrnN410"_qs, u"rpt売上伝票"_qs,
                     titles3 + page + seq(u"T"_qs, 1, 3) + seq(u"TM"_qs, 1, 3) + fontSet() + freeHeader() + date +
                         lineItems(1) + lineItems(2) + lineItems(3) + QStringList{u"顧客番号印刷"_qs}});
        l.push_back({u"N420"_qs, u"SetPrnN420"_qs, u"rptN420"_qs,
                     QStringList{u"タイトル1"_qs, u"タイトル2"_qs} + page + seq(u"T"_qs, 1, 2) + seq(u"TM"_qs, 1, 3) +
                         fontSet() + receiptFonts()});
        const QStringList twoPart = titles2 + page + seq(u"T"_qs, 1, 2) + seq(u"TM"_qs, 1, 2) + fontSet() + freeHeader() + date +
                                    lineItems(1) + lineItems(2);
        l.push_back({u"N430"_qs, u"SetPrnN430"_qs, u"rptN430"_qs, twoPart + QStringList{u"顧客番号印刷"_qs}});
        l.push_back({u"N440"_qs, u"SetPrnN440"_qs, u"rptN440"_qs, plain});
        l.push_back({u"N450"_qs, u"SetPrnN450"_qs, u"rptN450"_qs,
                     QStringList{u"タイトル1"_qs, u"タイトル2"_qs} + page + seq(u"T"_qs, 1, 2) + seq(u"TM"_qs, 1, 2) +
                         fontSet()});
        l.push_back({u"NA4"_qs, u"SetPrnNA4"_qs, u"rpt納品書A401"_qs, plain + QStringList{u"白紙罫線色"_qs}});
        l.push_back({u"B610"_qs, u"SetPrnB610"_qs, u"rpt請求明細610"_qs, page + fontSet() + QStringList{u"数量計印刷"_qs}});
        l.push_back({u"B620"_qs, u"SetPrnB620"_qs, u"rpt請求明細620"_qs, plain + QStringList{u"数量計印刷"_qs}});
        l.push_back({u"B630"_qs, u"SetPrnB630"_qs, u"rptB630"_qs, plain + QStringList{u"数量計印刷"_qs}});
        l.push_back({u"B640"_qs, u"SetPrnB640"_qs, u"rptB640"_qs, plain + QStringList{u"数量計印刷"_qs}});
        l.push_back({u"B640B"_qs, u"SetPrnB640B"_qs, u"rptB640B"_qs, twoPart});
        l.push_back({u"B650"_qs, u"SetPrnB650"_qs, u"rptB650"_qs,
                     plain + QStringList{u"数量計印刷"_qs} + receiptFonts() + QStringList{u"領収書番号印刷"_qs}});
        l.push_back({u"B810"_qs, u"SetPrnB810"_qs, u"rpt合計請求書B810"_qs, page + seq(u"TM"_qs, 1, 3) + fontSet()});
        l.push_back({u"BA4"_qs, u"SetPrnBA4"_qs, u"rpt請求書"_qs, plain + QStringList{u"白紙罫線色"_qs}});
        l.push_back({u"Q310"_qs, u"SetPrnQ310"_qs, u"rpt見積書310"_qs, plain + seq(u"印鑑タイトル"_qs, 1, 4)});
        l.push_back({u"QA4"_qs, u"SetPrnQA4"_qs, u"Rpt見積書A401"_qs, plain + QStringList{u"白紙罫線色"_qs}});
        const QStringList ledger = QStringList{u"タイトル1"_qs} + page;
        l.push_back({u"LG910U"_qs, u"SetPrnLG910U"_qs, u"rpt顧客LG910"_qs, ledger});
        l.push_back({u"LG920U"_qs, u"SetPrnLG920U"_qs, u"rpt顧客LG920"_qs, ledger});
        l.push_back({u"LG910S"_qs, u"SetPrnLG910S"_qs, u"rpt仕入元帳"_qs, ledger});
        l.push_back({u"LG920S"_qs, u"SetPrnLG920S"_qs, u"rpt仕入元帳LG920"_qs, ledger});
        return l;
    }();
    return list;
}

// Linear search by exact code; an unknown code gives nullptr, which Save turns into a DbError.
const 印刷フォーム型番Desc* Find印刷フォーム型番(const QString& 型番) {
    for (const auto& s : 印刷フォーム型番List())
        if (s.型番 == 型番) return &s;
    return nullptr;
}

namespace {

// Sets each cached field to the value its Null column reads as, so a code without a row prints
// with these defaults.
void fillNullValues(印刷フォームRec& rec) {
    for (const auto& c : 印刷フォームColumns())
        if (HasMember(c.member)) SetFieldValue(rec, c.member, c.nullReadsAs);
}

}  // namespace

namespace {

// The 型番's slot; a new 型番 takes the next one.
int slotOf(const QString& 型番) {
    // Starts at 1, past slot 0. Example on a fresh cache: B610 takes slot 1, N410 takes slot 2,
    // and B610 again finds 1. A new slot gets the Null defaults and its code before any read, so a
    // failed read still leaves a usable slot.
    for (int j = 1; j < int(印刷フォームCache.size()); ++j)
        if (印刷フォームCache[size_t(j)].型番.toString() == 型番) return j;
    // Every layout code gets a slot of its own: a fixed number of slots
    // would leave the last code printing an empty row.
    印刷フォームCache.emplace_back();
    fillNullValues(印刷フォームCache.back());
    印刷フォームCache.back().型番 = 型番;
    return int(印刷フォームCache.size()) - 1;
}

// No row: a new slot keeps the values of an empty row (a fresh data file
// still prints prices and amounts), a slot loaded before keeps the row as it
// was last read. A column not yet added by the schema upgrade keeps its value.
void readInto(印刷フォームRec& rec, const QString& 型番) {
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 印刷フォーム where 型番 = ?"_qs, {Value(型番)});
    // Only the first matching row is read; with no row the slot is not touched.
    if (!rs.eof()) 印刷フォームColumns().readRow(rs, rec);
}

}  // namespace

int Read印刷フォーム(const QString& 型番) {
    // slotOf runs outside the try, so the slot exists even when the read fails, and the caller
    // always gets a number it can store in 印刷フォームSlot.
    const int slot = slotOf(型番);
    try {
        readInto(印刷フォームCache[size_t(slot)], 型番);
    } catch (const DbError&) {
        // The loader never stops a print job: the slot keeps what it holds.
    }
    return slot;
}

int Load印刷フォーム(const QString& 型番) {
    // The slot is taken before the read. After a throw, a new code keeps its slot with the Null
    // defaults, and a later call reuses that slot.
    const int slot = slotOf(型番);
    readInto(印刷フォームCache[size_t(slot)], 型番);
    return slot;
}

void Save印刷フォーム(const QString& 型番, const std::vector<std::pair<QString, Value>>& values) {
    // Every check runs before the transaction opens, so a refused save writes nothing at all.
    const 印刷フォーム型番Desc* def = Find印刷フォーム型番(型番);
    if (!def) throw DbError(u"型番 %1 はありません"_qs.arg(型番));
    for (const auto& [column, value] : values)
        if (!def->columns.contains(column))
            throw DbError(u"列 %1 は %2 の設定ではありません"_qs.arg(column, 型番));
    {
        Transaction t(DataEnv.Ws);
        Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 印刷フォーム where 型番 = ?"_qs, {Value(型番)});
        rs.editFirstOrAddNew();
        // 型番 is written on an edited row as well as on a new one.
        rs.set(u"型番"_qs, 型番);
        for (const auto& [column, value] : values) rs.set(column, value);
        rs.update();
        t.commit();
    }
    // Read印刷フォーム, not Load: the save has already committed, so a failed reload does not throw, and
    // the cache keeps its previous values for that code.
    Read印刷フォーム(型番);
}

const 印刷フォームRec& Current印刷フォーム() {
    const qint64 slot = 印刷フォームSlot.toInt();
    // A slot number below 1 or past the end of the cache falls back to slot 0, whose fields are
    // Empty. With three slots, slot 5 reads slot 0.
    if (slot < 1 || slot >= qint64(印刷フォームCache.size())) return 印刷フォームCache[0];
    return 印刷フォームCache[size_t(slot)];
}

namespace {
// Returns the cache to the single empty slot 0 and clears the current slot. Slot numbers handed
// out before mean nothing afterwards, and a reference from Current印刷フォーム does not outlive the
// reset, since assign destroys the old records.
const SharedStateReset layoutCacheReset([] {
    印刷フォームCache.assign(1, 印刷フォームRec());
    印刷フォームSlot = Value::empty();
});
}  // namespace
