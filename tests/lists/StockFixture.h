/*
 * Extends AppFixture with static helpers that run SQL on DataEnv's data file (exec, scalar) and
 * work file (work, wscalar). Further helpers read the names the stock list wrote and insert
 * products with chosen stock figures. Tests insert products, run the code under test, then inspect
 * either file.
 */
#pragma once
// The started program with helpers for the stock list's products.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

#include <ostream>

class StockTest : public AppFixture {
protected:
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static void work(const QString& sql, const Params& params = {}) { DataEnv.WorkDB.execute(sql, params); }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
    static Value wscalar(const QString& sql, const Params& params = {}) { return DataEnv.WorkDB.scalar(sql, params); }
    static QStringList listed() {
        QStringList out;
        // Reading in rowid order returns the names in the order they were inserted into w在庫一覧.
        for (Cursor c = DataEnv.WorkDB.openCursor(QStringLiteral("select 名称 from w在庫一覧 order by rowid")); !c.eof();
             c.moveNext())
            out << c.value(0).toString();
        return out;
    }
    // A product with its stock figures; Null where a Value is left empty.
    static void product(const QString& name, const Value& 在庫数, const Value& 適正在庫数 = Value(),
                        const Value& 在庫金額 = Value(), const Value& 在庫管理 = true, const QString& kind = QString(),
                        const QString& kana = QString()) {
        // The three prices are fixed at 100, 80 and 70. An empty kind or kana is stored as Null
        // rather than as empty text.
        exec(QStringLiteral("insert into 商品マスタ (名称, 在庫数, 適正在庫数, 在庫金額, 在庫管理, 商品区分, ふりがな, 単価, 仕入単価, 在庫単価) "
                            "values (?, ?, ?, ?, ?, ?, ?, 100, 80, 70)"),
             {name, 在庫数, 適正在庫数, 在庫金額, 在庫管理, kind.isEmpty() ? Value() : Value(kind),
              kana.isEmpty() ? Value() : Value(kana)});
    }
};

#include "support/QtPrinters.h"
