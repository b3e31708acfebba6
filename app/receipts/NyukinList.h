#pragma once
// The receipts list screen: the receipts, discounts and slip payments of a
// period in a read-only grid over w入金一覧, filtered by bill-to and money
// kind, with their total; printing of the list and the slip behind a row.
// The read itself is receipts_base's (ReceiptList.h).
#include "platform/ui/Form.h"

class ComboBox;
class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class QLabel;

class NyukinList : public Form {
    Q_OBJECT
public:
    // The grid's columns, in the order of w入金一覧.
    enum Col { Cチェック, C日付, C表示日付, C顧客名, C金種, C入金額, C残高, C伝票番号, C伝票区分 };

    NyukinList();

    void FormInit();
    void Clear入金一覧();
    void AddCmdin入金一覧();
    void Read入金一覧();
    void Prn入金一覧(bool preview);

    void cmd読込_Click() { Read入金一覧(); }
    void cmd顧客参照_Click();
    void cmd印刷_Click();
    void cmd印刷サブ_Click(int index);
    void cmd伝票_Click();
    void cmdクリア_Click();
    void cmdHint_Click();
    void cmdMonBef_Click() { moveMonth(-1); }
    void cmdMonNext_Click() { moveMonth(1); }

    Frame3D *Frame期間, *Frame合計, *SelEnt;
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    DateBox *txt開始, *txt終了;
    QLabel* lblから;
    NumberBox* txt合計;
    ComboBox *cmb顧客名, *cmb金種, *cmb表示順;
    DataGrid* Grid明細;
    ProgressBar* PBar;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void moveMonth(int months);
    void showTotal();
    void rebind();
};
