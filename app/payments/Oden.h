#pragma once
// The payment slip screen: the money paid to suppliers on one day, one line
// per payment or discount, in the grid over w出金伝票. Reading, posting and
// deleting are the money-slip routines over the work table the grid edits;
// a posting runs in one transaction.
#include "app/receipts/MoneySlipScreen.h"

class Oden : public MoneySlipScreen {
    Q_OBJECT
public:
    enum { C出金額 = C金額 };

    Oden();

    // A blank slip of 出金伝票行数 lines; with clearDate the date box is emptied.
    void Clear出金伝票(bool clearDate) { Clear明細(clearDate); }
    void AddCmdin出金伝票() { AddCmdin明細(); }
    void Read出金伝票() { Read明細(); }
    void Calc出金伝票() { Calc明細(); }
    void Entry出金伝票() { Entry明細(); }
    void Delete出金伝票() { Delete明細(); }

    void cmd仕入先参照_Click() { cmd参照_Click(); }
    void cmd出金一覧_Click();
    void cmd仕入一覧_Click();

    DataGrid*& Grid出金 = Grid明細;
    NumberBox*& num出金件数 = num件数;
    QStringList& 仕入先List = 名称List;

protected:
    std::optional<QStringList> partyList() override;
    void openList() override { cmd出金一覧_Click(); }
    void openTradeList() override { cmd仕入一覧_Click(); }
    bool postLines(QDate day) override;
    void linesOfAnotherDay() override;
};
