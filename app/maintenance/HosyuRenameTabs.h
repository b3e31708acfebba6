#pragma once
// The two rename tabs: "顧客名の変更", and "仕入先名の変更" with "品名の変更".
// The screen gathers the boxes into the rename's input; the course and the
// statements are the rename routines'.
#include "app/maintenance/Renames.h"

#include <QWidget>

struct HosyuContext;
class ComboBox;
class CommandButton;
class QCheckBox;
class TextBox;

class HosyuCustomerRenameTab : public QWidget {
    Q_OBJECT
public:
    HosyuCustomerRenameTab(QWidget* parent, HosyuContext& ctx);
    void Read顧客区分();
    void Chg顧客名();
    void cmd顧客名変更クリア_Click();
    void cmdS顧客_Click();
    void cmd新請求先名参照_Click();

    TextBox *txt旧顧客名, *txt新顧客名, *txt新ふりがな, *txt新印刷名, *txt新請求先名;
    ComboBox* cmb新顧客区分;
    CommandButton *cmdS顧客, *cmd新請求先名参照, *cmd顧客名変更, *cmd顧客名変更クリア;
};

class HosyuRenameTab : public QWidget {
    Q_OBJECT
public:
    HosyuRenameTab(QWidget* parent, HosyuContext& ctx);
    void Read仕入先区分();
    void Read商品区分();
    void Chg仕入先名();
    void Chg品名();
    void cmd仕入先変更クリア_Click();
    void cmd品名変更クリア_Click();
    void cmd旧仕入先名_Click();
    void cmd旧品名_Click();

    TextBox *txt旧仕入先名, *txt新仕入先名, *txt新仕入先ふりがな;
    ComboBox* cmb新仕入先区分;
    TextBox *txt旧品名, *txt新品名, *txt新品名ふりがな;
    ComboBox* cmb新商品区分;
    QCheckBox *Chk売上伝票品名, *chk仕入伝票品名, *Chk見積書品名;
    CommandButton *cmd旧仕入先名, *cmd仕入先名変更, *cmd仕入先変更クリア;
    CommandButton *cmd旧品名, *cmd品名変更, *cmd品名変更クリア;
};
