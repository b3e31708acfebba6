#pragma once
// The sales-slip screen: one slip at a time, its header (number, date,
// customer and terms, payment on the slip) above its lines and totals.
//
// The screen is one class in several source files, by concern:
//   Uden.cpp          the window, life cycle, keys and moves between slips
//   Uden_header.cpp   customer choice, header fields, due date, code lists
//   Uden_customer.cpp the customer-detail panel
//   Uden_lines.cpp    the line grid, products in lines and the totals
//   Uden_save.cpp     reading, saving, deleting and restoring a slip
//   Uden_print.cpp    printing the slip on the stationery chosen
// The members below are grouped the same way; each file adds to its own group.
#include "app/sales/SalesSlip.h"
#include "app/sales/SlipPrinting.h"
#include "app/lines/LineGrid.h"
#include "platform/db/Value.h"
#include "platform/ui/Form.h"

#include <QString>
#include <functional>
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

class Uden : public Form {
    Q_OBJECT
public:
    Uden();
    ~Uden() override;

    // ---------------------------------------------------------------- life cycle (Uden.cpp)
    // One-time set-up run by the load handler: date formats, fixed lists,
    // the line side's set-up, the totals frames, the stationery list.
    void FormInit();
    // Empties the screen for a new slip; with full the number is emptied and
    // the code lists are read again.
    void Clear売上伝票(bool full);
    // Empties the customer block; tax and sales-kind combos to the settings.
    void Clear個人情報_売上伝票();

    // True while the number shown is the one the screen itself last cleared
    // or read: finishing the number box then reads nothing.
    bool 伝票番号読込済Flag = false;

    // ---------------------------------------------------------------- buttons and keys (Uden.cpp)
    void cmd戻る_Click();
    void cmdメニュー_Click();
    void cmd閉じる_Click();
    void cmdクリア_Click();
    void cmdHint_Click();
    void cmdMonBef_Click();
    void cmdMonNext_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    // One of the register-choice buttons, 0 to 5 in the panel's order.
    void cmd登録サブ_Click(int index);
    // The number box: edit (every change of its text) and commit (left).
    void txt伝票番号_Change();
    void txt伝票番号_LostFocus();
    void txt日付_LostFocus();

    // ---------------------------------------------------------------- header (Uden_header.cpp)
    void AddCmd顧客名();
    void cmb顧客名_LostFocus();
    void cmd顧客参照_Click();
    void cmd請求先_Click();
    void txt郵便番号_LostFocus();
    void cmd郵便_Click();
    void txt締日_LostFocus();
    void Get入金予定日();
    void cmd入金_Click();
    void cmd元帳_Click();
    void Read担当();
    void Read敬称();
    void Read顧客区分();
    void Read但書();

    // ---------------------------------------------------------------- customer-detail panel (Uden_customer.cpp)
    void cmd顧客詳細_Click();
    void 顧客詳細クリア(bool nameToo);
    void Read顧客詳細();
    void Move顧客詳細();
    void Move顧客詳細To伝票();
    void Entry顧客詳細();
    void cmdS顧客_Click();
    void cmdS請求先_Click();
    void cmdS顧客詳細クリア_Click();
    void cmdS郵便番号_Click();
    void cmdS顧客詳細閉じる_Click();

    // ---------------------------------------------------------------- line side (Uden_lines.cpp)
    // FormInit's set-up of the line grid and the product-detail panel.
    void Setup明細();
    // Empties the line table and the grid.
    void Clear伝票明細();
    // The product drop-down of the lines: every product of a list kind, or
    // the customer's sales history.
    void Read商品名(const QString& list);
    void Read売上実績(const QString& customer);
    // The unit and product-class lists of the lines.
    void Read単位();
    void Read商品区分();
    // Sums the line table again into the totals bar.
    void Calc明細();
    // Shows the line table's current rows in the grid.
    void Refresh明細();
    // Makes a row of the grid (0-based) its current row.
    void Set明細Row(int row);
    // Esc: closes the product-detail panel when it is shown; true then.
    bool Close商品詳細();
    // The focus into the line grid, on the column given (0-based; -1 keeps
    // the current one).
    void Focus明細(int column = -1);
    // Button row actions of the line side.
    void cmd商品_Click();
    // The products named, one a line from the row given (0-based) on, each
    // read from the master with its amount and gross profit; a name left
    // over past the last row is not placed and the missing room is told.
    // All in one transaction: a DbError leaves the lines as they were.
    void PlaceProducts(const QStringList& names, int first);
    void cmdメモ_Click();
    void cmd行削除_Click();
    void cmd行挿入_Click();
    void cmd商品詳細_Click();
    // The count of filled lines from line 1 (the plain-paper print's count).
    int GetLineNum売伝明細();
    // An empty line above the current one (refused when a named line would
    // leave the frame); the current line out of the slip.
    void InsertLine();
    void DeleteLine();
    // The drop of a dragged line: moved or copied above the drop line.
    void LineMove();
    void LineCopy();
    // The current line's amount and gross profit, committed; its amount only.
    void 明細行計算();
    void 明細行金額計算();
    void cmd行モード_Click();
    // The gross-profit frame's click: shows or hides the figure.
    void Cn粗利表示_Click();
    // The product-detail panel.
    void Clear商品詳細(bool nameToo);
    void Entry商品詳細();
    void cmd商品詳細ESC_Click();
    void cmd商品詳細クリア_Click();
    void cmd商品詳細登録_Click();

