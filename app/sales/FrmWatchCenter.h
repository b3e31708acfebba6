#pragma once
// The recovery window of a watched save (sales slip or receipt) that did not
// pass all its stages: it names the slip, and offers to show it again from
// its backup (再表示), to discard the backup (中止) or to leave everything as
// it is (閉じる). It reads WatchCenterInfo and keeps no data of its own.
#include "platform/ui/Form.h"

class CommandButton;
class Frame3D;
class QLabel;
class QPlainTextEdit;

class FrmWatchCenter : public Form {
    Q_OBJECT
public:
    FrmWatchCenter();

    // Shows the window in its normal state, modally, after a failed save.
    static void ShowRecovery();

    // The message and the details of the interrupted save.
    static QString TitleMessage();
    static QString Details();

    void cmd再表示_Click();
    void cmdキャンセル_Click();
    void cmd閉じる_Click();

    Frame3D* imContainer3D1;
    QLabel *Label1, *Label2, *LblTitleMsg, *LblProcName, *Image1;
    CommandButton *cmd閉じる, *cmd再表示, *cmdキャンセル;
    QPlainTextEdit* txtHint;

protected:
    void Form_Load() override;
};
