#pragma once
// The started program for the sales-slip tests: a company row with the
// settings each test sets, the menu and the sales list as stand-ins.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/sales/Uden.h"
#include "platform/ui/Form.h"
#include "support/ScreenFixture.h"

#include <QApplication>

class StandInScreen : public Form {
public:
    explicit StandInScreen(const QString& name) : Form(name) {}
};

class UdenTest : public ScreenFixture<Uden> {
protected:
    void SetUp() override {
        RegisterForm(QStringLiteral("MainMenu"), [] { return new StandInScreen(QStringLiteral("MainMenu")); });
        ScreenFixture::SetUp();
        if (DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt() == 0)
            DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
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
    static QWidget* focus() { return QApplication::focusWidget(); }
};
