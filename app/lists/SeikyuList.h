#pragma once
// The invoice list screen: the customers to bill for a closing day and
// period with the balance each owes at the period's end, ticked by the user,
// and the batch prints of their detailed or summary invoices, or of the list
// itself. The selection is a lists_base routine; each customer's print data
// are app_printing routines.
#include "app/lists/InvoiceSheets.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <optional>

class ComboBox;
class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class QButtonGroup;
class QLabel;
class TextBox;

class SeikyuList : public Form {
    Q_OBJECT
public:
    enum Col { Cprn, C名称, C金額, C住所1, C電話番号, Ccode };

    SeikyuList();

    void FormInit();
    void Clear請求一覧();
    bool Chk請求条件();
    void Calc請求書();
    void OnOff請求一覧(bool flag);
    void Read但書();
    void Prn一括請求書(const QString& paper);
    void Prn一括合計請求書();
    void Prn請求リスト(bool preview);

    void cmd読込_Click();
    void cmdMonBef_Click() { movePeriod(-1); }
    void cmdMonNext_Click() { movePeriod(1); }
    void cmd印刷_Click();
    void cmd元帳_Click();
    void cmdクリア_Click() { Clear請求一覧(); }
    void cmd全選択_Click() { OnOff請求一覧(true); }
    void cmd全解除_Click() { OnOff請求一覧(false); }
    void cmdメニュー_Click();
    void cmdHint_Click();
    void cmd実行印刷_Click();
    void cmd選択閉じる_Click();

    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    Frame3D *ImFrame期間, *ImFrame締日;
    DateBox *txt開始, *txt終了;
    TextBox* txt締日;
    NumberBox* txt合計;
    QWidget* Label37;  // the key legend
    DataGrid* Grid請求一覧;
    ProgressBar* PBar;
    // The print panel.
    Frame3D* Sel印刷;
    QButtonGroup* opt印刷選択;
    NumberBox* nm印刷部数;
    DateBox* dt請求書印刷日;
    ComboBox* cmb請求明細用紙;
    // The receipt-note panel of B-650.
    Frame3D* Cn但書;
    ComboBox* cmb但書;
    DateBox* Dt領収書日付;
    NumberBox* num領収書番号MAX;
    QLabel* Lbl領収書番号印刷;
    ReceiptNotePanel receipt;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildPrintPanels();
    void movePeriod(int step);
    void toggleTick(int row);
    void showReceiptPanel();
    bool checkClosingDay(std::optional<int>& day);
    bool periodGiven();
    std::optional<QDate> start() const;
    std::optional<QDate> end() const;
};
