#pragma once
// The standard open, save, colour and folder dialogs.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

struct FileDialogParams {
    // Pairs of description and pattern, every item followed by "|":
    // "MDB ファイル(*.mdb)|*.mdb|". Several patterns are separated by ";".
    QString Filter;
    int FilterIndex = 1;   // the pair selected first, from 1
    QString DialogTitle;
    QString DefaultName;   // proposed by the save dialog only
    QString FilePath;      // out: the chosen file
    QString InitialDir;
};

// The dialog's name filters for a "desc|pattern|" list: "desc (pattern)",
// with any "(...)" already at the end of the description replaced by the
// real pattern. An empty list gives none.
QStringList DialogFilters(const QString& filter);

// The test seam of the open, save and folder dialogs. While a FileDialogScript lives
// no file dialog shows: each one is recorded (its parameters as passed) and
// answered with the next path of the queue, or cancelled when the queue is
// empty.
class FileDialogScript {
public:
    explicit FileDialogScript(QStringList answers = {});
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    void Answer(const QString& path) { answers_.append(path); }
    const QList<FileDialogParams>& Shown() const { return shown_; }

private:
    friend int runScriptedFileDialog(FileDialogParams& params);
    QStringList answers_;
    QList<FileDialogParams> shown_;
    FileDialogScript* outer_ = nullptr;
};

// An existing file; non-zero when one was chosen, FilePath then holds it.
int ShowOpenDialog(QWidget* owner, FileDialogParams& params);
// Any file name, proposed DefaultName, no question before overwriting.
int ShowSaveDialog(QWidget* owner, FileDialogParams& params);
// A colour as 0x00BBGGRR; -1 when cancelled. The colour passed in is not
// preselected and the custom colours start white on every call.
qint32 SelectColor(QWidget* owner, qint32 colour);
// A folder; no value (not an empty text) when cancelled. Under a
// FileDialogScript it is recorded with the DialogTitle of its prompt.
std::optional<QString> SelectFolder();
