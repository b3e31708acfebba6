#pragma once
// A list screen's reading of a period into its grid, beside the stepped
// select of the same ledger rows in raw SQLite on the same data file.
#include "app/base/DataEnv.h"
#include "app/lists/LedgerListScreen.h"
#include "bench/support/Reference.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"

#include <QDate>
#include <memory>

// `read` is the screen's own reading (the list table filled, the grid bound
// to it); `select` the ledger statement over the period's two bounds
// ("yyyy-MM-dd 00:00:00" and "… 23:59:59"). Counts the rows listed.
template <class Screen>
void ListIntoGrid(benchmark::State& state, void (Screen::*read)(), QDate from, QDate to, const QString& select) {
    auto screen = std::make_unique<Screen>();
    screen->FormInit();
    screen->txt開始->SetValue(Value(Date(from)));
    screen->txt終了->SetValue(Value(Date(to)));
    RawSqlite raw(DataEnv.DataDB.filePath());
    sqlite3_stmt* s = raw.prepare(select);
    const QByteArray a = from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    const QByteArray b = to.toString(QStringLiteral("yyyy-MM-dd 23:59:59")).toUtf8();
    sqlite3_bind_text(s, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    int rows = 0;
    MeasureBeside(state, [&] { (screen.get()->*read)(); }, [&] { rows = RawSqlite::readAll(s); });
    sqlite3_finalize(s);
    state.counters["rows"] = double(screen->Grid明細->RowCount());
    state.counters["raw_rows"] = rows;
}
