#pragma once
// The product master screen: the list of 商品マスタ in an editing grid over
// w商品マスタ, its register, the delete of marked rows, the detail panel for
// one product and the print choice of the product list.
#include "app/masters/ProductMaster.h"
#include "app/masters/ProductPanel.h"
#include "platform/ui/Form.h"

class CommandButton;
class ComboBox;
class DataGrid;
class Frame3D;
class NumberBox;
class ProgressBar;
class QCheckBox;
class TextBox;
struct CellUpdate;

class syohin : public Form {
    Q_OBJECT
public:
    syohin();

    void FormInit();
    void Clear商品マスタ();
    void Read商品マスタ();
    // Writes the list after the question; true when written.
    bool Entry商品マスタ(bool confirm);
    void LineDelete商品マスタ();
    void Read商品マスタ単位();
    void Read商品区分();
    void AddNewRec商品情報();

    // The detail panel.
    void Clear商品詳細(bool withName);
    void Entry商品詳細();
    void Seek仕入商品with商品名();

    ComboBox* cmb商品区分選択;
    TextBox* txt品名検索;
    TextBox* txt商品数;
    DataGrid* Grid商品マスタ;
    ProgressBar* PBar;
    Frame3D* SelEnt;
    Frame3D* Cn商品詳細;
    // Panel fields.
    TextBox *txt品名, *txtふりがな;
    ComboBox *cmb商品区分, *cmb単位;
    NumberBox *num単価, *num仕入単価, *num売上回数, *num在庫数, *num適正在庫数, *num在庫単価, *num在庫金額;
    QCheckBox *chk在庫管理, *chkクイック, *chk売上非課税, *chk仕入非課税;

    // The button handlers (the keys call them too).
    void cmd読込_Click() { Read商品マスタ(); }
    void cmd商品参照_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    void cmd印刷_Click();
    void cmd詳細_Click();
    void cmdクリア_Click();
    void cmd新規_Click();
    void cmdHint_Click();
    void cmd印刷サブ_Click(int index);
    void cmd詳細閉じる_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildGrid();
    void buildPanel();
    void rebind();
    void focusGrid();
    void setListButtons(bool enabled);
    void beforeColUpdate(CellUpdate& u);
    void afterColUpdate(int row, int col);
    void doubleClick(int row, int col);

    ProductPanelFields panel_;
    商品一覧Snapshot snapshot_;
    QString readKind_;  // the kind filter of the last read (the printout's 区分)
};
