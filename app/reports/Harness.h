#pragma once
// The report harness: runs one registered layout on a fixture, as a print
// routine does, and prints its page lists, writes its PDF, previews it or
// prints it.
//
//   report-harness <layout> <fixture.json> [--pdf <file>] [--expect <file>] [--dump] [--today]
//                  [--preview] [--print] [--pictures <example.jpg> <blank.jpg>]
//
// --pictures draws page 1 of the first sheet, with the row's offsets set to
// 0, as the stationery catalogue shows it: the page as printed, and each
// item's place as a grey box (JPEG files, about 800 pixels on the long side).
// --pdf writes one PDF of the whole job; --print sends the job to a printer
// through the print dialog, shown before the first sheet only. --expect
// checks the page lists against a file of expected item lines, written as
// --dump writes them under "sheet n" and "page n" lines (the positions a
// layout's twip table gives): every line must be on its page, else the
// harness lists the misses and fails.
//
// A fixture is a JSON object:
//   "data": [SQL, ...]      run on a fresh data file (the company row exists)
//   "work": [SQL, ...]      run on a fresh work file
//   "handover": {"伝票印刷データ" | "請求書印刷データ" | "一覧印刷データ": {field: value}},
//               "PrintPageNo" and "印刷明細行数" as plain members
//   "型番": "N410"          loaded into 印刷フォームSlot
//   "today": "2005-03-31"   the clock during the run, unless --today asks for the real one
//   "sheets": [{"work": [SQL, ...], "handover": {...}, "型番": "B640B"}, ...]
//                           a job of several sheets: one layout instance runs
//                           once per sheet, after the sheet's work SQL, its
//                           hand-over values and a fresh read of the layout
//                           row; each sheet's pages number from 1
//   "document", "number"    name the PDF file a printer-less --print offers
// Values are JSON strings, numbers or booleans; null is Null (an empty text,
// 0 or no date in a typed hand-over field).

#include <QStringList>
#include <QTextStream>
#include <vector>

namespace report { struct Page; }

// Returns the process exit code: 0 done, 1 the layout failed, 2 bad usage or
// fixture. sheetsOut, when given, receives each sheet's pages.
int RunReportHarness(const QStringList& args, QTextStream& out, QTextStream& err,
                     std::vector<std::vector<report::Page>>* sheetsOut = nullptr);

// One page list as text: each item with kind, control, twip rectangle, font and text.
void DumpPage(const report::Page& page, QTextStream& out);
