#pragma once
// The started program for the purchase-slip tests: a company row with the
// settings each test sets, the menu as a stand-in, rows of the masters.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/purchase/SiireDen.h"
#include "platform/ui/Form.h"
#include "support/ScreenFixture.h"

#include <QApplication>
#include <QTest>

class SiireDenTest : public ScreenFixture<SiireDen> {
protected:
    void SetUp() override {
        RegisterForm(QStringLiteral("MainMenu"), [] { return new StandInForm(QStringLiteral("MainMenu")); });
        ScreenFixture::SetUp();
        ensureCompanyRow();
        settings(QStringLiteral("年号 = '西暦', 仕入区分 = '買掛', 仕入税区分 = '外税', 仕入税端数 = '切り捨て', "
                                "仕入税処理 = '伝票', 仕入商品参照リスト = '全商品'"));
    }
    // Sets columns of the company row and loads the shared settings again.
    void settings(const QString& assignments) {
        DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set %1").arg(assignments));
        Load自社情報();
    }
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    SiireDen* openSlip() { return open<SiireDen>(); }
    // A master row: 名称 and the columns given, as bound values.
    static void row(const QString& table, const QString& name, const QList<std::pair<QString, Value>>& columns = {}) {
        QStringList names{QStringLiteral("名称")}, marks{QStringLiteral("?")};
        Params values{Value(name)};
        for (const auto& [c, v] : columns) {
            names << c;
            marks << QStringLiteral("?");
            values.push_back(v);
        }
        exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')), values);
    }
    static void supplier(const QString& name, const QList<std::pair<QString, Value>>& columns = {}) {
        row(QStringLiteral("仕入先マスタ"), name, columns);
    }
    static void product(const QString& name, const QList<std::pair<QString, Value>>& columns = {}) {
        row(QStringLiteral("商品マスタ"), name, columns);
    }
    static void code(const QString& kind, const QString& number, const Value& word) {
        exec(QStringLiteral("insert into コードマスタ (kcode, code, sname) values (?, ?, ?)"), {Value(kind), Value(number), word});
    }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
};
