#pragma once
// The quotation screen: one quotation at a time, its header (number, date,
// person in charge, customer block and terms, tax settings), the conditions
// and memo panels, up to one hundred lines with subtotal lines, the
// product-detail panel and the totals.
//
// The screen is one class in several source files, by concern:
//   Mitumori.cpp         the window, life cycle, keys and the button row
//   Mitumori_header.cpp  customer, code lists, the drop-downs' keys and
//                        registrations, postal code, conditions and memo
//   Mitumori_lines.cpp   the line grid, lookups into lines, line operations,
//                        subtotals, totals and the product-detail panel
//   Mitumori_documents.cpp  saving, loading, browsing, deleting, transfer
//   Mitumori_print.cpp   printing on Q-310 or plain A4
// The line and total arithmetic is in quote_calc.
#include "app/lines/LineGrid.h"
#include "app/masters/ProductPanel.h"
#include "app/quotes/quote_store.h"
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
class QPlainTextEdit;
class TabStrip;
class TextBox;
struct CellUpdate;

// The class is named in ASCII for moc.
class Mitumori : public Form {
    Q_OBJECT
public:
    Mitumori();
    ~Mitumori() override;

    // ---------------------------------------------------------------- life cycle (Mitumori.cpp)
    // One-time set-up: date formats by 年号, grid formats by the decimals
    // settings, the totals frames by 見積税計算, the stationery list.
    void FormInit();
    // Empties the screen for a new quotation; with full the number is
    // emptied and every list read again.
    void Clear見積書(bool full);
    // Empties the customer block; the tax combos to the company settings.
    void Clear個人情報_見積();
    // The 100 empty lines.
    void Clear見積明細();

    // ---------------------------------------------------------------- buttons (Mitumori.cpp)
    void cmd戻る_Click();
    void cmdメニュー_Click();
    void cmd閉じる_Click();
    void cmdクリア_Click();
    void cmdHint_Click();
    void cmd税計算_Click();
    void cmd見積一覧_Click();
    void cmd売上伝票_Click();
    void EscKey();

    // ---------------------------------------------------------------- header (Mitumori_header.cpp)
    void AddCmd顧客名in見積();
    void Read顧客区分();
    void Read担当in見積();
    void Read敬称in見積();
    void Read支払条件();
    void Read有効期限();
    void Read受渡場所();
    void cmb顧客名_LostFocus();
    void cmd顧客参照_Click();
    void cmd郵便番号_Click();
    void txt郵便番号_LostFocus();
    void cmd支払条件_Click();
    void cmd条件確定_Click();
    void cmd支払条件クリア_Click();
    void cmd伝票メモ_Click();
    void cmdメモ閉じる_Click();
    void cmdメモ_Click();

    // ---------------------------------------------------------------- lines (Mitumori_lines.cpp)
    void Read商品名in見積();
    void Read売上実績(const QString& customer);
    void Read単位in見積();
    void Read商品区分();
    // Recomputes the four totals from w見積明細.
    void Calc明細();
    // The current line's amount and gross profit from its shown cells.
    void 明細行金額計算();
    void cmd商品_Click();
    // The names from the line given (0-based) on, one a line, each matched
    // in 商品マスタ; a name left over past the last line is not placed and
    // the missing room is told. One transaction.
    void PlaceProducts(const QStringList& names, int first);
    void cmd行挿入_Click();
    void cmd行削除_Click();
    void cmd行モード_Click();
    void InsertLine();
    void DeleteLine();
    void LineMove();
    void LineCopy();
    void cmd小計_Click();
    void Create小計();
    void cmd商品詳細_Click();
    void Clear商品詳細(bool nameToo);
    void Entry商品詳細();
    void cmd商品詳細ESC_Click();
    void cmd商品詳細クリア_Click();
    void cmd商品詳細登録_Click();

    // ---------------------------------------------------------------- documents (Mitumori_documents.cpp)
    void cmd登録_Click();
    // A register-panel button, 0 to 4: 登録+印刷, 登録, ﾌﾟﾚﾋﾞｭｰ, 印刷, 閉じる.
    void cmd登録サブ_Click(int index);
    // The checks before a save or transfer; false after telling the first
    // missing entry, the focus on it.
    bool 見積書EntryCheck();
    // Saves the quotation shown; finish: the completion notice, a cleared
    // screen and the next number.
    void Entry見積書(bool finish);
    見積書Header Gather見積書() const;
    // Loads the saved quotation of the number shown (a cleared screen with
    // that number when none is saved).
    void Read見積書();
    bool Read見積書ヘッダ();
    void txt伝票番号_LostFocus();
    void cmdMonBef_Click();
    void cmdMonNext_Click();
    void cmd削除_Click();
    void Delete見積書();
    bool Check見積転記();
    void cmd転記_Click();
    void Trans売上伝票();
    int GetLineNum見積明細();
    // ---------------------------------------------------------------- printing (Mitumori_print.cpp)
    void Exec見積印刷(bool preview);

