#pragma once
// The screen of one day's money, received (Nden) or paid (Oden): a date box
// with day buttons, the lines in a grid over the side's work table, the
// total and the count, and the buttons. The two screens differ by the
// description below and the few hooks they override; reading, posting and
// deleting are the money_slip routines of the side.
#include "app/core/money_slip.h"
#include "platform/db/Value.h"
#include "platform/ui/Form.h"
#include "platform/ui/WorkTableModel.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>

class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class QLabel;
struct CellUpdate;

// The date display of a money screen by 年号 (Null or empty: "西暦").
struct MoneyDateLayout {
    const char16_t *boxPattern, *boxYearMonth, *gridPattern;
    int boxWidth, dateFrameWidth, totalLeft;  // twips
};

// A button of the row that each screen names and captions its own way.
struct MoneySlipButton {
    const char16_t* name;
    const char16_t* caption;
};

struct MoneySlipScreenDesc {
    const MoneySlipSide* side;
    const char16_t* caption;        // window caption, also the subject of the messages
    int heightTwips;
    const char16_t* gridName;
    const char16_t* countName;      // the count box and its label's text
    const char16_t* countCaption;
    const char16_t* money;          // "入金" / "出金", in the names of what failed
    const char16_t* partyWord;      // "顧客" / "仕入先"
    const char16_t* nameCaption;    // caption of the partner column
    const char16_t* amountCaption;  // caption of the amount column (its field is the side's amount)
    const char16_t* dateCaption;    // caption of the line's own date
    const char16_t* legend;         // the key legend: names from 戻る to 行削除, and ESC (閉じる) where Esc closes
    MoneyDateLayout western, era;
    bool startsToday;               // the date box shows today at start and after a clear
    std::optional<QString> (*lookup)(QWidget* caller);  // the partner lookup component
    MoneySlipButton lookupButton;   // F3: the partner lookup
    MoneySlipButton listButton;     // F7: the money list of the side
    MoneySlipButton tradeButton;    // F8: the sales or purchase list
    const char16_t* tradeScreen;    // the form F8 opens; its button is off when the program lacks it
    bool escUnloads;                // Esc unloads the screen at once; otherwise it does nothing
};

class MoneySlipScreen : public Form {
    Q_OBJECT
public:
    // The grid's columns, in the order of the work table.
    enum Col { C行番号, Cチェック, C名称, C金種, C金額, C値引き, C日付, C読込日付, C読込行番号 };

    MoneySlipScreen(const QString& formName, const MoneySlipScreenDesc& desc);

    void FormInit();
    // A blank slip of 入出金伝票行数 lines; with resetDate the date box shows
    // today (startsToday) or nothing.
    void Clear明細(bool resetDate);
    void AddCmdin明細();
    void Read明細();
    void Calc明細();
    void Entry明細();
    void Delete明細();
    void DeleteLine();

    void cmd読込_Click();
    void cmd戻る_Click();
    void cmdメニュー_Click();
    void cmd参照_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    void cmdクリア_Click();
    void cmd行削除_Click();
    void cmd閉じる_Click();
    void cmdMonBef_Click();
    void cmdMonNext_Click();
    void cmdHint_Click();
    void txt日付_Enter();
    void txt日付_LostFocus();

    // The day the lines were read or restored for; no value after a clear.
    std::optional<QDate> LinesDay() const { return linesDay_; }

    Frame3D *ImFrame3D1, *ImFrame3D2, *ImFrame3D3, *ImFrame3D4, *ImFrame3D5, *ImFrame3D6, *ImFrame3D8;
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    DateBox* txt日付;
    NumberBox *txt合計, *num件数;
    DataGrid* Grid明細;
    ProgressBar* PBar;
    QWidget* Label37;  // the key legend
    QStringList 名称List, 金種List;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The partner list of the lines' drop-down; no value leaves the list as it is.
    virtual std::optional<QStringList> partyList() = 0;
    // Posts the lines for the day; false when it failed (reported here).
    virtual bool postLines(QDate day) = 0;
    // The lines shown are not the box's day (or none while the day holds rows).
    virtual void linesOfAnotherDay() = 0;
    // While a posting that did not finish is being restored, leaving the date box reads nothing.
    virtual bool restoring() const { return false; }
    // Puts back the lines of a posting that did not finish (on load while restoring()).
    virtual void restoreLines() {}
    // F7 and F8: the money list and the sales or purchase list.
    virtual void openList() = 0;
    virtual void openTradeList() = 0;

    std::optional<QDate> day() const;
    QString currentName() const;
    void showProgress(int v);
    QString what(const char16_t* action) const;  // "入金伝票の登録" and the like
    void setLinesDay(std::optional<QDate> d) { linesDay_ = d; }

    const MoneySlipScreenDesc& desc_;

private:
    void beforeColUpdate(CellUpdate& u);
    QString lineName(const QString& text) const;
    void afterColUpdate(int row, int col);
    void enterKey(int row, int col, bool& handled);
    void moveDay(int days);
    std::optional<QDate> linesDay_;
    std::array<GridColumn, 9> columns_;
};
