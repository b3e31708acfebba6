#pragma once
// The tab of bulk deletion: one customer or supplier with its data, or a
// whole kind of data, or everything with the settings rows reset.
#include "app/maintenance/Deletes.h"

#include <QList>
#include <QWidget>

struct HosyuContext;
class CommandButton;
class TextBox;

class HosyuDeleteTab : public QWidget {
    Q_OBJECT
public:
    HosyuDeleteTab(QWidget* parent, HosyuContext& ctx);
    void cmd一括削除1_Click();
    void cmd一括削除3_Click();
    void cmd顧客参照_Click();
    void cmd仕入先参照_Click();
    // The 実行 button of that number (1 to 10).
    CommandButton* button(int number) const;

    TextBox *txt顧客名, *txt仕入先名;
    CommandButton *cmd顧客参照, *cmd仕入先参照;

private:
    QList<CommandButton*> buttons_;  // 1 to 10 at index - 1
};
