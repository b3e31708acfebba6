/*
 * Writes one row into 仕入元帳 per ledger() call, one Row field per column; an empty tax text goes in
 * as a default Value rather than as text.
 */
#pragma once
// Supplier-ledger rows for the purchase list's core and screen tests.
#include "app/base/DataEnv.h"

struct PurchaseRows {
    struct Row {
        const char* when;  // "yyyy-MM-dd HH:mm:ss"
        Value no;
        int kind;
        int line;
        QString name;
        QString product;
        // inner fills 内税額 and paid fills 出金額; tests set Row by position, so reordering these
        // fields changes their meaning.
        Value qty = {}, price = {}, amount = {}, inner = {}, paid = {};
        QString tax = {};
        Value balance = {};
        bool memo = false;
    };
    // Binds the fourteen placeholders in the order of the column list.
    static void ledger(const Row& r) {
        DataEnv.DataDB.execute(
            QStringLiteral("insert into 仕入元帳 (日付, 伝票番号, 伝票区分, 行番号, 仕入先名, 商品名, 数量, 単価, 金額, 内税額, "
                           "出金額, 税区分, 残高, メモ) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(r.when), r.no, r.kind, r.line, r.name, r.product, r.qty, r.price, r.amount, r.inner,
             r.paid, r.tax.isEmpty() ? Value() : Value(r.tax), r.balance, r.memo});
    }
};