    // ---------------------------------------------------------------- saving (Uden_save.cpp)
    // Loads the saved slip of the number shown (an empty slip under that
    // number when none is saved).
    void Read売上伝票();
    // Takes over the quotation being transferred.
    void Read見積転記();
    // Refills the screen from the backup of an interrupted save.
    void Restore売上伝票();
    // What a register-choice button asks for (0 to 5: register and print,
    // print, register, print without date, preview, close).
    void Exec登録Choice(int choice);
    // The checks before a save; false after reporting the first missing entry.
    bool EntryCheck();
    // Saves the slip shown (the watched save); on success the screen is
    // cleared for the next number, on a failure the recovery window opens.
    void Entry売上伝票();
    // Deletes the saved slip of the number shown, after a confirmation.
    void Delete売上伝票();
    // The slip shown as the save takes it, and the header boxes of a slip.
    売上伝票 Gather売上伝票() const;
    void Show売上伝票Header(const 売上伝票& s);

    // ---------------------------------------------------------------- printing (Uden_print.cpp)
    // Prints the slip shown on the stationery of cmb売上伝票用紙 ("N-410" to
    // "N-450", compared exactly; any other text: plain A4), with or without
    // its date, or previews it. A failure is reported; nothing is returned.
    void Exec納品書印刷(bool withDate, bool preview);
    void Exec納品書印刷専用(bool withDate, bool preview);  // N-410
    void Exec納品書印刷N420(bool withDate, bool preview);
    void Exec納品書印刷N430(bool withDate, bool preview);
    void Exec納品書印刷N440(bool withDate, bool preview);
    void Exec納品書印刷N450(bool withDate, bool preview);
    void Exec納品書印刷A4白紙(bool withDate, bool preview);
    // The header boxes as the print hands them over.
    納品書印刷Header Gather納品書印刷() const;
    // Leaving the stationery combo: the proviso panel is for N-420 only.
    void cmb売上伝票用紙_LostFocus();

