#pragma once
// The company-information screen: the company's name lines, postal code,
// address, telephone, fax and bank lines of the single 自社情報 row, and the
// reset of that row to default settings.
#include "app/settings/CompanyInfo.h"
#include "platform/ui/BoundControls.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <optional>

class TabStrip;
class TextBox;

class JisyaInfo : public Form {
    Q_OBJECT
public:
    JisyaInfo();

    void Clear自社情報();
    void Read自社情報();
    // Saves the nine boxes after a confirmation.
    void Entry自社情報();
    // Replaces the row by default settings after a confirmation.
    void Delete自社情報();
    // Entry自社情報, then the shared settings reloaded whatever the answer.
    void cmd登録_Click();
    void cmdクリア_Click();

    TabStrip* SSTab1;
    TextBox *txt自社名, *txt郵便番号, *txt住所1, *txt取引銀行3;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void txt郵便番号_LostFocus();
    // Tells why nothing can be stored while the row could not be read; true then.
    bool refuseUnread(const QString& what) const;
    BoundControls<自社情報Fields> boxes_;
    std::optional<DbError> readFailure_;  // why the row could not be read at the last read
};
