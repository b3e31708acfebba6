#pragma once
// The maintenance screen: one tab per housekeeping task. The frame sets the
// tabs up (FormInit), passes the function keys on and carries the hint and
// navigation buttons; each tab is a class of its own that reaches the frame
// through HosyuContext.
#include "app/maintenance/HosyuTables.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QList>
#include <functional>

class CommandButton;
class DateBox;
class ProgressBar;
class QPlainTextEdit;
class TabStrip;
class TextBox;
class Hosyu;
class HosyuConversionTab;
class HosyuDeleteTab;
class HosyuImportTab;
class HosyuCustomerRenameTab;
class HosyuRenameTab;
class HosyuCopyTab;
class HosyuOpeningTab;
class HosyuPeriodTaxTab;
class HosyuHistoryTab;
class HosyuSplitTab;
class HosyuOldDataTab;

// What a tab may use of the frame.
struct HosyuContext {
    Hosyu* form = nullptr;
    ProgressBar* PBar = nullptr;  // over the middle of the tab area, hidden when idle
    // Lets a key of the frame's key table click this button (on its tab only).
    std::function<void(const QString& buttonName, CommandButton* button)> BindKey;
};

class Hosyu : public Form {
    Q_OBJECT
public:
    Hosyu();

    // Puts every tab into its set-up. Each step runs on its own: a database
    // failure in one is reported once and the rest still run.
    void FormInit();
    HosyuContext& context() { return ctx_; }

    TabStrip* SSTab1;
    ProgressBar* PBar;
    HosyuOpeningTab* tab期首登録;
    HosyuCopyTab* tabデータコピー;
    HosyuDeleteTab* tab一括削除;
    HosyuHistoryTab* tab商品実績;
    HosyuPeriodTaxTab* tab締日消費税保守;
    HosyuCustomerRenameTab* tab顧客名変更;
    HosyuRenameTab* tab仕入先品名変更;
    HosyuSplitTab* tabデータ分割;
    HosyuOldDataTab* tab旧データ;
    HosyuConversionTab* tabデータコンバータ;
    HosyuImportTab* tabデータインポート;
    QList<CommandButton*> hintButtons;

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    void build();
    void applyDateFormats();
    HosyuContext ctx_;
    QHash<QString, CommandButton*> keyButtons_;  // by button name, as bound by the tabs
};
