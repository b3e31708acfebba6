#pragma once
// The sales list screen: the customer-ledger rows of one customer (or of
// all) for a period in a read-only grid over w売上一覧, the ten header
// figures of the period, the reopening of the slip or receipt behind a row,
// and the printouts: the list on A4, the ledger cards LG-910 and LG-920, the
// detailed invoice on every invoice stationery and the summary invoice
// B-810. Reading and figures are lists_base routines; the invoice print data
// are app_printing routines fed from what the screen shows.
#include "app/lists/InvoiceSheets.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <functional>
#include <optional>

class ComboBox;
class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class QLabel;
class TextBox;
struct InvoiceFigures;
struct InvoiceAddressee;

class UriageList : public Form {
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
    void CalcHeader();
    bool chk売上一覧();

    // The buttons (the keys call them too).
    void cmd読込_Click();
    void cmd顧客参照_Click();
    void cmd品名_Click();
    void cmd請求書_Click();
    void cmd印刷_Click();
    void cmd売上伝票_Click();
    void cmdクリア_Click();
    void cmdMonBef_Click() { movePeriod(-1); }
    void cmdMonNext_Click() { movePeriod(1); }
    void cmdHint_Click();

    // The print panel.
    void cmd売上一覧印刷_Click(int index);
    void Prn売上一覧(bool preview);
    void PrnLG910(bool preview);
    void PrnLG920(bool preview);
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

    ComboBox *cmb顧客名, *cmb表示区分, *cmb読込順;
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    Frame3D* ImFrame3D3;
    DateBox *txt開始, *txt終了;
    NumberBox *txt締日;
    NumberBox *txt繰越, *txt売上計, *txt税計, *txt売上合計, *txt入金額, *txt入金値引, *txt残高, *txt伝票枚数, *num粗利,
        *num数量計;
    TextBox* txt品名;
    QLabel* Label37;
    DataGrid* Grid売上一覧;
    ProgressBar* PBar;
    // The print panel.
    Frame3D* SelEnt;
    DateBox* Dt印刷日;
    ComboBox *cmb売上一覧用紙, *cmb印刷開始行;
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
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildHeader();
    void buildPrintPanel();
    void buildInvoicePanels();
    void movePeriod(int step);
    void setPeriod(const QString& start, const QString& end);
    void loadCustomer();
    void fillStartLines(const QString& paper);
    void showReceiptPanel(bool fillIt);
    void printInvoice(const QString& stationery, bool preview);
    void fillListHeading();
    void runLedgerCard(bool lg920, bool preview);
    void readDone(int rows);
    std::optional<QDate> start() const;
    std::optional<QDate> end() const;
    int closingDay() const;
    InvoiceFigures figures() const;
    // Runs fill (the invoice's print data); a database failure is reported
    // and nothing prints (false).
    bool prepare(const std::function<void()>& fill);
    // The detailed invoices on B-610 to B-640: the list's lines, then more
    // fields from their count, then the layout of the 型番.
    void printDedicated(const QString& 型番, const QString& layout, bool preview,
                        const std::function<void(int lines)>& more = {});
};
