#pragma once
// What the sales list (UriageList) and the purchase list (SiireList) share:
// the partner box, the period with its month buttons, the product text and
// the read order, the read-only grid over the side's list table, the request
// taken over on activation, the jump to the slip or the money slip behind a
// row, and the print panel (the list on A4, the ledger cards LG-910 and
// LG-920 with their start line). The two screens differ by the description
// below and by their own header figures, reading and further panels.
#include "app/base/CompanySettings.h"
#include "app/base/FormHandOver.h"
#include "platform/ui/Form.h"
#include "platform/ui/WorkTableModel.h"

#include <QDate>
#include <functional>
#include <optional>
#include <span>

class ComboBox;
class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class TextBox;

// The columns both lists show alike; the rest are each list's own. Widths
// in twips: the day holds an era date ("S63/12/28"), each figure the widest
// its slip line takes ("-99,999,999.99" a price, "-9,999,999,999" an amount
// or balance); the name shows as much of a long name as is left.
namespace ListColumn {
constexpr QStringView kWhole = u"#,###";
constexpr GridColumn 日付{.field = u"日付", .caption = u"日付", .widthTwips = 990, .format = u"yy/mm/dd",
                         .kind = CellKind::Date, .frozen = true};
constexpr GridColumn 商品名{.field = u"商品名", .caption = u"品　　名", .widthTwips = 2910, .format = u"", .frozen = true};
constexpr GridColumn 単位{.field = u"単位", .caption = u"単位", .widthTwips = 700, .format = u""};
constexpr GridColumn 数量{.field = u"数量", .caption = u"数　量", .widthTwips = 1185, .align = GridAlign::Right,
                         .format = kWhole, .kind = CellKind::Number};
constexpr GridColumn 単価{.field = u"単価", .caption = u"単　価", .widthTwips = 1470, .align = GridAlign::Right,
                         .format = kWhole, .kind = CellKind::Number};
constexpr GridColumn 金額{.field = u"金額", .caption = u"金　額", .widthTwips = 1470, .align = GridAlign::Right,
                         .format = kWhole, .kind = CellKind::Number};
constexpr GridColumn 残高{.field = u"残高", .caption = u"残高", .widthTwips = 1470, .align = GridAlign::Right,
                         .format = kWhole, .kind = CellKind::Number};
}  // namespace ListColumn

struct LedgerListDesc {
    const char16_t* caption;        // the window caption, also the list's name in failure reports
    int heightTwips;
    const char16_t* partyLabel;     // the label beside the partner box
    const char16_t* partyCombo;     // the partner box's name
    const char16_t* productLabel;   // the label beside the product text
    const char16_t* grid;           // the grid's name
    const char16_t* paperCombo;     // the stationery combo of the print panel
    QString 用紙Rec::*paper;        // its starting value
    const char16_t* listTable;      // the grid's work table
    const char16_t* printTable;     // the ledger cards' copy of it
    // The grid columns the jump reads, and those the decimals setting formats.
    int col日付, col伝票番号, col伝票名, col数量, col単価;
    QString 自社情報Rec::*decimals;  // 売上小数 or 仕入小数
    const char16_t* slipLabel;      // 伝票名 of rows that belong to a slip
    const char16_t* slipScreen;     // opened on the row's slip number
    QString FormHandOverRec::*slipHandOver;
    const char16_t* moneyScreen;    // opened on the row's day
    // Layouts: the A4 list, and key and layout of each ledger card.
    const char16_t* listLayout;
    const char16_t *lg910Key, *lg910Layout, *lg920Key, *lg920Layout;
};

// One figure of a list header: the box's name, its caption and the caption's
// place in the header frame (twips; the box sits under it).
struct HeaderBox {
    const char16_t* name;
    const char16_t* caption;
    int left, top;
};

// The period boxes and the grid's dates by 年号: "和暦" the era, anything
// else (unset too) the Gregorian calendar.
struct DateLayout {
    const char16_t *boxPattern, *yearMonth, *gridPattern;
    int boxWidth, endLeft, frameWidth, tildeLeft;
};
const DateLayout& ListDateLayout();

class DateBox;
// True when both period boxes hold a date; otherwise the first empty one is
// named by the "required" message and takes the focus.
bool PeriodBoxesFilled(DateBox* from, DateBox* to);

// The two lists.
enum class ListSide { 売上, 仕入 };
const LedgerListDesc& LedgerList(ListSide side);

