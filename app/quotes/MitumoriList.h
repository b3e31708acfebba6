#pragma once
// The quotation list screen: the saved quotations of a period, by customer,
// staff and a word of the subject, in a grid over w見積一覧; marking and
// deleting them, printing the list and opening one in the quotation screen.
// The search itself is quotes_base's (quote_list.h).
#include "platform/ui/Form.h"

class ComboBox;
class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class ProgressBar;
class QLabel;
class TextBox;

// The class is named in ASCII for moc.
class MitumoriList : public Form {
    Q_OBJECT
public:
    // The grid's columns, in the order of w見積一覧.
    enum Col { Cチェック, C日付, C伝票番号, C顧客名, C金額, C件名, C担当者, C売上伝票番号 };

    MitumoriList();

    void FormInit();
    void Clear見積一覧();
    void AddCmd顧客名in見積一覧();
    void Read担当();
    void Read見積一覧();
    bool ChkGrid見積一覧();
    void Delete見積一覧();
    void OnOff見積一覧(bool marked);
    void Prn見積一覧(bool preview);

    void cmd読込_Click() { Read見積一覧(); }
    void cmd顧客参照_Click();
    void cmd削除_Click() { Delete見積一覧(); }
    void cmd印刷_Click();
    void cmd印刷サブ_Click(int index);
    void cmd見積_Click();
    void cmdクリア_Click();
    void cmd検索条件_Click();
    void cmd全選択_Click() { OnOff見積一覧(true); }
    void cmd全解除_Click() { OnOff見積一覧(false); }
    void cmd条件クリア_Click();
    void cmd検索実行_Click();
    void cmd条件閉じる_Click();
    void cmdHint_Click();
    void cmdMonBef_Click() { moveMonth(-1); }
    void cmdMonNext_Click() { moveMonth(1); }

    Frame3D *ImFrame3D3, *Ct検索条件, *SelEnt;
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    DateBox *txt開始, *txt終了;
    QLabel* Label15;
    ComboBox *cmb顧客名, *cmb担当, *Cmb表示順;
    TextBox* txt件名;
    DataGrid* Grid見積一覧;
    ProgressBar* PBar;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void moveMonth(int months);
    void rebind();
    bool loaded_ = false;
};
