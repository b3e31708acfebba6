#pragma once
// The supplier master screen: the list of 仕入先マスタ over w仕入先一覧 with
// its kind filter and two orders, marks, the delete of marked rows, the
// supplier detail panel and the print choice of the supplier list.
#include "app/masters/PartyMaster.h"
#include "platform/ui/Form.h"

class ComboBox;
class DataGrid;
class DateBox;
class Frame3D;
class ProgressBar;
class QCheckBox;
class TextBox;

class Siire : public Form {
    Q_OBJECT
public:
    Siire();

    void FormInit();
    void SetComb仕入先();
    void Clear仕入先一覧();
    void Read仕入先一覧();
    void Delete仕入先削除();
    void OnOff仕入先リスト(bool on);
    void SetFocusTargetLine仕入先リスト(const QString& name);
    // 1 when a row of the list is marked, else 0.
    int ChkMarkLine();
    void SetData仕入先情報(bool preview);

    // The detail panel.
    void Read仕入先詳細();
    // False when the save failed (reported; the panel keeps its contents).
    bool Entry仕入先詳細();
    void 仕入先詳細クリア(bool withName);
    void Read仕入先区分();

    ComboBox *cmb仕入先区分選択, *Cmb表示順;
    TextBox* txt仕入先数;
    DataGrid* Grid仕入先一覧;
    ProgressBar* PBar;
    Frame3D *Con仕入先詳細, *SelEnt;
    TextBox *txt仕入先名, *txtふりがな, *txt電話番号, *txtFAX, *txt郵便番号, *txt住所1, *txt住所2, *txt締日, *txt支払日;
    ComboBox *cmb仕入先区分, *cmb税区分, *cmb税端数, *cmb税処理, *cmb仕入区分, *cmb支払月;
    QCheckBox* chkクイック読込;
    DateBox* Dt登録日;

    void cmd読込_Click() { Read仕入先一覧(); }
    void cmd仕入先参照_Click();
    void cmd削除_Click() { Delete仕入先削除(); }
    void cmd印刷_Click();
    void cmd詳細_Click();
    void cmdクリア_Key();
    void cmd全選択_Click() { OnOff仕入先リスト(true); }
    void cmd全解除_Click() { OnOff仕入先リスト(false); }
    void cmd新規_Click();
    void cmdHint_Click();
    void cmd登録_Click();
    void cmd詳細閉じる_Click();
    void cmd郵便番号_Click();
    void cmd印刷サブ_Click(int index);
    void keyF5();
    void keyEsc();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildPanel();
    void rebind();
    void setListControls(bool enabled);
    void showPanel();
    PartyDetail gather() const;
    void show(const PartyDetail& p);
};