class LedgerListScreen : public Form {
    Q_OBJECT
public:
    LedgerListScreen(const QString& formName, ListSide side);

    // Loads the partner of the box when it names one, then completes the
    // period and reads the list and its figures.
    void cmd読込_Click();
    // The month buttons: the period before or after the one shown, then the
    // list and its figures; nothing when a date box is empty.
    void cmdMonBef_Click() { movePeriod(-1); }
    void cmdMonNext_Click() { movePeriod(1); }
    // The product lookup: a product chosen becomes the product text; a
    // lookup closed without a choice leaves it.
    void cmd品名_Click();
    void cmdクリア_Click();
    void cmdHint_Click();

    // The print panel: today's date, the start lines of the stationery shown.
    void cmd印刷_Click();
    // 0 prints after the printer dialog, 1 previews, 2 cancels; the panel
    // hides in every case.
    void cmd売上一覧印刷_Click(int index);

    ComboBox* cmb名称;
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    Frame3D* ImFrame3D3;
    DateBox *txt開始, *txt終了;
    NumberBox* txt締日;  // hidden: the closing day in use (0 or 31: calendar months)
    TextBox* txt品名;
    ComboBox* cmb読込順;
    DataGrid* Grid明細;
    ProgressBar* PBar;
    Frame3D* SelEnt;
    DateBox* Dt印刷日;
    ComboBox *cmb一覧用紙, *cmb印刷開始行;

    // The list and its header figures, read again.
    virtual void CalcHeader() = 0;

protected:
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The side's reading of the list from the controls.
    virtual void readList() = 0;
    // Loads the partner named in the box; returns its closing day.
    virtual int loadParty() = 0;
    // Empties the list, the period and the figures.
    virtual void clearList() = 0;
    // Runs before a month button reads.
    virtual void beforePeriodStep() {}

    // The header figure boxes of the table in `area`, read-only with the
    // amount pattern; out[i] receives the box of table[i].
    void buildHeaderBoxes(QWidget* area, std::span<const HeaderBox> table, std::span<NumberBox**> out);
    // Binds the grid, lays the dates out by 年号, formats quantity and unit
    // price by the decimals setting ("standard": thousands separators, two
    // decimals), fills the read order and the stationery combo.
    void initShared();
    // Empties the list, the period and the figures; closing day 0.
    void clearShared(std::initializer_list<NumberBox*> figures);
    // Fills the partner box from the names of `sql` (first column); no name
    // leaves the box as it was.
    void fillPartyCombo(const QString& sql, const QString& what);

    std::optional<QDate> start() const;
    std::optional<QDate> end() const;
    int closingDay() const;
    void setPeriod(const QString& start, const QString& end);
    // Completes empty period boxes from the billing period of today and
    // the closing day; false, after the message and with the focus in the
    // box, when a box is still empty.
    bool checkPeriod();
    // The header figures: the balance boxes grey when the period or the
    // partner is missing; with both dates, calc runs. False when a date is
    // missing or calc failed (reported).
    bool computeHeader(std::initializer_list<NumberBox*> balances, const std::function<void()>& calc);
    // Empties the list table; a failure is reported as `what`.
    void emptyList(const QString& what);
    // Runs the side's read with the progress bar; a failure is reported and
    // leaves the list empty. Then shows the rows and moves the focus.
    void runRead(const std::function<int(const std::function<void(int)>& progress)>& read);
    void rebind();
    // The slip behind the current row, or the money slip of its day.
    void openRowSlip();
    // Runs fill (print data); a database failure is reported and nothing
    // prints (false).
    bool prepare(const std::function<void()>& fill);
    // The list and the ledger cards.
    void printList(bool preview);
    // 一覧印刷データ's heading: the partner, the period and heading_ as shown.
    void fillListHeading();
    void printLedgerCard(bool lg920, bool preview);
    QString what(const char16_t* action) const;

    const LedgerListDesc& desc_;
    // The header boxes the printed heading shows as they read: balance
    // carried, tax, money received or paid, the total before tax, balance,
    // slip count. Set by the screen when it builds them.
    struct ListHeading {
        NumberBox *繰越, *税計, *入出金額, *税抜計, *残高, *伝票枚数;
    } heading_{};

private:
    void movePeriod(int step);
    void fillStartLines(const QString& paper);
};
