#pragma once
// The tabs that handle the data file whole: "データコピー" (its copy to and
// from a file the user names), "データ分割" (the split of old data and its
// undo) and "旧データ" (another data file opened in place of the one in use). The work is the widget-free routines of DataFiles.h and
// Split.h; the tabs ask, show the progress and tell the outcome.
#include <QString>
#include <QStringList>
#include <QWidget>

struct FileDialogParams;
struct HosyuContext;
class ComboBox;
class CommandButton;
class DateBox;
class Frame3D;
class ProgressBar;
class QLabel;
class QPlainTextEdit;
class TextBox;

class HosyuCopyTab : public QWidget {
    Q_OBJECT
public:
    HosyuCopyTab(QWidget* parent, HosyuContext& ctx);
    // Copies the data file in use to a file the user names.
    void SaveDataFileToHdd();
    // Replaces the data file in use by a file the user picks.
    void ReadDataFileFromHdd();

    QLabel* lblデータコピー;
    CommandButton *cmdHD書込, *cmdHD読込;

    // The floppy half: the set written disk by disk, and read back.
    void FDDBuckUp();
    bool RestoreZOH();
    // Packs the data file in use into folder/archive; tells how in the
    // archiver's box. True when the archive was made.
    bool CreateLzhFile(const QString& folder, const QString& dataName, const QString& archiveName);
    // Extracts the data file from folder/archive and puts it in place; tells
    // how in the archiver's box. True when it was put in place.
    bool DefrostZOH(const QString& folder, const QString& dataName, const QString& archiveName);
    // The drives: mounted removable volumes, then the folders picked.
    void RefreshFDD();
    void cmdFDD参照_Click();

    ComboBox* cmbFDD;
    CommandButton *cmdFDD参照, *cmdFD書込, *cmdFD読込;
    QLabel* FddMsg;

private:
    // The file chosen in the dialog, or an empty text when cancelled.
    QString chooseFile(const QString& title, const QString& proposed, int (*dialog)(QWidget*, FileDialogParams&));
    QString lastFolder_;  // where the dialogs open next; the data folder at first
    QStringList picked_;  // folders picked as drives in this run
};

class HosyuSplitTab : public QWidget {
    Q_OBJECT
public:
    HosyuSplitTab(QWidget* parent, HosyuContext& ctx);
    void Cmd分割実行_Click();
    void cmd分割戻す_Click();
    // The split after the question: the checks, then the steps with the meter.
    void Exec分割実行();

    QPlainTextEdit* txt分割説明;
    DateBox* dt分割日付;
    TextBox* txt分割ファイル名;
    CommandButton *Cmd分割実行, *cmd分割戻す;
    Frame3D* Conメータ;  // shown only while a split runs
    ProgressBar* CSMeter2;
};

// Another data file (a split archive, say) opened as DataDB in place of the
// data file in use, and back again. DataFilePath, the settings and the
// lookups stay those of the data file in use.
class HosyuOldDataTab : public QWidget {
    Q_OBJECT
public:
    HosyuOldDataTab(QWidget* parent, HosyuContext& ctx);
    // The file chosen, or an empty text when cancelled.
    QString GetOldDataFileName();
    void cmd旧データ参照_Click();
    void cmd現データ_Click();
    // The label names the file DataDB holds.
    void ShowCurrentFileName();

    QLabel* LblCurrentFileName;
    CommandButton *cmd旧データ参照, *cmd現データ;
};
