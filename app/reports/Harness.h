#pragma once
// The report harness: runs one registered layout on a fixture and prints its
// page lists, writes its PDF or previews it.
//
//   report-harness <layout> <fixture.json> [--pdf <file>] [--dump] [--today] [--preview]
//
// A fixture is a JSON object:
//   "data": [SQL, ...]      run on a fresh data file (the company row exists)
//   "work": [SQL, ...]      run on a fresh work file
//   "handover": {"伝票印刷データ" | "請求書印刷データ" | "一覧印刷データ": {field: value}},
//               "PrintPageNo" and "印刷明細行数" as plain members
//   "型番": "N410"          loaded into 印刷フォームSlot
//   "today": "2005-03-31"   the clock during the run, unless --today asks for the real one
// Values are JSON strings, numbers or booleans; null is Null.

#include <QStringList>
#include <QTextStream>

// Returns the process exit code: 0 done, 1 the layout failed, 2 bad usage or fixture.
int RunReportHarness(const QStringList& args, QTextStream& out, QTextStream& err);

namespace report { struct Page; }
// One page list as text: each item with kind, control, twip rectangle, font and text.
void DumpPage(const report::Page& page, QTextStream& out);
