#pragma once
// The sales list without widgets: the customer ledger of one customer (or of
// all) over a period read into w売上一覧 as the list shows it, the header
// figures of the period, and the period rules of the list screens (the
// billing period handed over, the default period, the period buttons).
//
// Names and the product filter are bound parameters; names compare without
// regard to letter case. Dates are days: a period from A to B takes the
// ledger rows with A 00:00:00 <= 日付 <= B 23:59:59. Money sums are exact
// (Currency, four decimals, nothing rounded).
#include "app/core/dates.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct 売上一覧Query {
    QString 顧客名;        // empty: every customer
    bool 納品先 = false;   // match 顧客名 (the delivery customer), else 請求先名
    QDate 開始, 終了;
    QString 品名;          // anywhere in 商品名; * and ? are wildcards, all else literal
    bool 新しい順 = false; // newest date first; a day's slips and lines stay ascending
};

// Empties w売上一覧 (on its own first: a failed read leaves an empty list),
// then fills it from 顧客元帳 in one work-file transaction, by the list's
// row rules. Returns the rows written.
// progress gets 10, 30, 90 and 100. Throws DbError.
int Read売上一覧(const 売上一覧Query& query, const std::function<void(int percent)>& progress = {});

// Both lists show a ledger row thus: the day on the first row of a date and
// time and where the slip label changes, the slip number on the first row of
// each slip (none on money-slip, opening and period rows), products and memo
// lines indented, money paid or received negative, the period tax row's tax,
// the stored balance (0 for none) when one partner is listed, else Null, and
// the kind and line number as stored.
struct MoneySlipSide;
// One list read: the side's ledger rows of the period (one partner when
// 名称 is not empty, matched on nameColumn) copied into the list table by
// one insert … select inside SQLite. Each of `columns` names a further
// column of the list table and the SQL expression over the ledger row's
// columns that fills it; countColumn, when named, numbers the rows from 1.
struct LedgerListRead {
    const MoneySlipSide* side;
    QString table;          // the list table of the work file
    QString 名称, nameColumn;
    QDate 開始, 終了;
    QString 品名;
    bool 新しい順 = false;
    QString where;          // further conditions, each led by " and "
    std::vector<std::pair<QString, QString>> columns;
    QString countColumn;
    bool emptyNumberIsMoney = false;  // a row without a slip number is a money-slip row
};
// Empties the side's list table (on its own first), then fills it in one
// work-file transaction, rows in date order (newest first when asked; a
// day's slips and lines stay ascending). Progress 10, 30, 90 and 100.
// Returns the rows written; throws DbError.
int ReadLedgerList(const LedgerListRead& read, const std::function<void(int percent)>& progress = {});
// A list column's SQL for a quantity or price: Null for 0 unless the
// company shows zeros (単価数量ゼロ表示).
QString ShownUnlessZero(const QString& column);
// A flag column's SQL: 1 or 0 for a stored number, as stored otherwise.
QString FlagOf(const QString& column);
// The header figures of a period, always selected by the bill-to name
// 請求先名 (empty: all customers).
struct 売上一覧Header {
    // Balance brought forward: the stored 残高 before the start plus the
    // first opening row (kind 0) inside the period; only for one customer.
    std::optional<Money> 繰越;
    Money 売上計;    // before tax: a + b + c - e
    Money 税計;      // d, plus e unless 売上内税消費税表示 is "しない"
    Money 売上合計;  // including tax: a + b + c + d
    Money 入金額;    // kinds 21 and 7
    Money 入金値引;  // kind 23
    int 伝票枚数 = 0;  // distinct slip numbers of kinds 1, 5, 6 and 7
    Money 粗利;      // kind 1
    double 数量計 = 0;  // kind 1 without 送料 and 値引き
};
売上一覧Header Calc売上一覧Header(const QString& 請求先名, QDate 開始, QDate 終了);

// The period a hand-over's reference date stands for: its billing period by
// the closing day (0 or 31: the calendar month).
std::optional<締め期間> HandOverPeriod(QDate reference, int 締日);
// The period an empty period box is filled from: the billing period that
// contains today (the calendar month for closing day 0 or 31).
std::optional<締め期間> DefaultPeriod(int 締日, QDate today);
// The period before (step -1) or after (+1) a shown period. A billing period
// of the closing day steps to the billing period next to it; otherwise an
// end on the closing day moves both ends by a month, and anything else
// becomes the calendar month a month from the start.
std::optional<締め期間> StepPeriod(QDate 開始, QDate 終了, int 締日, int step);

// The LIKE pattern of a product filter (escape character '\'): * and ?
// keep their wildcard meaning, every other character matches itself.
QString ProductFilterPattern(const QString& filter);
