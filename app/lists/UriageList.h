#pragma once
// The sales list screen: the customer-ledger rows of one customer (or of
// all) for a period in a read-only grid over w売上一覧, the ten header
// figures of the period, the reopening of the slip or receipt behind a row,
// and the printouts: the list on A4, the ledger cards LG-910 and LG-920, the
// detailed invoice on every invoice stationery and the summary invoice
// B-810. Reading and figures are lists_base routines; the invoice print data
// are app_printing routines fed from what the screen shows.
#include "app/lists/InvoiceSheets.h"
#include "app/lists/LedgerListScreen.h"

class QLabel;
struct InvoiceFigures;
struct InvoiceAddressee;

class UriageList : public LedgerListScreen {
    Q_OBJECT
public:
    // The grid's columns, in the order of w売上一覧.
    enum Col {
        C日付, C伝票番号, C伝票区分, C行番号, C担当者, C商品名, C単位, C数量, C単価, C金額, C粗利,
        C仕入単価, C入金額, C残高, C顧客名, C伝票名, CBold, C売上非課税, C仕入非課税, Cメモ, Clno
    };

    UriageList();

    void FormInit();
    void Clear売上一覧();
    void Clear売上一覧日付顧客なし();
    void AddCmd顧客名to売上一覧();
    void Read但書();
    void Read売上一覧();
    void CalcHeader() override;
    bool chk売上一覧() { return checkPeriod(); }

    // The buttons (the keys call them too).
    void cmd顧客参照_Click();
    void cmd請求書_Click();
    void cmd売上伝票_Click() { openRowSlip(); }

    // The print panel's printouts.
    void Prn売上一覧(bool preview) { printList(preview); }
    void PrnLG910(bool preview) { printLedgerCard(false, preview); }
    void PrnLG920(bool preview) { printLedgerCard(true, preview); }
    // The invoice panels.
    void cmd請求書印刷_Click(int index);
    void cmd合計請求書印刷_Click(int index);
    void cmd印刷サブ閉じる_Click();
    int GetLine請求書();
    void SetPrnData請求書専用伝票_売上一覧(bool preview);
    void SetPrnData請求書A4_売上一覧(bool preview);
    void SetPrnDataB630(bool preview);
    void SetPrnDataB640(bool preview);
    void SetPrnDataB640B(bool preview);
    void SetPrnDataB650(bool preview);
    void SetPrnData合計請求書B810(bool preview);

    ComboBox*& cmb顧客名 = cmb名称;
    ComboBox* cmb表示区分;
    NumberBox *txt繰越, *txt売上計, *txt税計, *txt売上合計, *txt入金額, *txt入金値引, *txt残高, *txt伝票枚数, *num粗利,
        *num数量計;
    QWidget* Label37;  // the key legend
    DataGrid*& Grid売上一覧 = Grid明細;
    ComboBox*& cmb売上一覧用紙 = cmb一覧用紙;
    // The invoice panel and the receipt-note panel.
    Frame3D *Cn請求書印刷, *Cn但書, *Cn但書1;
    NumberBox* nm印刷部数;
    DateBox* dt請求書印刷日;
    ComboBox* cmb請求明細用紙;
    ComboBox* cmb但書;
    DateBox* Dt領収書日付;
    NumberBox* num領収書番号MAX;
    QLabel* Lbl領収書番号印刷;
    ReceiptNotePanel receipt;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void readList() override { Read売上一覧(); }
    int loadParty() override;
    void clearList() override { Clear売上一覧(); }
    void beforePeriodStep() override { Clear売上一覧日付顧客なし(); }

private:
    void buildHeader();
    void buildInvoicePanels();
    void loadCustomer();
    void showReceiptPanel(bool fillIt);
    void printInvoice(const QString& stationery, bool preview);
    InvoiceFigures figures() const;
    // The detailed invoices on B-610 to B-640: the list's lines, then more
    // fields from their count, then the layout of the 型番.
    void printDedicated(const QString& 型番, const QString& layout, bool preview,
                        const std::function<void(int lines)>& more = {});
};
