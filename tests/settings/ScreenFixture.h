#pragma once
// The started program with an empty company table and the stand-ins for the
// menu and the hint window, for the screen tests.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormStack.h"
#include "support/ScreenFixture.h"

class ScreenTest : public ScreenFixture<Form> {
protected:
    void SetUp() override {
        RegisterMenuAndHintStandIns();
        ScreenFixture::SetUp();
        DataEnv.DataDB.execute(QStringLiteral("delete from 自社情報"));
    }
    void addRow(const QString& assignments = QString()) {
        DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
        if (!assignments.isEmpty())
            DataEnv.DataDB.execute(
                QStringLiteral("update 自社情報 set %1 where rowid = last_insert_rowid()").arg(assignments));
    }
    Value col(const QString& column) const {
        return DataEnv.DataDB.scalar(QStringLiteral("select %1 from 自社情報 order by rowid").arg(quoteIdent(column)));
    }
    int rows() const { return int(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt()); }
    // Every column of every row of 自社情報, then of 管理, for "nothing changed".
    QStringList snapshot() const {
        QStringList out;
        for (const char* sql : {"select * from 自社情報 order by rowid", "select * from 管理 order by rowid"}) {
            Recordset rs = DataEnv.DataDB.openRecordset(QString::fromUtf8(sql));
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i) out << rs.fieldName(i) + u'=' + debugString(rs.value(i));
        }
        return out;
    }
    // The screen registered under that name: its class's.
    template <class F> F* open(const QString&) { return ScreenFixture::open<F>(); }
    bool loaded(const QString& name) const { return Form::Find(name) != nullptr; }
};
