#pragma once
// The purchase list screen: the supplier-ledger rows of one supplier (or of
// all) for a period in a read-only grid over w仕入一覧, the eight header
// figures of the period, the opening of the purchase slip or the payments
// behind a row, and the printouts: the list on A4 and the supplier ledger
// cards LG-910 and LG-920. Reading and figures are lists_base routines
// (PurchaseList.h).
#include "app/lists/LedgerListScreen.h"

class QLabel;

class SiireList : public LedgerListScreen {
    Q_OBJECT
public:
    // The grid's columns, in the order it shows them.
    enum Col {
        C日付, C伝票番号, C伝票区分, C行番号, C担当者, C商品名, C単位, C数量, C単価, C金額, C出金額, C残高, C仕入先名,
        C伝票名, C非課税
    };

    SiireList();

    void FormInit();
    void Clear仕入一覧();
    void AddCmd仕入先名to仕入一覧();
    void Read仕入一覧();
    void CalcHeader() override;
    bool chk仕入一覧() { return checkPeriod(); }

    // The buttons (the keys call them too).
    void cmd仕入先参照_Click();
    void cmd仕入伝票_Click() { openRowSlip(); }

    // The print panel's printouts: the list on A4, the ledger cards.
    void Prn仕入一覧(bool preview) { printList(preview); }
    void Prn仕入元帳(bool preview) { printLedgerCard(false, preview); }
    void Prn仕入元帳920(bool preview) { printLedgerCard(true, preview); }

    ComboBox*& cmb仕入先名 = cmb名称;
    NumberBox *txt繰越, *txt仕入計, *txt税計, *txt仕入合計, *txt出金額, *txt出金値引, *txt残高, *txt伝票枚数;
    QWidget* Label37;  // the key legend
    ComboBox*& cmb仕入一覧用紙 = cmb一覧用紙;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void readList() override { Read仕入一覧(); }
    int loadParty() override;
    void clearList() override { Clear仕入一覧(); }
};
