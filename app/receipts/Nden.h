#pragma once
// The receipt screen: the money received from customers on one day, one
// line per amount or discount, in the grid over w入金伝票. The screen
// gathers nothing itself: reading, posting and deleting are receipts_base
// routines over the work table the grid edits.
#include "platform/db/Value.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <optional>

class CommandButton;
class DataGrid;
class DateBox;
class Frame3D;
class NumberBox;
class ProgressBar;
class QLabel;
struct CellUpdate;

class Nden : public Form {
    Q_OBJECT
public:
    // The grid's columns, in the order of w入金伝票.
    enum Col { C行番号, Cチェック, C名称, C金種, C入金額, C値引き, C日付, C読込日付, C読込行番号 };

    Nden();

    void FormInit();
    // A blank slip of 入金伝票行数 lines; with setToday the date box shows today.
    void Clear入金伝票(bool setToday);
    void AddCmdin入金伝票();
    void Read入金伝票();
    void Calc入金伝票();
    void Entry入金伝票();
    void Delete入金伝票();
    void Restore入金伝票();
    void DeleteLine();

    void cmd読込_Click();
    void cmd戻る_Click();
    void cmdメニュー_Click();
    void cmd顧客参照_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    void cmd入金一覧_Click();
    void cmd元帳_Click();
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
    NumberBox *txt合計, *num入金件数;
    DataGrid* Grid入金;
    ProgressBar* PBar;
    QLabel* Label37;
    QStringList 顧客List, 金種List;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void beforeColUpdate(CellUpdate& u);
    void afterColUpdate(int row, int col);
    void enterKey(int row, int col, bool& handled);
    void moveDay(int days);
    QString currentName() const;
    void showProgress(int v);
    std::optional<QDate> day() const;
    std::optional<QDate> linesDay_;
};