    // ---------------------------------------------------------------- controls
    // top bar
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    TextBox* txt伝票番号;
    DateBox* txt日付;
    ComboBox* cmb担当;
    Frame3D *fra伝票番号, *fra日付, *fra担当;
    // customer line and tabs
    ComboBox *cmb顧客名, *cmb敬称;
    TabStrip* SSTab1;
    TextBox *txt電話番号, *txt郵便番号, *txt住所1, *txt住所2;
    CommandButton *cmd郵便, *cmd入金;
    DateBox *Dt入金予定日, *txt入金日付, *Dt登録日;
    NumberBox* txt入金;
    ComboBox* cmb売上区分;
    TextBox *txtふりがな, *txtFAX, *txtMail;
    ComboBox* cmb顧客区分;
    QCheckBox* chkクイック読込;
    NumberBox *txt締日, *txt支払日;
    ComboBox *cmb支払月, *cmb税区分, *cmb税端数, *cmb税処理;
    QPlainTextEdit* txt備考;
    TextBox *txt印刷名, *txt請求先名;
    CommandButton* cmd請求先;
    // hidden fields of a loaded slip
    TextBox *txtTime, *txt見積番号;
    // button row
    Frame3D* fraボタン;
    QWidget* lblKeys;  // the key legend
    // line area and totals
    Frame3D *fra明細, *fra合計;
    Frame3D *Cn粗利表示, *Con税抜計, *con税計;
    NumberBox *num粗利, *txt税抜計, *txt税計, *txt合計;
    // register choice, proviso, progress
    Frame3D *SelEnt, *Cn但書;
    // line grid and product-detail panel
    明細Grid* Grid明細;
    CommandButton* cmd行モード;
    Frame3D* Cn商品詳細;
    TextBox *txt品名, *txt商品ふりがな;
    ComboBox *cmb商品区分, *cmb単位;
    NumberBox *num単価, *num仕入単価, *num売上回数, *num在庫数, *num適正在庫数, *num在庫単価, *num在庫金額;
    QCheckBox *chk売上非課税, *chk仕入非課税, *chk在庫管理, *chkクイック;
    ComboBox *cmb売上伝票用紙, *cmb但書;
    ProgressBar* PBar;
    // customer-detail panel
    Frame3D *Con顧客詳細, *Con顧客詳細1;
    TextBox *txtS顧客名, *txtSふりがな, *txtS電話番号, *txtSFAX, *txtS郵便番号, *txtS住所1, *txtS住所2, *txtSMail;
    ComboBox *cmbS敬称, *cmbS顧客区分, *cmbS税区分, *cmbS税端数, *cmbS税処理, *cmbS売上区分, *cmbS支払月;
    NumberBox *txtS締日, *txtS支払日;
    DateBox* DtS登録日;
    TextBox *txtS請求先名, *txtS印刷名;
    QCheckBox* ChkS顧客クイック;
    QPlainTextEdit* txtS備考;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Layout of each area, run once by the constructor.
    void buildTopBar();
    void buildTabs();
    void buildButtonRow();
    void buildLineArea();
    void buildPanels();
    void buildCustomerPanel();
    // The line side's controls, into the line frame and over the slip.
    void buildLineGrid();
    void buildProductPanel();
    // Grid events of the lines.
    void gridBeforeUpdate(CellUpdate& u);
    void gridAfterUpdate(int row, int col);
    void gridEnter(int row, int col, bool& handled);
    void gridPick(int row, int col);
    void gridDoubleClick(int row, int col);
    bool productPanelKey(QObject* o, QKeyEvent* e);
    // The product reading of an accepted name cell.
    void read商品(int row);
    // Writes cells of a line (a failure is reported); false when it failed.
    bool setLineCells(int row, const std::vector<std::pair<int, Value>>& cells);
    // A looked-up product into a line, with the default quantity, the amount
    // and the gross profit; false when a write failed.
    bool placeProductLine(int row, std::vector<std::pair<int, Value>> cells);
    // The unit or product-class list into the grid and the panel.
    void readCodeList(const QString& kind, int col, ComboBox* panelBox);
    // The current line's row, -1 when none.
    int currentLine() const;
    // A value beyond its limit was emptied: Enter leaves the cursor on it.
    bool keepCell_ = false;
    // Key handling of header and panel fields; true consumes the key.
    bool headerKey(QObject* o, QKeyEvent* e);
    bool panelKey(QObject* o, QKeyEvent* e);
    // Where a key moves the focus from a field: to a control, or (to nullptr)
    // into the line grid at a column (-1: its current one). Built once.
    struct FocusMove {
        QObject* field;
        int key;  // Qt::Key_Return stands for both Enter keys
        QWidget* to;
        int column = -1;
    };
    std::vector<FocusMove> moves_;
    void buildHeaderMoves();
    void buildPanelMoves();
    bool moveFocus(QObject* o, QKeyEvent* e);
    // Leaving the staff, honorific or customer-class box registers its word.
    void codeLeft(ComboBox* field);
    // The panel's fields and the header fields the two copies pair them with.
    std::vector<std::pair<QWidget*, QWidget*>> panelPairs() const;
    // The slip date as "yyyy/mm/dd"; Null when the box is empty.
    Value slipDateText() const;
    // The field was left by the user (not by a move of the screen's own).
    bool leftByUser(QEvent* e) const;
    // A header or panel field lost the focus.
    void headerLeft(QObject* o, QEvent* e);
    void processPaint();
    // The next slip number of the counter; "" when there is none.
    QString next伝票番号();

    // What a function key presses with the customer-detail panel hidden and shown.
    struct KeyTarget {
        int key;
        CommandButton* main;
        CommandButton* panel;
    };
    std::vector<KeyTarget> keys_;
    // The number of the slip read from the file (a load, or a restore of a
    // loaded slip); none for a new slip. The slip shown is loaded only while
    // the number box still shows it.
    std::optional<std::int64_t> loadedNumber_;
    bool loaded_ = false;           // the load handler has finished
    bool activatePending_ = false;  // an activation came during the load
    bool backFromModal_ = false;    // the window active before this one was modal
};
