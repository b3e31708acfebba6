#pragma once
// The company-information screen: the company's name lines, postal code,
// address, telephone, fax and bank lines of the single 自社情報 row, and the
// reset of that row to default settings.
#include "platform/ui/Form.h"

class CommandButton;
class TabStrip;
class TextBox;
struct 自社情報Fields;

class JisyaInfo : public Form {
    Q_OBJECT
public:
    JisyaInfo();

    void Clear自社情報();
    void Read自社情報();
    // Saves the nine boxes after a confirmation; true when stored.
    bool Entry自社情報();
    // Replaces the row by default settings after a confirmation; true when done.
    bool Delete自社情報();

    TabStrip* SSTab1;
    CommandButton *cmd戻る, *cmdメニュー, *cmd登録, *cmd削除, *cmdクリア, *cmd閉じる;
    TextBox *txt自社名, *txt自社名2, *txt郵便番号, *txt住所1, *txt電話番号, *txtFAX, *txt取引銀行1, *txt取引銀行2,
        *txt取引銀行3;

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    自社情報Fields gather() const;
    void cmd登録_Click();
    void cmd戻る_Click();
    void cmd閉じる_Click();
    void cmdクリア_Click();
    void txt郵便番号_LostFocus();
};
