#pragma once
// The purchase-slip screen: one slip at a time, its header (number, date,
// supplier and terms) above its lines and totals, a payment made on the slip.
//
// The screen is one class in several source files, by concern:
//   SiireDen.cpp           the window, life cycle, keys and moves between slips
//   SiireDen_header.cpp    supplier choice, terms, due date, code lists, postal code
//   SiireDen_supplier.cpp  the supplier-detail panel
//   SiireDen_lines.cpp     the line grid, products in lines, the totals and the
//                          product-detail panel
// The members below are grouped the same way.
#include "app/lines/LineGrid.h"
#include "app/masters/ProductPanel.h"
#include "app/purchase/PurchaseSlip.h"
#include "platform/db/Value.h"
#include "platform/ui/Form.h"

#include <QString>
#include <optional>
#include <vector>

class CommandButton;
class ComboBox;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class TabStrip;
class TextBox;
struct CellUpdate;

class SiireDen : public Form {
    Q_OBJECT
public:
    SiireDen();
    ~SiireDen() override;

    // ---------------------------------------------------------------- life cycle (SiireDen.cpp)
    // One-time set-up run by the load handler: date layout by 年号, number
    // formats by the decimals settings, the line grid, the mode caption.
    void FormInit();
    // Empties the screen for a new slip; with full the number is emptied and
    // the code lists are read again.
    void Clear仕入伝票(bool full);
    // Empties the supplier block and refills the fixed lists of the header
    // and of the supplier-detail panel.
    void Clear個人情報_仕入伝票();
    // Reads the saved slip of the number shown into the screen; a number
    // without a saved slip gives an empty slip under that number.
    void Read仕入伝票();
    // Saves the slip shown after its checks and the confirmation; with clear
    // the screen then shows a new slip. True when the save was committed.
    bool Entry仕入伝票(bool clear);
    // Deletes the stored slip of the number shown, after a question.
    void DeleteSden();
    // Prints the slip shown on plain A4, or previews it.
    void Exec仕入伝票印刷A4白紙(bool preview);
    int GetLineNum仕入伝票明細();
    // The slip shown as the save takes it.
    仕入伝票 Gather仕入伝票() const;
    // The register and print choice.
    void cmd登録印刷_Click();
    void cmd登録なし印刷_Click();
    void cmd印刷なし登録_Click();
    void cmdプレビュー_Click();
    void cmd印刷選択閉じる_Click();

    // ---------------------------------------------------------------- buttons and keys (SiireDen.cpp)
    void cmd戻る_Click();
    void cmdメニュー_Click();
    void cmd閉じる_Click();
    void cmdクリア_Click();
    void cmdHint_Click();
    void cmdMonBef_Click();
    void cmdMonNext_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    void cmd元帳_Click();
    void cmd出金_Click();
    void cmd伝票メモ_Click();
    void CSCmdBtn1_Click();
    // Enter or Down in the number box: the slip of the number, or the next
    // free number when the box is empty.
    void txt伝票番号_Enter();

    // ---------------------------------------------------------------- header (SiireDen_header.cpp)
    void AddCmd仕入先名();
    void cmb仕入先名_LostFocus();
    void cmd仕入先参照_Click();
    // Fills the payment due date once, when the terms are all there.
    void Get出金予定日();
    void Read担当();
    void Read敬称();
    void Read仕入先区分();
    void Read仕入伝票印刷タイトル();
    void cmd郵便番号_Click();
    void txt郵便番号_LostFocus();

    // ---------------------------------------------------------------- supplier-detail panel (SiireDen_supplier.cpp)
    void cmd仕入先詳細_Click();
    void Read仕入先詳細();
    void Move仕入先詳細();
    void Move仕入先詳細To伝票();
    void 仕入先詳細クリア(bool nameToo);
    void Entry仕入先詳細();
    void cmdS仕入先参照_Click();
    void cmdS郵便_Click();
    void cmdS仕入先詳細閉じる_Click();

    // ---------------------------------------------------------------- lines (SiireDen_lines.cpp)
    // FormInit's set-up of the line grid: the table, Enter, number formats.
    void Setup明細();
    // Empties the line table to its 100 empty lines and the stock copy.
    void Clear伝票明細();
    // The product drop-down of the lines: products of a list kind, or the
    // supplier's purchase history.
    void Read仕入商品名(const QString& list);
    void Read仕入実績(const QString& supplier);
    // The unit and product-class lists of the grid and the product panel.
    void Read単位();
    void Read仕伝商品区分();
    // The current line's amount, then the totals; the amount alone.
    void Calc仕入明細行();
    void 仕伝金額計算();
    // Sums the line table into the three totals.
    void Calc明細();
    void cmd商品_Click();
    // The products named, one a line from the row given (0-based) on, in one
    // transaction; names left over past the last line are told.
    void PlaceProducts(const QStringList& names, int first);
    void cmd行削除_Click();
    void cmd行挿入_Click();
    void InsertLine();
    void DeleteLine();
    void LineMove();
    void LineCopy();
    void cmd行モード_Click();
    // The product-detail panel.
    void cmd商品詳細_Click();
    void Clear商品詳細(bool nameToo);
    void Entry商品詳細();
    void cmd商品詳細ESC_Click();

