#pragma once
// The balance tabs. "期首登録": the opening balances of one side in a grid over the
// work table w期首, their save, the deletion of ticked opening rows, and the
// recalculation of every running balance. The work is the widget-free
// routines of balances.h.
#include <QWidget>

struct HosyuContext;
class ComboBox;
class CommandButton;
class DataGrid;
class DateBox;
class TextBox;
class QLabel;

class HosyuOpeningTab : public QWidget {
    Q_OBJECT
public:
    HosyuOpeningTab(QWidget* parent, HosyuContext& ctx);
    // The grid's columns, in w期首's order.
    enum GridCol { Colチェック, Col名称, Col仕入先名, Col残高 };

    // The side the combo shows: "売上", else the purchase side.
    bool PurchaseSide() const;
    // Captions and the shown name column by the side, then the side read.
    void cmb期首区分_LostFocus();
    void Read売上期首();
    void Read仕入期首();
    // False (with its message and focus) when the date is missing or a name
    // is on two lines.
    bool Chk期首();
    void Calc期首残高();
    void Clear期首();
    void AddNewRec期首();
    void cmd期首参照_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    void cmd残高再計算_Click();
    void FormInit();

    ComboBox* cmb期首区分;
    DateBox* txt日付;
    DataGrid* Grid明細;
    TextBox* txt合計;
    QLabel* lbl削除中;
    CommandButton *cmd期首参照, *cmd登録, *cmd削除, *cmd残高再計算;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int nameColumn() const { return PurchaseSide() ? Col仕入先名 : Col名称; }
    void readSide(bool purchase);
    void rebind();
    HosyuContext& ctx_;
};

// The tab "締日消費税保守": one name's period-tax rows listed for a period,
// and the ticked ones deleted with the balances walked again.
class HosyuPeriodTaxTab : public QWidget {
    Q_OBJECT
public:
    HosyuPeriodTaxTab(QWidget* parent, HosyuContext& ctx);
    enum GridCol { Colチェック, Col日付, Col商品名, Col金額 };
    bool PurchaseSide() const;
    void cmb消費税保守区分_LostFocus();
    void cmd読込消費税保守_Click();
    void cmd行削除消費税保守_Click();
    void cmd消費税保守参照_Click();
    void cmd消費税保守クリア_Click();
    void FormInit();

    ComboBox* cmb消費税保守区分;
    QLabel* lbl消費税保守;
    TextBox* txt締日名称;
    DateBox *txt開始, *txt終了;
    QLabel* Label30;
    DataGrid* Grid締日消費税;
    CommandButton *cmd消費税保守参照, *cmd読込消費税保守, *cmd行削除消費税保守, *cmd消費税保守クリア;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rebind();
    bool listedPurchase_ = false;  // the side and name the list was read for
    QString listedName_;
};

// The tab "商品実績": one customer's or supplier's product history edited in
// a grid over w商品売上実績 and stored back, or ticked products deleted.
class HosyuHistoryTab : public QWidget {
    Q_OBJECT
public:
    HosyuHistoryTab(QWidget* parent, HosyuContext& ctx);
    enum GridCol { Colチェック, Colcode, Col名称, Col商品区分, Col単位, Col単価, Col非課税, Col回数 };
    bool PurchaseSide() const;
    void Clear売上実績();
    void cmd読込_Click();
    void cmd顧客商品実績_Click();
    void cmd登録商品実績_Click();
    void cmd行削除_Click();

    ComboBox *cmb区分, *cmb顧客売上実績;
    DataGrid* Grid商品売上実績;
    CommandButton *cmd読込, *cmd顧客商品実績, *cmd登録商品実績, *cmd行削除;

private:
    // Stores the grid under the name and side shown, asking first when told,
    // the ticked lines dropped first when told.
    bool store(bool ask, bool dropTicked);
    void rebind();
};
