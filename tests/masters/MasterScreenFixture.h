#pragma once
// A started program for the master screens, with stand-ins for the menu and
// the hint window and helpers that type into the focused control.
#include "MastersFixture.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "support/ScreenFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

class MasterScreenTest : public ScreenFixture<Form> {
protected:
    void SetUp() override {
        RegisterMenuAndHintStandIns();
        ScreenFixture::SetUp();
    }
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
    static Value wscalar(const QString& sql, const Params& params = {}) { return DataEnv.WorkDB.scalar(sql, params); }
    static void type(const QString& text) { TypeText(text); }
    // To the focused control; when a closed window took the focus with it,
    // to the active screen.
    static void key(int k) {
        QWidget* target = focus() ? focus() : QApplication::activeWindow();
        if (!target) {
            const QList<Form*> forms = Form::LoadedForms();
            target = forms.isEmpty() ? nullptr : forms.last();
        }
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(k));
    }
    static QStringList gridColumn(const DataGrid* g, int col) {
        QStringList out;
        for (int r = 0; r < g->RowCount(); ++r) out << g->CellText(r, col);
        return out;
    }
    bool loaded(const QString& name) const { return Form::Find(name) != nullptr; }
};