    // ---------------------------------------------------------------- controls
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    TextBox* txt伝票番号;
    Frame3D *ImFrame3D3, *ImFrame3D4;
    DateBox* txt日付;
    ComboBox *cmb担当, *cmb顧客名, *cmb敬称;
    TabStrip* SSTab1;
    TextBox *txtふりがな, *txt郵便番号, *txt住所1, *txt住所2;
    CommandButton *cmd郵便番号, *cmd支払条件, *cmd伝票メモ, *cmd税計算, *cmd小計, *cmd商品詳細;
    TextBox *txt電話番号, *txtFAX, *txt印刷名;
    ComboBox *cmb顧客区分, *cmb売上区分, *cmb支払月;
    NumberBox *txt締日, *txt支払日;
    QCheckBox* chk顧客クイック;
    Frame3D* Cn税処理;
    ComboBox *cmb税区分, *cmb税端数, *cmb税処理;
    TextBox* txt売上伝票番号;
    CommandButton* cmd行モード;
    明細Grid* Grid明細;
    Frame3D *Cn粗利表示, *Cn税抜計, *Cn税;
    NumberBox *num粗利, *txt税抜計, *txt税計, *txt合計;
    // conditions panel
    Frame3D* Ct見積条件;
    TextBox *txt納期, *txt件名;
    ComboBox *cmb有効期限, *cmb支払条件, *cmb受渡場所;
    // memo panel
    Frame3D* Cnメモ;
    QPlainTextEdit* txtメモ;
    // product-detail panel
    Frame3D* Cn商品詳細;
    ProductPanelFields 商品詳細Fields;
    // register panel and its stationery
    Frame3D* SelEnt;
    ComboBox* cmb見積書用紙;
    ProgressBar* PBar;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildHeader();
    void buildTabs();
    void buildLines();
    void buildPanels();
    void buildMoves();
    // FormInit's set-up of the line grid: formats by the decimals settings,
    // bound to w見積明細.
    void Setup明細();
    // The grid's events.
    void gridBeforeUpdate(CellUpdate& u);
    void gridAfterUpdate(int row, int col);
    void gridEnter(int row, int col, bool& handled);
    void gridPick(int row, int col, int listRow);
    // Writes cells of a line; a failure is reported and false returned.
    bool setLineCells(int row, const std::vector<std::pair<int, Value>>& cells);
    // The amount (and gross profit) of a line from its cells, to write.
    std::vector<std::pair<int, Value>> lineSums(int row, bool withProfit) const;
    // The next quotation number of the counter; "" when there is none.
    QString next見積番号();
    // The lists a full clear reads again, in its order.
    void readLists();
    // The line under the cursor, -1 when none.
    int currentLine() const;
    // A cell as its display shows it: Null where the display is empty.
    Value shownCell(int row, int col) const;
    // The product named in the line's name cell (its indentation dropped)
    // into Current商品; a failed read is reported.
    void seekLineProduct(int row);
    // A unit or class list into the grid's drop-down and the panel's combo.
    void readCodeList(const QString& kind, int col, ComboBox* panelBox);
    // A code-kind list into a combo (its text kept); keepWhenEmpty leaves
    // the list when the kind holds no word.
    void readKind(ComboBox* box, const QString& kind, bool keepWhenEmpty);
    // Leaving an open drop-down registers its word.
    void codeLeft(ComboBox* box);
    bool fieldKey(QObject* o, QKeyEvent* e);
    void fieldLeft(QObject* o);
    // The keys of the header and panel fields: Enter and Right (forward),
    // Left (back), Down and Up for the delivery box; Delete swallowed.
    struct CursorMove {
        QObject* field;
        QWidget* forward;
        QWidget* back;
        bool swallowDelete = false;
    };
    std::vector<CursorMove> moves_;
    bool loaded_ = false;
    bool activatePending_ = false;
    // The number shown was typed by the user since the screen last set it:
    // leaving the box then reads that quotation.
    bool numberTyped_ = false;
    // The number of the quotation read from the file; none for a new one.
    // The quotation shown is loaded only while the number box still shows it.
    std::optional<qint64> loadedNumber_;
};
