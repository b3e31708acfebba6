/*
 * Builds the data, work and postal files in a temporary folder from the program's own schema, and
 * opens the first two in the fixture's own Workspace. Members are set up in declaration order, so
 * the folder exists before the three paths are taken from it, and the files are created in the
 * constructor before ws opens them. Postal rows go through a separate Workspace opened on the
 * postal file alone, because ws is opened on only the data and work files.
 */
#pragma once
// The three files a lookup is handed, made from the program's own schema in
// a temporary program folder, with helpers to fill the masters.
#include "app/base/Schema.h"
#include "platform/db/Database.h"
#include "support/TempProgramFolder.h"

#include <QString>
#include <ostream>

struct FinderFiles {
    TempProgramFolder folder;
    QString data = folder.file(QStringLiteral("Vkt2Data.mdb"));
    QString work = folder.file(QStringLiteral("Vkt2Work.mdb"));
    QString yubin = folder.file(QStringLiteral("yubin2000.mdb"));
    Workspace ws;  // the test's own connection for filling the files

    FinderFiles() {
        createDatabaseFile(data, SchemaSql(SchemaFile::Data));
        createDatabaseFile(work, SchemaSql(SchemaFile::Work));
        createDatabaseFile(yubin, SchemaSql(SchemaFile::Yubin));
        ws.open(data, work);
    }
    Database db() const { return ws.data(); }

    void customer(const Value& name, const Value& kana, const Value& tel = Value(), const Value& addr = Value()) {
        db().execute(QStringLiteral("insert into 顧客マスタ (名称, ふりがな, 電話番号, 住所1) values (?, ?, ?, ?)"), {name, kana, tel, addr});
    }
    void supplier(const Value& name, const Value& kana, const Value& tel = Value(), const Value& addr = Value()) {
        db().execute(QStringLiteral("insert into 仕入先マスタ (名称, ふりがな, 電話番号, 住所1) values (?, ?, ?, ?)"), {name, kana, tel, addr});
    }
    // salesFree and buyFree default to false rather than null.
    void item(const Value& name, const Value& kana, const Value& category = Value(), const Value& price = Value(),
              const Value& cost = Value(), const Value& unit = Value(), const Value& salesFree = Value(false),
              const Value& buyFree = Value(false)) {
        db().execute(QStringLiteral("insert into 商品マスタ (名称, ふりがな, 商品区分, 単価, 仕入単価, 単位, 売上非課税, 仕入非課税) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {name, kana, category, price, cost, unit, salesFree, buyFree});
    }
    void code(const QString& kcode, const QString& code, const Value& sname) {
        db().execute(QStringLiteral("insert into コードマスタ (kcode, code, sname) values (?, ?, ?)"), {Value(kcode), Value(code), sname});
    }
    void postal(const QString& number, const Value& pref, const Value& city, const Value& town) {
        // A separate Workspace is used because ws was opened on the data and work files only.
        Workspace y;
        y.open(yubin, QString());
        y.data().execute(QStringLiteral("insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values (?, ?, ?, ?)"),
                         {Value(number), pref, city, town});
    }
    // Many rows at once, in one transaction.
    template <class F>
    void bulk(F fill) {
        // The inserts fill() makes through db() use ws, so they belong to this transaction. commit
        // runs only once fill has returned.
        Transaction t(ws);
        fill();
        t.commit();
    }
};

// gtest uses this overload to print QString values, quoted, in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
