#pragma once
// The started program with helpers for customer-ledger rows and for reading
// the sales list's work tables.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

#include <ostream>

// Helpers on the open files, shared by the core and the screen tests.
struct SalesRows {
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static void work(const QString& sql, const Params& params = {}) { DataEnv.WorkDB.execute(sql, params); }
    static Value wscalar(const QString& sql, const Params& params = {}) { return DataEnv.WorkDB.scalar(sql, params); }

    // One ledger row. Unset fields stay Null.
    struct Row {
        QString 日付;  // "yyyy-MM-dd HH:mm:ss"
        Value 伝票番号;
        int 伝票区分 = 1;
        int 行番号 = 1;
        QString 請求先名 = QStringLiteral("甲");
        Value 商品名;
        Value 数量, 単価, 金額, 入金額, 内税額, 粗利, 仕入単価;
        Value 税区分;
        Value 残高;
        Value メモ;
        QString 顧客名;  // empty: the bill-to
    };
    static void ledger(const Row& r) {
        exec(QStringLiteral("insert into 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 請求先名, 顧客名, 商品名, 数量, 単価, 金額, 入金額, "
                            "内税額, 粗利, 仕入単価, 税区分, 残高, メモ, 単位) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '個')"),
             {r.日付, r.伝票番号, r.伝票区分, r.行番号, r.請求先名, r.顧客名.isEmpty() ? r.請求先名 : r.顧客名, r.商品名, r.数量,
              r.単価, r.金額, r.入金額, r.内税額, r.粗利, r.仕入単価, r.税区分, r.残高, r.メモ});
    }
    static void customer(const QString& name, const Value& 締日 = Value(), const QString& kana = QString()) {
        exec(QStringLiteral("insert into 顧客マスタ (名称, 締日, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, 敬称) "
                            "values (?, ?, ?, '1000001', '東京都千代田区1-1', 'ビル2F', '03-1111-2222', '御中')"),
             {name, 締日, kana.isEmpty() ? Value(name) : Value(kana)});
    }
    // A column of a work table in stored order, as display strings.
    static QStringList column(const QString& table, const QString& col) {
        QStringList out;
        for (Cursor c = DataEnv.WorkDB.openCursor(QStringLiteral("select %1 from %2 order by rowid").arg(col, table)); !c.eof();
             c.moveNext()) {
            const Value v = c.value(0);
            out << (v.isNull() ? QStringLiteral("-") : v.kind() == Value::Kind::Date ? v.toDate().toText() : v.toString());
        }
        return out;
    }
};

class SalesListTest : public AppFixture, protected SalesRows {};

#include "support/QtPrinters.h"
