#pragma once
// The started program for the sales-slip tests: a company row with the
// settings each test sets, the menu and the sales list as stand-ins.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/sales/Uden.h"
#include "platform/ui/Form.h"
#include "support/ScreenFixture.h"

#include <QApplication>
#include <QTest>

class UdenTest : public ScreenFixture<Uden> {
protected:
    void SetUp() override {
        RegisterForm(QStringLiteral("MainMenu"), [] { return new StandInForm(QStringLiteral("MainMenu")); });
        ScreenFixture::SetUp();
        ensureCompanyRow();
        settings(QStringLiteral("年号 = '西暦', 売上区分 = '売掛', 税区分 = '外税', 税端数 = '切り捨て', 税処理 = '伝票'"));
    }
    // Sets columns of the company row and loads the shared settings again.
    void settings(const QString& assignments) {
        DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set %1").arg(assignments));
        Load自社情報();
        Read用紙設定();
    }
    void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    Uden* openUden() { return open<Uden>(); }
    // A customer row: 名称 and the columns given as "column = value" pairs of
    // bound values.
    void customer(const QString& name, const QList<std::pair<QString, Value>>& columns = {}) {
        QStringList names{QStringLiteral("名称")}, marks{QStringLiteral("?")};
        Params values{Value(name)};
        for (const auto& [c, v] : columns) {
            names << c;
            marks << QStringLiteral("?");
            values.push_back(v);
        }
        exec(QStringLiteral("insert into 顧客マスタ (%1) values (%2)").arg(names.join(u','), marks.join(u',')), values);
    }
    void code(const QString& kind, const QString& number, const Value& word) {
        exec(QStringLiteral("insert into コードマスタ (kcode, code, sname) values (?, ?, ?)"), {Value(kind), Value(number), word});
    }
    Value master(const QString& name, const QString& column) {
        return DataEnv.DataDB.scalar(QStringLiteral("select %1 from 顧客マスタ where 名称 = ?").arg(column), {Value(name)});
    }
};
