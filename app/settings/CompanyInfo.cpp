/*
 * Reads and writes the nine company columns of 自社情報 through one field table that ties each struct
 * member to its column and screen box. It also rebuilds the table as a single default row. Reads
 * and writes use the first row in rowid order. The writes run in a Transaction that commits only
 * after the update. The reset copies the four number counters out before deleting every row, then
 * adds a row with fixed defaults, the listed switches on and the counters put back.
 */
#include "app/settings/CompanyInfo.h"

#include "app/base/DataEnv.h"



namespace {

// The rowid order makes "the first row" the same row for reading, writing and the reset's
// counters.
const QString kSelect = QStringLiteral("select * from 自社情報 order by rowid");

using F = 自社情報Fields;
// Each entry ends with the box name that JisyaInfo finds its TextBox by, so it must match that
// box's name.
const Field<F> kFields[] = {
    {u"自社名", &F::自社名, u"自社名", u"txt自社名"},
    {u"自社名2", &F::自社名2, u"自社名2", u"txt自社名2"},
    {u"郵便番号", &F::郵便番号, u"郵便番号", u"txt郵便番号"},
    {u"住所1", &F::住所1, u"住所1", u"txt住所1"},
    {u"電話番号", &F::電話番号, u"電話番号", u"txt電話番号"},
    {u"fax", &F::fax, u"fax", u"txtFAX"},
    {u"取引銀行1", &F::取引銀行1, u"取引銀行1", u"txt取引銀行1"},
    {u"取引銀行2", &F::取引銀行2, u"取引銀行2", u"txt取引銀行2"},
    {u"取引銀行3", &F::取引銀行3, u"取引銀行3", u"txt取引銀行3"},
};

const char16_t* const kCounters[] = {u"売上伝票番号MAX", u"見積書番号MAX", u"仕入伝票番号MAX", u"領収書番号Max"};

// Switches a reset turns on: the automatic registrations and the company
// items printed on slips and invoices.
const char16_t* const kResetSwitches[] = {
    u"顧客登録", u"商品登録", u"単位登録", u"担当登録", u"敬称登録",
    u"請求書FAX", u"請求書顧客名", u"請求書取引銀行1", u"請求書取引銀行2", u"請求書取引銀行3",
    u"請求書住所1", u"請求書電話番号", u"請求書郵便番号",
    u"売伝FAX", u"売伝顧客名", u"売伝取引銀行1", u"売伝取引銀行2", u"売伝取引銀行3",
    u"売伝住所1", u"売伝電話番号", u"売伝郵便番号", u"単価数量ゼロ表示", u"請求書名称2", u"売伝名称2",
};

}  // namespace

const FieldTable<自社情報Fields>& 自社情報FieldTable() {
    // Built on the first call and shared by every later one.
    static const FieldTable<自社情報Fields> table{kFields};
    return table;
}

std::optional<自社情報Fields> Read自社情報Fields() {
    Recordset rs = DataEnv.DataDB.openRecordset(kSelect);
    if (rs.eof()) return std::nullopt;
    rs.moveFirst();
    自社情報Fields f;
    自社情報FieldTable().readRow(rs, f);
    return f;
}

void Write自社情報Fields(const 自社情報Fields& f) {
    Transaction tx(DataEnv.Ws);
    Recordset rs = DataEnv.DataDB.openRecordset(kSelect);
    // Edits the first row, or adds one when the table is empty.
    rs.editFirstOrAddNew();
    自社情報FieldTable().writeRow(rs, f);
    rs.update();
    tx.commit();
}

void Reset自社情報() {
    Transaction tx(DataEnv.Ws);
    std::vector<Value> counters;
    {
        Recordset old = DataEnv.DataDB.openRecordset(kSelect);
        // With no old row, every counter is Null and is left unset below.
        if (!old.eof()) old.moveFirst();
        for (const auto* c : kCounters)
            counters.push_back(old.eof() ? Value() : old.value(QString::fromUtf16(c)));
    }
    // Every row goes, so the counters had to be copied out in the block above first.
    DataEnv.DataDB.execute(QStringLiteral("delete from 自社情報"));
    Recordset rs = DataEnv.DataDB.openRecordset(kSelect);
    rs.addNew();
    rs.set(QStringLiteral("年号"), QStringLiteral("西暦"));
    // The half-width code that the stationery settings and printing know.
    rs.set(QStringLiteral("売上伝票用紙"), QStringLiteral("A4白紙"));
    rs.set(QStringLiteral("請求書用紙"), QStringLiteral("A4白紙"));
    rs.set(QStringLiteral("税区分"), QStringLiteral("外税"));
    rs.set(QStringLiteral("税端数"), QStringLiteral("切り捨て"));
    rs.set(QStringLiteral("税処理"), QStringLiteral("伝票"));
    for (const auto* s : kResetSwitches) rs.set(QString::fromUtf16(s), true);
    for (size_t i = 0; i < std::size(kCounters); ++i)
        if (!counters[i].isNull()) rs.set(QString::fromUtf16(kCounters[i]), counters[i]);
    rs.update();
    tx.commit();
}

// Matches the column name without regard to case, so "FAX" finds "fax". A name with no match gives
// 0.
int 自社情報TextWidth(const QString& column) {
    for (const ColumnInfo& c : DataEnv.DataDB.columns(QStringLiteral("自社情報")))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return TextWidth(c);
    return 0;
}
