#include "app/maintenance/HosyuFileTabs.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/maintenance/DataFiles.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/Split.h"
#include "platform/os/Dialogs.h"
#include "platform/os/Services.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace {

const QString kMdbFilter = u"MDB ファイル(*.mdb)|*.mdb|"_s;

// The progress window of a copy, titled "コピー", over the screen while the
// copy runs; it has no cancel.
class CopyProgress {
public:
    CopyProgress(QWidget* owner, const QString& label, bool measured) : dialog_(label, QString(), 0, measured ? 100 : 0, owner) {
        dialog_.setWindowTitle(u"コピー"_s);
        dialog_.setCancelButton(nullptr);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(0);
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
    }
    void set(int percent) { dialog_.setValue(percent); }

private:
    QProgressDialog dialog_;
};

}  // namespace

HosyuCopyTab::HosyuCopyTab(QWidget* parent, HosyuContext&) : QWidget(parent) {
    setObjectName(u"HosyuCopyTab"_s);
    lblデータコピー = MakeLabel(this, u"lblデータコピー"_s,
                          u"データの保存と読込みをします。読込みを行うと現在使用中のデータは上書きされます。注意して使用してください。"_s,
                          {240, 120, 11000, 480});
    lblデータコピー->setWordWrap(true);
    cmdHD書込 = MakeButton(this, u"cmdHD書込"_s, u"実行"_s, {240, 840, 900, 480});
    MakeLabel(this, u"lblHD書込"_s, u"ハードディスク、リムーバブルディスクにコピーする"_s, {1240, 840, 6000, 480});
    cmdHD読込 = MakeButton(this, u"cmdHD読込"_s, u"実行"_s, {240, 1440, 900, 480});
    MakeLabel(this, u"lblHD読込"_s, u"ハードディスク、リムーバブルディスクから読み込む"_s, {1240, 1440, 6000, 480});
    connect(cmdHD書込, &QPushButton::clicked, this, &HosyuCopyTab::SaveDataFileToHdd);
    connect(cmdHD読込, &QPushButton::clicked, this, &HosyuCopyTab::ReadDataFileFromHdd);
}

QString HosyuCopyTab::chooseFile(const QString& title, const QString& proposed,
                                int (*dialog)(QWidget*, FileDialogParams&)) {
    FileDialogParams p;
    p.Filter = kMdbFilter;
    p.DialogTitle = title;
    p.DefaultName = proposed;
    p.InitialDir = lastFolder_.isEmpty() ? DataEnv.DataFolder : lastFolder_;
    if (!dialog(this, p)) return {};
    lastFolder_ = QFileInfo(p.FilePath).absolutePath();
    return p.FilePath;
}

void HosyuCopyTab::SaveDataFileToHdd() {
    const QString to = chooseFile(u"ファイルの保存..."_s, u"Vkt2data.mdb"_s, ShowSaveDialog);
    if (to.isEmpty()) return;
    if (const QString why = CopyOutRefusal(to); !why.isEmpty()) {
        ShowMsg(Msg::その他注意, why);
        return;
    }
    // The save dialog does not ask before replacing a file; this does.
    if (QFileInfo::exists(to) && !ShowMsg(Msg::その他上書き, to)) return;
    try {
        CopyProgress progress(this, QDir::toNativeSeparators(to), true);
        CopyDataFileTo(to, [&progress](int percent) { progress.set(percent); });
    } catch (const DbError& e) {
        ReportDbFailure(e, u"データファイルのコピー"_s);
        return;
    }
    ShowMsg(Msg::その他コピー完了, to + u" に"_s);
}

void HosyuCopyTab::ReadDataFileFromHdd() {
    const QString from = chooseFile(u"ファイルの読込..."_s, QString(), ShowOpenDialog);
    if (from.isEmpty()) return;
    if (const QString why = ReadBackRefusal(from); !why.isEmpty()) {
        ShowMsg(Msg::その他注意, why);
        return;
    }
    if (!ShowMsg(Msg::その他上書き, DataEnv.DataFilePath)) return;
    QString why;
    {
        CopyProgress progress(this, QDir::toNativeSeparators(from), false);
        why = ReplaceDataFile(from);
    }
    if (!why.isEmpty()) {
        ShowMsg(Msg::その他注意, u"データファイルを読み込めませんでした。データファイルは元のままです。\n"_s + why);
        return;
    }
    ShowMsg(Msg::その他読込み完了, DataEnv.DataFilePath + u" に"_s);
}

