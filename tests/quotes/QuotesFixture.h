/*
 * Sets up the program for the Mitumori screen's tests: registers a MainMenu form, makes sure the
 * company row exists and writes the settings each test starts from. Tests change those settings
 * through settings(), which writes 自社情報 columns and reloads both the shared settings and the paper
 * settings so the screen sees the change. openQuote opens the screen and keeps its detail grid in
 * g. The grid helpers (line, into, at, names, money) use g, so they need openQuote to have run
 * first.
 */
#pragma once
// The started program for the quotation screen's tests: a company row with
// the settings each test sets, the menu as a stand-in.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/quotes/Mitumori.h"
#include "app/quotes/quote_calc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Form.h"
#include "support/ScreenFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

class MitumoriTest : public ScreenFixture<Mitumori> {
protected:
    // Both are null until openQuote runs.
    Mitumori* s = nullptr;
    DataGrid* g = nullptr;

    void SetUp() override {
        // Any form that asks for MainMenu, such as the list on F1, gets a StandInForm.
        RegisterForm(QStringLiteral("MainMenu"), [] { return new StandInForm(QStringLiteral("MainMenu")); });
        ScreenFixture::SetUp();
        ensureCompanyRow();
        settings(QStringLiteral("年号 = '西暦', 売上区分 = '現金', 税区分 = '内税', 税端数 = '四捨五入', 見積税計算 = 1, "
                                "税率 = 5, 税実施 = null, 売伝行金額端数 = '四捨五入'"));
    }
    // Sets columns of the company row and loads the shared settings again.
    void settings(const QString& assignments) {
        // The text is pasted as SQL assignments, for example "売上小数 = '数量＋単価'", so string values
        // must carry their own quotes.
        DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set %1").arg(assignments));
        Load自社情報();
        Read用紙設定();
    }
    void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    void code(const QString& kind, const QString& number, const Value& word) {
        exec(QStringLiteral("insert into コードマスタ (kcode, code, sname) values (?, ?, ?)"), {Value(kind), Value(number), word});
    }
    void product(const QString& name, Value unit, Value price, Value cost, bool exempt = false) {
        exec(QStringLiteral("insert into 商品マスタ (名称, 単位, 単価, 仕入単価, 商品区分, 売上非課税, ふりがな) values (?, ?, ?, ?, '文具', ?, ?)"),
             {Value(name), unit, price, cost, Value(exempt), Value(name)});
    }
    void openQuote() {
        s = open<Mitumori>();
        ASSERT_TRUE(s);
        g = s->Grid明細;
    }
    // Writes a line straight into the table and shows it.
    void line(int row, const QString& name, Value amount = Value()) {
        // `row` is the grid's row counted from 0, while the table's 行番号 counts from 1. Rebind then
        // shows the change in the grid.
        DataEnv.WorkDB.execute(QStringLiteral("update work.w見積明細 set 商品名 = ?, 金額 = ? where 行番号 = ?"),
                               {Value(name), amount, Value(row + 1)});
        g->Rebind();
    }
    void into(int row, int col) {
        g->setFocus();
        g->SetCurrentCell(row, col);
    }
    std::pair<int, int> at() const { return {g->CurrentRow(), g->CurrentColumn()}; }
    // Gives the 商品名 of the first n rows, stopping early at RowCount, with Null shown as "-" and
    // the names joined by spaces.
    QString names(int n = 6) const {
        QStringList out;
        for (int r = 0; r < n && r < g->RowCount(); ++r)
            out << (g->Cell(r, 見積::商品名).isNull() ? QStringLiteral("-") : g->Cell(r, 見積::商品名).toString());
        return out.join(u' ');
    }
    Money money(int row, int col) const { return g->Cell(row, col).toMoney(); }
    // Gives "-" for an empty box, and otherwise the number without trailing zeros, for example
    // 3002.0 becomes "3002".
    static QString total(NumberBox* n) { return n->GetValue().isNull() ? QStringLiteral("-") : QString::number(n->GetValue().toDouble()); }
};
