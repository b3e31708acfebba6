/*
 * Sets up a maintenance test fixture over ScreenFixture<T>. After the base setup, SetUp seeds the
 * data file with customers, suppliers, products, ledgers, headers, quotations, histories, class
 * codes, slip counters and a print form. Each test then starts from the same rows. cell, count and
 * rows run single-value queries on the data file, and texts returns and clears the message boxes
 * shown so far.
 */
#pragma once
// A started program with a small data file: three customers (B商店 billed to
// A商店), two suppliers, two products, their slips, quotations and
// histories. Every box is answered Yes unless a test says otherwise.
#include "app/base/DataEnv.h"
#include "support/ScreenFixture.h"

// T defaults to QWidget for tests that need no particular screen.
template <class T = QWidget>
class MaintenanceFixture : public ScreenFixture<T> {
protected:
    void SetUp() override {
        ScreenFixture<T>::SetUp();
        // The seed gives: B商店 billed to A商店, A商店 with a balance of 500, two ledger rows billed to
        // A商店 (slips 1 and 2) and one billed to C商店, りんご in both histories, and one 顧客区分 code (03)
        // whose sname is null.
        const char* rows[] = {
            "insert into 顧客マスタ (名称, ふりがな, 印刷名, 顧客区分, 請求先名, 残高) values "
            "('A商店', 'えー', 'A印刷', '小売', 'A商店', 500), ('B商店', 'びー', null, null, 'A商店', 0), "
            "('C商店', 'しー', null, null, 'C商店', 0)",
            "insert into 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 請求先名, 顧客名, 商品名, 商品区分, 残高) values "
            "('2024-04-01 10:00:00', 1, 1, 0, 'A商店', 'A商店', 'りんご', '果物', 100), "
            "('2024-04-02 10:00:00', 2, 1, 0, 'A商店', 'B商店', 'みかん', '果物', 300), "
            "('2024-04-03 10:00:00', 3, 1, 0, 'C商店', 'C商店', 'りんご', '果物', 50)",
            "insert into 顧客元帳ヘッダ (伝票番号, 名称, ふりがな, 印刷名, 請求先名, 顧客区分) values "
            "(1, 'A商店', 'えー', 'A印刷', 'A商店', '小売'), (2, 'B商店', 'びー', null, 'A商店', null)",
            "insert into 見積書ヘッダ (伝票番号, 名称, ふりがな, 印刷名, 請求先名, 顧客区分) values "
            "(1, 'A商店', 'えー', 'A見積', 'A商店', '小売')",
            "insert into 見積書 (伝票番号, 伝票区分, 行番号, 顧客名, 商品名, 商品区分) values (1, 1, 0, 'A商店', 'りんご', '果物')",
            "insert into 商品売上実績 (顧客名, 名称, 商品区分, ふりがな) values ('A商店', 'りんご', '果物', 'りんご'), "
            "('C商店', 'りんご', '果物', 'りんご'), ('C商店', 'なし', '果物', 'なし')",
            "insert into 仕入先マスタ (名称, ふりがな, 仕入先区分) values ('X物産', 'えっくす', '問屋'), ('Y物産', 'わい', null)",
            "insert into 仕入元帳 (日付, 伝票番号, 伝票区分, 行番号, 仕入先名, 商品名, ふりがな, 商品区分) values "
            "('2024-04-01 11:00:00', 1, 3, 0, 'X物産', 'りんご', 'りんご', '果物'), "
            "('2024-04-02 11:00:00', 2, 3, 0, 'Y物産', 'みかん', 'みかん', '果物')",
            "insert into 仕入元帳ヘッダ (伝票番号, 仕入先名, 名称, ふりがな, 仕入先区分) values "
            "(1, 'X物産', 'X物産', 'えっくす', '問屋'), (2, 'Y物産', 'Y物産', 'わい', null)",
            "insert into 商品仕入実績 (仕入先名, 名称, 商品区分) values ('X物産', 'りんご', '果物'), ('Y物産', 'りんご', '果物')",
            "insert into 商品マスタ (名称, ふりがな, 商品区分) values ('りんご', 'りんご', '果物'), ('みかん', 'みかん', '果物')",
            "insert into コードマスタ (kcode, code, sname) values ('顧客区分', '02', '卸'), ('顧客区分', '01', '小売'), "
            "('顧客区分', '03', null), ('仕入先区分', '01', '問屋'), ('商品区分', '01', '果物'), ('商品区分', '02', '野菜')",
            "update 自社情報 set 売上伝票番号MAX = 41, 仕入伝票番号MAX = 17, 見積書番号MAX = 9",
            "insert into 印刷フォーム (型番, タイトル1) values ('N410', '納品書')",
        };
        // The statements run in array order on the data file.
        for (const char* sql : rows) DataEnv.DataDB.execute(QString::fromUtf8(sql));
    }

    static QString cell(const char* sql) { return DataEnv.DataDB.scalar(QString::fromUtf8(sql)).toString(); }
    static int count(const char* sql) { return DataEnv.DataDB.scalar(QString::fromUtf8(sql)).toInt(); }
    // The table name is appended unquoted, so it must be a plain identifier.
    static int rows(const QString& table) {
        return DataEnv.DataDB.scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }
    // The boxes shown since the last call, as their texts.
    QStringList texts() {
        QStringList out;
        for (const auto& b : this->boxes.Shown()) out << b.text;
        // Clearing the record makes each call return only the boxes shown since the previous call.
        this->boxes.Clear();
        return out;
    }
};
