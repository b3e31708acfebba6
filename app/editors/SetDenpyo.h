#pragma once
// The stationery screen: which stationery each document prints on (five
// lists and the blank-line switch of the A4 purchase slip, in the first
// 自社情報 row), the way into the twenty layout editors and into the
// catalogue of the maker's stationery.
#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <optional>

class ComboBox;
class QCheckBox;
class QLabel;
class TabStrip;

class SetDenpyo : public Form {
    Q_OBJECT
public:
    SetDenpyo();

    void FormInit();
    void Clear伝票設定();
    void Read伝票設定();
    void Entry伝票設定();
    // Entry伝票設定, then the shared stationery settings re-read whatever the answer.
    void cmd登録_Click();
    void cmdクリア_Click() { Clear伝票設定(); }

    TabStrip* SSTab1;
    QLabel* lblはじめに;
    QLabel* Image2;
    ComboBox *cmb売上伝票用紙, *cmb請求書用紙, *cmb見積書用紙, *cmb売上一覧用紙, *cmb仕入一覧用紙;
    QCheckBox* chk仕伝A4空白行印刷;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::optional<DbError> readFailure_;  // why the row could not be read at the last read
};
