#pragma once
// The list screen of a period's money, received (NyukinList) or paid
// (OdenList): the rows of money slips and of money taken or paid on slips in
// a read-only grid over the side's list table, filtered by partner and money
// kind, with their total; printing of the list and the slip behind a row.
// The two screens differ by the description below; the read itself is the
// money-list routine of the side (app/core/money_list.h).
#include "app/core/money_list.h"
#include "app/base/FormHandOver.h"
#include "platform/ui/Form.h"
#include "platform/ui/WorkTableModel.h"

#include <QStringList>
#include <array>
#include <optional>

class ComboBox;
class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class QLabel;

struct MoneyListScreenDesc {
    const MoneySlipSide* side;
    const char16_t* caption;        // window caption
    int heightTwips;
    const char16_t* comboName;      // the partner filter and its label's text
    const char16_t* partyCaption;
    const char16_t* kindCaption;    // label of the money-kind filter
    bool kindPickOnly;              // the money kind is only picked: typing and Delete do nothing
    const char16_t* totalCaption;
    const char16_t* lookupName;     // the lookup button and its caption
    const char16_t* lookupCaption;
    const char16_t* partyColumnCaption;  // captions of the grid's columns that differ
    const char16_t* dayCaption;
    const char16_t* kindColumnCaption;
    const char16_t* amountCaption;
    const char16_t* layout;         // the report layout of the printed list
    const char16_t* slipScreen;     // the slip behind a row of money taken or paid on a slip
    QString FormHandOverRec::*slipHandOver;  // its number goes here
    const char16_t* moneyScreen;    // the money slip behind its rows, opened on the row's day
    std::optional<QString> (*lookup)(QWidget* caller);
    QStringList (*partyWords)();    // the partner filter's list; empty leaves it as it is
};

class MoneyListScreen : public Form {
    Q_OBJECT
public:
    // The grid's columns, in the order of the list table.
    enum Col { Cチェック, C日付, C表示日付, C名称, C金種, C金額, C残高, C伝票番号, C伝票区分 };

    MoneyListScreen(const QString& formName, const MoneyListScreenDesc& desc);

    void FormInit();
    void Clear一覧();
    void AddCmdin一覧();
    void Read一覧();
    void Prn一覧(bool preview);

    void cmd読込_Click() { Read一覧(); }
    void cmd参照_Click();
    void cmd印刷_Click();
    void cmd印刷サブ_Click(int index);
    void cmd伝票_Click();
    void cmdクリア_Click();
    void cmdHint_Click();
    void cmdMonBef_Click() { moveMonth(-1); }
    void cmdMonNext_Click() { moveMonth(1); }

    Frame3D *Frame期間, *Frame合計, *SelEnt;
    CommandButton *cmdMonBef, *cmdMonNext, *cmdHint;
    DateBox *txt開始, *txt終了;
    QLabel* lblから;
    NumberBox* txt合計;
    ComboBox *cmb名称, *cmb金種, *cmb表示順;
    DataGrid* Grid明細;
    ProgressBar* PBar;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void moveMonth(int months);
    void showTotal();
    void rebind();
    QString what(const char16_t* action) const;
    const MoneyListScreenDesc& desc_;
    std::array<GridColumn, 9> columns_;
};
