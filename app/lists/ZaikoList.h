#pragma once
// The stock list screen: the products of 商品マスタ with their stock in an
// editing grid over w在庫一覧, under a filter panel and a sort order; the
// write-back of the grid's corrections, the product detail panel and the
// print choice of the list.
#include "app/lists/StockList.h"
#include "app/masters/ProductPanel.h"
#include "platform/ui/Form.h"

class CommandButton;
class ComboBox;
class DataGrid;
class Frame3D;
class NumberBox;
class ProgressBar;
class QCheckBox;

class ZaikoList : public Form {
    Q_OBJECT
public:
    ZaikoList();

    void FormInit();
    void Clear在庫一覧();
    void Read在庫一覧();
    void Read商品区分();
    void Read単位();
    void Entry在庫リスト();
    // The panel.
    void Seek商品();
    void Clear商品詳細(bool withName);
    void Entry商品詳細();
    void Delete商品詳細();
    void Prn在庫一覧(bool preview);

    // The button handlers (the keys call them too).
    void cmd読込_Click() { Read在庫一覧(); }
    void cmd登録_Click() { Entry在庫リスト(); }
    void cmd印刷_Click();
    void cmd商品詳細_Click();
    void cmdクリア_Click();
    void cmdHint_Click();
    void cmd集計条件_Click();
    void Cmd集計実行_Click();
    void Cmd集計条件クリア_Click();
    void Cmd集計条件閉じる_Click();
    void cmd商品詳細ESC_Click();
    void cmd印刷サブ_Click(int index);

    DataGrid* Grid在庫一覧;
    Frame3D* Cn集計条件;
    ComboBox *cmb商品区分選択, *Cmb表示順;
    QCheckBox *Chk適正在庫, *Chk在庫あり, *Chk在庫管理表示;
    NumberBox* num在庫金額合計;
    ProgressBar* PBar;
    Frame3D* Cn商品詳細;
    ProductPanelFields panel;
    Frame3D* SelEnt;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildGrid();
    void buildFilterPanel();
    void buildDetailPanel();
    void focusGrid();
    void setMainButtons(bool enabled);
    void afterColUpdate(int row, int col);
    在庫一覧Filter filter() const;

    在庫一覧Snapshot snapshot_;
};
