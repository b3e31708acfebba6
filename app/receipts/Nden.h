#pragma once
// The receipt screen: the money received from customers on one day, one
// line per amount or discount, in the grid over w入金伝票. The screen
// gathers nothing itself: reading, posting and deleting are the money-slip
// routines over the work table the grid edits; a posting is watched and, when
// it fails, restored through the recovery window.
#include "app/receipts/MoneySlipScreen.h"

class Nden : public MoneySlipScreen {
    Q_OBJECT
public:
    enum { C入金額 = C金額 };

    Nden();

    // A blank slip of 入金伝票行数 lines; with setToday the date box shows today.
    void Clear入金伝票(bool setToday) { Clear明細(setToday); }
    void AddCmdin入金伝票() { AddCmdin明細(); }
    void Read入金伝票() { Read明細(); }
    void Calc入金伝票() { Calc明細(); }
    void Entry入金伝票() { Entry明細(); }
    void Delete入金伝票() { Delete明細(); }
    void Restore入金伝票();

    void cmd顧客参照_Click() { cmd参照_Click(); }
    void cmd入金一覧_Click();
    void cmd元帳_Click();

    DataGrid*& Grid入金 = Grid明細;
    NumberBox*& num入金件数 = num件数;
    QStringList& 顧客List = 名称List;

protected:
    std::optional<QStringList> partyList() override;
    void openList() override { cmd入金一覧_Click(); }
    void openTradeList() override { cmd元帳_Click(); }
    bool postLines(QDate day) override;
    void linesOfAnotherDay() override;
    bool restoring() const override;
    void restoreLines() override { Restore入金伝票(); }
};
