/*
 * Builds four maintenance tabs: copying the data file to and from a chosen path, a multi-disk
 * floppy backup and restore, the date split and its undo, and opening an old data file in place of
 * the current one. The floppy save packs the data file into an archive in the data folder. It cuts
 * the archive into pieces when it needs more than one disk, writes a control file with the disk
 * count, then prompts disk by disk. The restore reads that count from disk 1, joins the pieces
 * back into one archive and unpacks it. Every prompt loop ends on Cancel and returns with nothing
 * more done.
 */
#include "app/maintenance/HosyuFileTabs.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/base/Compaction.h"
#include "app/base/CompanySettings.h"
#include "app/maintenance/DataFiles.h"
#include "app/maintenance/Floppy.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/Split.h"
#include "platform/os/Dialogs.h"
#include "platform/os/NewFile.h"
#include "platform/os/Services.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace {

// The filter is written as a description and a pattern separated by bars, the form the file
// dialogs take.
const QString kMdbFilter = u"MDB ファイル(*.mdb)|*.mdb|"_s;

// The progress window of a copy, titled "コピー", over the screen while the
// copy runs; it has no cancel.
class CopyProgress {
public:
    // With measured false the range is 0 to 0, which Qt shows as a busy bar with no percent.
    CopyProgress(QWidget* owner, const QString& label, bool measured) : dialog_(label, QString(), 0, measured ? 100 : 0, owner) {
        dialog_.setWindowTitle(u"コピー"_s);
        dialog_.setCancelButton(nullptr);
        dialog_.setWindowModality(Qt::WindowModal);
        // The window shows at once rather than after Qt's default delay. It stays open at 100
        // until the object is destroyed at the end of the caller's scope.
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
    Frame3D* save = MakeFrame(this, u"Frame保存"_s, {240, 2280, 8400, 1500});
    MakeLabel(save, u"lbl保存"_s, u"保存"_s, {120, 60, 1200, 300});
    MakeLabel(save, u"lblFDD"_s, u"フロッピーディスクドライブ"_s, {120, 420, 2600, 360});
    cmbFDD = Place<ComboBox>(save, u"cmbFDD"_s, {2760, 420, 4200, 360});
    cmdFDD参照 = MakeButton(save, u"cmdFDD参照"_s, u"参照"_s, {7080, 420, 1100, 360});
    cmdFD書込 = MakeButton(save, u"cmdFD書込"_s, u"実行"_s, {120, 900, 900, 480});
    MakeLabel(save, u"lblFD書込"_s, u"フロッピーディスクにデータをコピーする"_s, {1120, 900, 6000, 480});
    Frame3D* load = MakeFrame(this, u"Frame読込む"_s, {240, 3900, 8400, 900});
    MakeLabel(load, u"lbl読込む"_s, u"読込む"_s, {120, 60, 1200, 300});
    cmdFD読込 = MakeButton(load, u"cmdFD読込"_s, u"実行"_s, {120, 360, 900, 480});
    MakeLabel(load, u"lblFD読込"_s, u"フロッピーディスクからデータを読み込む"_s, {1120, 360, 6000, 480});
    FddMsg = MakeLabel(this, u"FddMsg"_s, QString(), {240, 4920, 8400, 480});
    FddMsg->hide();
    connect(cmdFDD参照, &QPushButton::clicked, this, &HosyuCopyTab::cmdFDD参照_Click);
    connect(cmdFD書込, &QPushButton::clicked, this, &HosyuCopyTab::FDDBuckUp);
    connect(cmdFD読込, &QPushButton::clicked, this, [this] {
        // The restore reads the settings again (the replace does, too).
        if (RestoreZOH()) {
            try {
                // Settings are read only after a restore that unpacked. A failed or cancelled
                // restore leaves the loaded settings as they were.
                Load自社情報();
            } catch (const DbError& e) {
                ReportDbFailure(e, u"自社情報の読み込み"_s);
            }
        }
    });
    connect(cmdHD書込, &QPushButton::clicked, this, &HosyuCopyTab::SaveDataFileToHdd);
    connect(cmdHD読込, &QPushButton::clicked, this, &HosyuCopyTab::ReadDataFileFromHdd);
}

QString HosyuCopyTab::chooseFile(const QString& title, const QString& proposed,
                                int (*dialog)(QWidget*, FileDialogParams&)) {
    FileDialogParams p;
    p.Filter = kMdbFilter;
    p.DialogTitle = title;
    p.DefaultName = proposed;
    // The first dialog opens in the data folder. Later ones, for both save and read, open where
    // the last chosen file was.
    p.InitialDir = lastFolder_.isEmpty() ? DataEnv.DataFolder : lastFolder_;
    // A cancelled dialog gives an empty path, which each caller takes as a stop.
    if (!dialog(this, p)) return {};
    lastFolder_ = QFileInfo(p.FilePath).absolutePath();
    return p.FilePath;
}

void HosyuCopyTab::SaveDataFileToHdd() {
    const QString to = chooseFile(u"ファイルの保存..."_s, u"Vkt2data.mdb"_s, ShowSaveDialog);
    if (to.isEmpty()) return;
    // CopyOutRefusal gives a reason text, empty when the copy may go ahead.
    if (const QString why = CopyOutRefusal(to); !why.isEmpty()) {
        ShowMsg(Msg::その他注意, why);
        return;
    }
    // The save dialog does not ask before replacing a file; this does.
    if (QFileInfo::exists(to) && !ShowMsg(Msg::その他上書き, to)) return;
    try {
        // The progress window is scoped inside the try, so it closes before either the failure
        // report or the completion message.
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
    // The question names the current data file, since that is the file the read replaces.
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

namespace {

// This titles the archiver's messages. The three titles below head the save, read and check
// prompts.
const QString kAppTitle = u"VKTⅡ販売･仕入･在庫管理"_s;
const QString kSaveTitle = u"フロッピーディスクへの保存"_s;
const QString kReadTitle = u"フロッピーディスクの読込"_s;
const QString kCheckTitle = u"フロッピーディスクのチェック"_s;

// A warning with OK and Cancel; true for OK.
bool warn(const QString& title, const QString& text) {
    return MessageBox::Show({text, title, MessageBox::Icon::Exclamation, MessageBox::Buttons::OkCancel}) == MessageBox::Result::Ok;
}
void archiverBox(const QString& text) { MessageBox::Show({text, kAppTitle, MessageBox::Icon::None, MessageBox::Buttons::Ok}); }
void infoBox(const QString& title, const QString& text) {
    MessageBox::Show({text, title, MessageBox::Icon::Information, MessageBox::Buttons::Ok});
}

}  // namespace

void HosyuCopyTab::RefreshFDD() {
    // The shown text is kept so the refreshed list does not lose the user's choice. It is put back
    // only when it was not empty.
    const QString shown = cmbFDD->Text();
    QStringList words = FddRemovableFolders();
    // Folders picked with 参照 stay in the list across refreshes, after the removable ones and
    // without duplicates.
    for (const QString& f : picked_)
        if (!words.contains(f)) words << f;
    cmbFDD->SetWords(words);
    if (!shown.isEmpty()) cmbFDD->SetText(shown);
}

void HosyuCopyTab::cmdFDD参照_Click() {
    const auto folder = SelectFolder();
    // A cancelled or empty choice changes nothing.
    if (!folder || folder->isEmpty()) return;
    if (!picked_.contains(*folder)) picked_ << *folder;
    RefreshFDD();
    cmbFDD->SetText(*folder);
}

bool HosyuCopyTab::CreateLzhFile(const QString& folder, const QString& dataName, const QString& archiveName) {
    Q_UNUSED(dataName);  // the member is always the data file in use, as vkt2data.mdb
    QString report;
    // The archive goes into folder under archiveName. The archiver's report is shown on success,
    // the failure text otherwise, and false is returned on failure.
    const QString why = PackDataFile(QDir(folder).filePath(archiveName), &report);
    if (!why.isEmpty()) {
        archiverBox(u"[書庫ファイル　作成エラー]\n"_s + why);
        return false;
    }
    archiverBox(u"[書庫ファイル ＯＫ]\n"_s + report);
    return true;
}

bool HosyuCopyTab::DefrostZOH(const QString& folder, const QString& dataName, const QString& archiveName) {
    Q_UNUSED(dataName);
    QString report;
    const QString why = UnpackIntoDataFile(QDir(folder).filePath(archiveName), &report);
    if (!why.isEmpty()) {
        archiverBox(u"[書庫解凍　エラー]\n"_s + why);
        return false;
    }
    archiverBox(u"[書庫解凍 ＯＫ]\n"_s + report);
    return true;
}

void HosyuCopyTab::FDDBuckUp() {
    const QString drive = cmbFDD->Text();
    const QString folder = DataEnv.DataFolder;
    const QString archive = folder + QString::fromUtf16(kFddArchive), control = folder + QString::fromUtf16(kFddControl);
    if (!CreateLzhFile(folder, QString::fromUtf16(kFddMember), QString::fromUtf16(kFddArchive))) return;
    // A negative length stops the save without a message.
    const qint64 size = GetFileLength(archive);
    if (size < 0) return;
    // FddDiskCount gives the number of disks the archive's size needs. Only with more than one is
    // the archive cut, and each disk then takes piece k instead of the whole archive.
    const int n = FddDiskCount(size);
    if (n > 1)
        if (const QString why = CutFddPieces(archive, n); !why.isEmpty()) {
            archiverBox(u"[書庫ファイル　作成エラー]\n"_s + why);
            return;
        }
    {
        // The control file goes through NewFile like the joined archive in the restore. A failed
        // open, write or commit shows the error and ends the save before any disk is asked for.
        NewFile c(control);
        QString why = c.open();
        if (why.isEmpty() && c.write(FddControlText(n)) != 100) why = c.errorString();
        if (why.isEmpty()) why = c.commit();
        if (!why.isEmpty()) {
            archiverBox(u"[書庫ファイル　作成エラー]\n"_s + why);
            return;
        }
    }
    if (!warn(kSaveTitle, u"%1 枚のフロッピーディスクを準備してださい。"_s.arg(n))) return;
    QList<FddWritten> ours;
    for (int k = 1; k <= n; ++k) {
        // Each disk loops until its files are written. A missing disk, a read-only disk or a
        // failed copy asks again, and Cancel at any prompt ends the save.
        for (;;) {
            if (!warn(kSaveTitle, u"%1/ %2枚目のフロッピーディスクをセットしてください。"_s.arg(k).arg(n))) return;
            if (!FddDiskReady(drive)) {
                if (!warn(kCheckTitle, u"フロッピーディスクがセットされていません。確認してください。"_s)) return;
                continue;
            }
            if (!FddWritable(drive)) {
                if (!warn(kCheckTitle, u"フロッピーディスクが書き込み可能ではありません。確認してください。"_s)) return;
                continue;
            }
            // ours lists every file written to earlier disks, with its path, size and time. The
            // list is handed over before this disk's files are written.
            ClearFddSet(drive, ours);
            FddMsg->setText(u"%1/ %2 枚目のフロッピーディスクに保存中です･･･"_s.arg(k).arg(n));
            FddMsg->show();
            // Repainting draws the message now, before the blocking copy keeps the event loop from
            // doing so.
            FddMsg->repaint();
            QStringList files;
            // Disk 1 also carries the control file, which the restore reads for the disk count.
            if (k == 1) files << control;
            files << (n == 1 ? archive : folder + FddPieceName(k));
            QString why;
            QList<FddWritten> now;
            for (const QString& from : files) {
                const QString to = QDir(drive).filePath(QFileInfo(from).fileName());
                // Written and synced whole before the next disk is asked for.
                why = CopyFileAtomically(from, to);
                if (!why.isEmpty()) break;
                const QFileInfo fi(to);
                // A file is recorded only once copied. A failure partway drops this disk's
                // records, and the same disk is asked for again.
                now << FddWritten{fi.absoluteFilePath(), fi.size(), fi.lastModified()};
            }
            FddMsg->hide();
            if (why.isEmpty()) {
                ours << now;
                break;
            }
            if (!warn(kSaveTitle, u"フロッピーディスクに保存できませんでした。\n"_s + why)) return;
        }
    }
    // The work files in the data folder are removed only after the last disk is written.
    QFile::remove(archive);
    QFile::remove(control);
    infoBox(kSaveTitle, u"保存が終了しました。"_s);
}

bool HosyuCopyTab::RestoreZOH() {
    const QString drive = cmbFDD->Text();
    // Disk 1 must go in first, because the count is read from the control file on it.
    if (!warn(kReadTitle, kAppTitle + u"をバックアップしたフロッピーディスクの「1」をセットしてださい。"_s)) return false;
    std::optional<int> count;
    for (;;) {
        if (!FddDiskReady(drive)) {
            if (!warn(kCheckTitle, u"フロッピーディスクがセットされていません。確認してください。"_s)) return false;
            continue;
        }
        // An unreadable control file gives no count, which is taken to mean the wrong disk.
        count = ReadFddControl(QDir(drive).filePath(QString::fromUtf16(kFddControl)));
        if (count) break;
        if (!warn(kCheckTitle, u"フロッピーディスクが違います。確認してください。"_s)) return false;
    }
    const int n = *count;
    // The user confirms the count read, say 3, before any piece is read. Disks are then asked for
    // as 1/ 3, 2/ 3 and 3/ 3.
    if (!warn(kCheckTitle, u"フロッピーディスクは %1 枚です。よろしいですか。"_s.arg(n))) return false;
    const QString joined = DataEnv.DataFolder + QString::fromUtf16(kFddArchive);
    {
        // Joined under a new name and put in place whole; given up, it is
        // removed.
        NewFile joining(joined);
        if (const QString why = joining.open(); !why.isEmpty()) {
            archiverBox(u"[書庫解凍　エラー]\n"_s + why);
            return false;
        }
        QFile& out = joining.file();
        for (int k = 1; k <= n; ++k) {
            for (;;) {
                if (!warn(kReadTitle, u"%1/ %2枚目のフロッピーディスクをセットしてください。"_s.arg(k).arg(n))) return false;
                if (!FddDiskReady(drive)) {
                    if (!warn(kCheckTitle, u"フロッピーディスクがセットされていません。確認してください。"_s)) return false;
                    continue;
                }
                // With one disk the whole archive is read under its own name; with more, piece k
                // is read. A file that will not open is taken as the wrong disk.
                QFile piece(QDir(drive).filePath(n == 1 ? QString::fromUtf16(kFddArchive) : FddPieceName(k)));
                if (!piece.open(QIODevice::ReadOnly)) {
                    if (!warn(kCheckTitle, u"これは %1 枚目のフロッピーディスクではありません。確認してください。"_s.arg(k))) return false;
                    continue;
                }
                FddMsg->setText(u"%1/ %2 枚目のフロッピーディスクを読込中です･･･"_s.arg(k).arg(n));
                FddMsg->show();
                FddMsg->repaint();
                // This marks where this disk's bytes begin in the joined file, so a failed read
                // can be cut back to it.
                const qint64 start = out.pos();
                bool copied = true;
                while (!piece.atEnd() && copied) {
                    // Reads go in chunks of 1 MiB. An empty read before the end, or a short write,
                    // ends the copy as failed.
                    const QByteArray chunk = piece.read(1 << 20);
                    copied = !chunk.isEmpty() && out.write(chunk) == chunk.size();
                }
                FddMsg->hide();
                if (copied) break;
                // A disk taken out midway: this disk again.
                out.seek(start);
                out.resize(start);
                if (!warn(kReadTitle, u"フロッピーディスクを読み込めませんでした。\n"_s + piece.errorString())) return false;
            }
        }
        // Only a complete join is put in place under the archive name.
        if (const QString why = joining.commit(); !why.isEmpty()) {
            archiverBox(u"[書庫解凍　エラー]\n"_s + why);
            return false;
        }
    }
    // The archive is unpacked from the data folder, where the joined archive now is.
    const bool done = DefrostZOH(DataEnv.DataFolder, QString::fromUtf16(kFddMember), QString::fromUtf16(kFddArchive));
    // The joined archive is removed whether the unpack worked or not.
    QFile::remove(joined);
    if (done) infoBox(kReadTitle, u"読込が終了しました。"_s);
    return done;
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
    // The meter frame is shown only while a split runs.
    Conメータ->hide();
    connect(Cmd分割実行, &QPushButton::clicked, this, &HosyuSplitTab::Cmd分割実行_Click);
    connect(cmd分割戻す, &QPushButton::clicked, this, &HosyuSplitTab::cmd分割戻す_Click);
}

void HosyuSplitTab::Cmd分割実行_Click() {
    // Nothing is checked until the user confirms.
    if (ShowMsg(Msg::その他確認, u"分割を実行します。"_s)) Exec分割実行();
}

void HosyuSplitTab::Exec分割実行() {
    const Value date = dt分割日付->GetValue();
    const QString name = txt分割ファイル名->text();
    // Check分割 gives a refusal with its text and the field to focus, or nothing when the date and
    // name can be used.
    if (const auto refused = Check分割(date, name)) {
        ShowMsg(Msg::その他注意, refused->text);
        if (refused->focus == SplitField::Date) dt分割日付->setFocus();
        if (refused->focus == SplitField::Name) txt分割ファイル名->setFocus();
        return;
    }
    // This is the path of the file the split makes. An existing file there is replaced only on
    // confirmation.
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
    // No time means nothing can be undone. Otherwise the time goes into the confirmation text.
    const auto when = 分割UndoTime();
    if (!when) {
        ShowMsg(Msg::その他注意, u"元に戻せるファイルはありません。"_s);
        return;
    }
    if (!ShowMsg(Msg::その他確認, 分割戻すText(*when))) return;
    // An empty text means the undo worked.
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

// Unlike the copy tab's dialogs, this one always opens in the data folder. It gives an empty path
// on cancel.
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
    // The label is refreshed even on failure, so it shows whichever file is open.
    ShowCurrentFileName();
}

void HosyuOldDataTab::cmd現データ_Click() {
    // This reopens the usual data file path. Any failure is shown, and the label again shows what
    // is open.
    if (const QString why = OpenDataFileAs(DataEnv.DataFilePath); !why.isEmpty()) ShowMsg(Msg::その他注意, why);
    ShowCurrentFileName();
}