    // ---------------------------------------------------------------- controls
    // top row
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    TextBox* txt伝票番号;
    DateBox* txt日付;
    ComboBox* cmb担当;
    Frame3D *ImFrame3D3, *ImFrame3D4;
    // supplier row and tabs
    ComboBox *cmb仕入先名, *cmb敬称;
    TabStrip* SSTab1;
    ComboBox* cmb仕入先区分;
    TextBox *txtふりがな, *txt電話番号, *txtFAX, *txt郵便番号, *txt住所1, *txt住所2;
    CommandButton *cmd郵便番号, *cmd伝票メモ;
    ComboBox *cmb仕入区分, *cmb税区分, *cmb税端数, *cmb税処理, *cmb支払月;
    NumberBox *txt締日, *txt支払日;
    QCheckBox* chkクイック読込;
    Frame3D *Cn登録日, *Cn出金予定日;
    DateBox *Dt登録日, *Dt出金予定日, *Dt出金日付;
    QLabel* lbl出金日;
    // button row
    QWidget* Label37;  // the key legend
    CommandButton* cmd行モード;
    // lines and totals
    明細Grid* Grid明細;
    NumberBox *num出金, *txt税抜計, *txt税計, *txt合計;
    CommandButton* cmd出金;
    // hidden
    TextBox* txtTime;
    ProgressBar* PBar;
    // panels
    Frame3D *Cont印刷選択, *Cnメモ;
    ComboBox* cmb印刷タイトル;
    QPlainTextEdit* txtメモ;
    // supplier-detail panel
    Frame3D *Con仕入先詳細, *CnS登録日;
    TextBox *txtS仕入先名, *txtSふりがな, *txtS電話番号, *txtSFAX, *txtS郵便番号, *txtS住所1, *txtS住所2;
    QCheckBox* chkSクイック読込;
    ComboBox *cmbS税区分, *cmbS税端数, *cmbS税処理, *cmbS仕入区分, *cmbS支払月, *cmbS仕入先区分;
    DateBox* DtS登録日;
    NumberBox *txtS締日, *txtS支払日;
    // product-detail panel
    Frame3D* Cn商品詳細;
    ProductPanelFields 商品Panel;  // its reading box is txt商品ふりがな

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Layout of each area, run once by the constructor.
    void buildTopRow();
    void buildTabs();
    void buildButtonRow();
    void buildBottomRow();
    void buildPanels();
    void buildSupplierPanel();
    void buildLineGrid();
    void buildProductPanel();
    // Grid events of the lines.
    void gridBeforeUpdate(CellUpdate& u);
    void gridAfterUpdate(int row, int col);
    void gridEnter(int row, int col, bool& handled);
    void gridPick(int row, int col);
    // The resolution of an accepted name cell.
    void read仕入商品(int row);
    // Writes cells of a line (a failure is reported); false when it failed.
    bool setLineCells(int row, const std::vector<std::pair<int, Value>>& cells);
    // A looked-up product into a line: the cells, the default quantity, the
    // amount; false when a write failed.
    bool placeProductLine(int row, std::vector<std::pair<int, Value>> cells);
    // The line amount of a row from its quantity and price.
    void lineAmount(int row);
    // The unit or product-class list into the grid and the panel.
    void readCodeList(const QString& kind, int col, ComboBox* panelBox);
    int currentLine() const;
    // A value beyond its limit was emptied: Enter leaves the cursor on it.
    bool keepCell_ = false;
    // The rebuild of the product drop-down after a load or a panel save.
    void refill商品名();
    // Where a key moves the focus from a field. Built once.
    struct FocusMove {
        QObject* field;
        int key;  // Qt::Key_Return stands for both Enter keys
        QWidget* to;
    };
    std::vector<FocusMove> moves_;
    void buildFocusMoves();
    bool moveFocus(QObject* o, QKeyEvent* e);
    // Key handling of the fields; true consumes the key.
    bool fieldKey(QObject* o, QKeyEvent* e);
    // A field lost the focus to the user.
    void fieldLeft(QObject* o, QEvent* e);
    // Leaving the staff, honorific or category box registers its word.
    void codeLeft(ComboBox* field);
    // The slip date as "yyyy/mm/dd"; Null when the box is empty.
    Value slipDateText() const;
    // The next slip number of the counter; "" when there is none.
    QString next伝票番号();
    // The panel's fields paired with the header's, in the copy order.
    std::vector<std::pair<QWidget*, QWidget*>> panelPairs() const;
    // The number of the slip read from the file; none for a new slip. The
    // slip shown is loaded only while the number box still shows it.
    std::optional<std::int64_t> loadedNumber_;
    bool loaded_ = false;           // the load handler has finished
    bool activatePending_ = false;  // an activation came during the load
    bool backFromModal_ = false;    // the window active before this one was modal
};