HosyuSplitTab::HosyuSplitTab(QWidget* parent, HosyuContext&) : QWidget(parent) {
    setObjectName(u"HosyuSplitTab"_s);
    txt分割説明 = Place<QPlainTextEdit>(this, u"txt分割説明"_s, {240, 120, 8400, 3000});
    txt分割説明->setReadOnly(true);
    MakeLabel(this, u"lbl分割日付"_s, u"分割日付"_s, {240, 3360, 1500, 360});
    dt分割日付 = Place<DateBox>(this, u"dt分割日付"_s, {1800, 3360, 1335, 360});
    MakeLabel(this, u"lbl分割ファイル名"_s, u"作成ファイル名"_s, {240, 3840, 1500, 360});
    txt分割ファイル名 = Place<TextBox>(this, u"txt分割ファイル名"_s, {1800, 3840, 4000, 360});
    Cmd分割実行 = MakeButton(this, u"Cmd分割実行"_s, u"分割実行"_s, {1800, 4440, 1500, 480});
    cmd分割戻す = MakeButton(this, u"cmd分割戻す"_s, u"分割を戻す"_s, {3480, 4440, 1500, 480});
    Conメータ = MakeFrame(this, u"Conメータ"_s, {1800, 5160, 5400, 900});
    MakeLabel(Conメータ, u"lblメータ"_s, u"分割実行中です････"_s, {120, 60, 5160, 300});
    CSMeter2 = Place<ProgressBar>(Conメータ, u"CSMeter2"_s, {120, 420, 5160, 360});
    Conメータ->hide();
    connect(Cmd分割実行, &QPushButton::clicked, this, &HosyuSplitTab::Cmd分割実行_Click);
    connect(cmd分割戻す, &QPushButton::clicked, this, &HosyuSplitTab::cmd分割戻す_Click);
}

void HosyuSplitTab::Cmd分割実行_Click() {
    if (ShowMsg(Msg::その他確認, u"分割を実行します。"_s)) Exec分割実行();
}

void HosyuSplitTab::Exec分割実行() {
    const Value date = dt分割日付->GetValue();
    const QString name = txt分割ファイル名->text();
    if (const auto refused = Check分割(date, name)) {
        ShowMsg(Msg::その他注意, refused->text);
        if (refused->focus == SplitField::Date) dt分割日付->setFocus();
        if (refused->focus == SplitField::Name) txt分割ファイル名->setFocus();
        return;
    }
    const QString archive = 分割ファイルPath(name);
    if (QFileInfo::exists(archive) && !ShowMsg(Msg::その他上書き, archive)) {
        txt分割ファイル名->setFocus();
        return;
    }
    Conメータ->show();
    // Each step waits 100 ms so that the meter repaints; the last one waits
    // before and after it shows 100.
    ::Exec分割実行(date.toDate().date(), archive, [this](int percent) {
        if (percent == 100) Wait(100);
        CSMeter2->Show(percent);
        Wait(100);
    });
    Conメータ->hide();
}

void HosyuSplitTab::cmd分割戻す_Click() {
    const auto when = 分割UndoTime();
    if (!when) {
        ShowMsg(Msg::その他注意, u"元に戻せるファイルはありません。"_s);
        return;
    }
    if (!ShowMsg(Msg::その他確認, 分割戻すText(*when))) return;
    if (const QString why = Exec分割戻す(); !why.isEmpty()) {
        ShowMsg(Msg::その他注意, u"元に戻せませんでした。\n"_s + why);
        return;
    }
    ShowMsg(Msg::その他メッセージ, u"元に戻しました。"_s);
}

HosyuOldDataTab::HosyuOldDataTab(QWidget* parent, HosyuContext&) : QWidget(parent) {
    setObjectName(u"HosyuOldDataTab"_s);
    MakeLabel(this, u"lblカレントデータ名"_s, u"カレントデータ名"_s, {240, 240, 1800, 360});
    LblCurrentFileName = MakeLabel(this, u"LblCurrentFileName"_s, QString(), {2160, 240, 10000, 360});
    MakeLabel(this, u"lbl旧データを開く"_s, u"旧データを開く"_s, {240, 960, 1800, 480});
    cmd旧データ参照 = MakeButton(this, u"cmd旧データ参照"_s, u"読込"_s, {2160, 960, 1200, 480});
    MakeLabel(this, u"lblデータを戻す"_s, u"データを戻す"_s, {240, 1680, 1800, 480});
    cmd現データ = MakeButton(this, u"cmd現データ"_s, u"元に戻る"_s, {2160, 1680, 1200, 480});
    connect(cmd旧データ参照, &QPushButton::clicked, this, &HosyuOldDataTab::cmd旧データ参照_Click);
    connect(cmd現データ, &QPushButton::clicked, this, &HosyuOldDataTab::cmd現データ_Click);
}

QString HosyuOldDataTab::GetOldDataFileName() {
    FileDialogParams p;
    p.Filter = kMdbFilter;
    p.DialogTitle = u"ファイルの読込..."_s;
    p.InitialDir = DataEnv.DataFolder;
    return ShowOpenDialog(this, p) ? p.FilePath : QString();
}

void HosyuOldDataTab::ShowCurrentFileName() { LblCurrentFileName->setText(OpenDataFilePath()); }

void HosyuOldDataTab::cmd旧データ参照_Click() {
    const QString path = GetOldDataFileName();
    if (path.isEmpty()) return;
    // The file is opened and checked before DataDB leaves the file it holds.
    if (const QString why = OpenDataFileAs(path); !why.isEmpty()) ShowMsg(Msg::その他注意, why);
    ShowCurrentFileName();
}

void HosyuOldDataTab::cmd現データ_Click() {
    if (const QString why = OpenDataFileAs(DataEnv.DataFilePath); !why.isEmpty()) ShowMsg(Msg::その他注意, why);
    ShowCurrentFileName();
}
