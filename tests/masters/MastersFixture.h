/*
 * Gives master-table tests a started application with shortcuts to DataEnv's two databases. exec,
 * scalar, addProduct and addCustomer use DataDB, while work and wscalar use WorkDB, which holds
 * the list tables. column returns the first field of each row a cursor yields and writes Null as
 * the text <null>, so a Null can be told apart from an empty string.
 */
#pragma once
// The started program with helpers for the master tables and the lists.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

#include <ostream>

class MastersTest : public AppFixture {
protected:
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static void work(const QString& sql, const Params& params = {}) { DataEnv.WorkDB.execute(sql, params); }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
    static Value wscalar(const QString& sql, const Params& params = {}) { return DataEnv.WorkDB.scalar(sql, params); }
    // One column of a table, in row order.
    static QStringList column(const Database& db, const QString& sql) {
        QStringList out;
        for (Cursor c = db.openCursor(sql); !c.eof(); c.moveNext())
            out << (c.value(0).isNull() ? QStringLiteral("<null>") : c.value(0).toString());
        return out;
    }
    // An empty kind is stored as Null. 単価 is always 100, and 在庫数 defaults to 0.
    static void addProduct(const QString& name, const QString& kind = QString(), double stock = 0) {
        exec(QStringLiteral("insert into 商品マスタ (名称, 商品区分, 在庫数, 単価) values (?, ?, ?, 100)"),
             {name, kind.isEmpty() ? Value() : Value(kind), stock});
    }
    static void addCustomer(const QString& name, const Value& registered = Value(), const QString& kind = QString(),
                            const QString& kana = QString()) {
        // Every customer added here gets the 敬称 ' 様 ' with its spaces and the 郵便番号 1234567. An
        // empty kind or kana is stored as Null.
        exec(QStringLiteral("insert into 顧客マスタ (名称, 登録日, 顧客区分, ふりがな, 敬称, 郵便番号) values (?, ?, ?, ?, ' 様 ', '1234567')"),
             {name, registered, kind.isEmpty() ? Value() : Value(kind), kana.isEmpty() ? Value() : Value(kana)});
    }
};

#include "support/QtPrinters.h"
