/*
 * Keeps one code kind as 99 fixed slots "01".."99". blankList fills wコードマスタ with 99 unmarked free
 * slots. A read lays the kind's stored names over them. A save or delete replaces every row of the
 * kind in コードマスタ with 99 rows built from the work list. Each public function runs in one
 * transaction on DataEnv.Ws.
 */
#include "app/masters/CodeTable.h"

#include "app/base/DataEnv.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kSlots = 99;

// Two digits with a leading zero: slot(7) gives "07", slot(42) gives "42".
QString slot(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void blankList() {
    const Database work = DataEnv.WorkDB;
    work.execute(u"delete from wコードマスタ"_s);
    for (int n = 1; n <= kSlots; ++n)
        work.execute(u"insert into wコードマスタ (チェック, code) values (?, ?)"_s, {false, slot(n)});
}

// The kind's 99 rows in コードマスタ, from the names given in slot order.
void writeKind(const QString& kind, const QStringList& names) {
    const Database data = DataEnv.DataDB;
    // All of the kind's rows go before the 99 are inserted, so codes outside "01".."99" under this
    // kind are removed by any write.
    data.execute(u"delete from コードマスタ where kcode = ?"_s, {kind});
    for (int n = 1; n <= kSlots; ++n) {
        // Slots past the end of names become free. Names beyond the 99th are not written.
        const QString name = n <= names.size() ? names.at(n - 1) : QString();
        data.execute(u"insert into コードマスタ (kcode, code, sname) values (?, ?, ?)"_s,
                     {kind, slot(n), name.isEmpty() ? Value() : Value(name)});
    }
}

// Example: slots 01 "a", 02 "b" (marked), 03 "c". With skipMarked the result is "a", "c", which
// writeKind stores as 01 "a", 02 "c" and 03..99 free.
QStringList workNames(bool skipMarked) {
    QStringList names;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select チェック, sname from wコードマスタ order by code, rowid"_s);
         !c.eof(); c.moveNext()) {
        if (skipMarked && c.value(0).toBool()) continue;
        // A Null name becomes an empty string, which writeKind stores as Null.
        names << (c.value(1).isNull() ? QString() : c.value(1).toString());
    }
    return names;
}

}  // namespace

void Clearコード明細() {
    Transaction t(DataEnv.Ws);
    blankList();
    t.commit();
}

int Readコードマスタ(const QString& kind) {
    Transaction t(DataEnv.Ws);
    blankList();
    int found = 0;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select code, sname from コードマスタ where kcode = ? order by code"_s,
                                              {kind});
         !c.eof(); c.moveNext()) {
        ++found;
        const Value name = c.value(1);
        // Updates by code, so a stored code without a matching slot changes nothing but still
        // counts in found. An empty text name is shown as a free slot.
        DataEnv.WorkDB.execute(u"update wコードマスタ set sname = ? where code = ?"_s,
                               {name.isText() && name.toString().isEmpty() ? Value() : name, c.value(0)});
    }
    t.commit();
    return found;
}

void Entryコードマスタ(const QString& kind) {
    Transaction t(DataEnv.Ws);
    writeKind(kind, workNames(false));
    t.commit();
}

void Deleteコードマスタ(const QString& kind) {
    Transaction t(DataEnv.Ws);
    writeKind(kind, workNames(true));
    // The work list is rebuilt from the rows just written, unmarked, so the grid shows the
    // closed-up numbering.
    DataEnv.WorkDB.execute(u"delete from wコードマスタ"_s);
    DataEnv.WorkDB.execute(u"insert into wコードマスタ (チェック, code, sname) "
                           u"select 0, code, sname from main.コードマスタ where kcode = ? order by code"_s,
                           {kind});
    t.commit();
}
