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
// The same dialog opened on `colour` (0x00BBGGRR): a picker that starts from
// the colour it shows. -1 when cancelled.
qint32 SelectColorFrom(QWidget* owner, qint32 colour);

// The test seam of the colour dialogs. While a ColorDialogScript lives no
// colour dialog shows: each call is recorded (the colour it opens on: 0,
// black, for SelectColor whatever it is given) and answered with the next
// colour of the queue, or cancelled (-1) when the queue is empty.
class ColorDialogScript {
public:
    explicit ColorDialogScript(QList<qint32> answers = {});
    ~ColorDialogScript();
    ColorDialogScript(const ColorDialogScript&) = delete;
    ColorDialogScript& operator=(const ColorDialogScript&) = delete;

    void Answer(qint32 colour) { answers_.append(colour); }
    // The colour each dialog opened on.
    const QList<qint32>& Shown() const { return shown_; }

private:
    friend qint32 runColorDialog(QWidget*, qint32, bool);
    QList<qint32> answers_;
    QList<qint32> shown_;
    ColorDialogScript* outer_ = nullptr;
};

// A font as the font dialog takes and gives it: face name, size in points
// (fractional sizes kept) and bold. Italic and the effects are never set nor
// read.
struct FontChoice {
    QString name;
    double size = 12;
    bool bold = false;
};
// The font dialog, listing every font, opened on `font`; on OK `font` takes
// the choice and the result is true, on Cancel `font` is left as it was.
bool SelectFont(QWidget* owner, FontChoice& font);

// The test seam of the font dialog: while a FontDialogScript lives no font
// dialog shows; each call is recorded (the font it opened on) and answered
// with the next choice of the queue (an empty optional: Cancel), or
// cancelled when the queue is empty.
class FontDialogScript {
public:
    explicit FontDialogScript(QList<std::optional<FontChoice>> answers = {});
    ~FontDialogScript();
    FontDialogScript(const FontDialogScript&) = delete;
    FontDialogScript& operator=(const FontDialogScript&) = delete;

    void Answer(const FontChoice& font) { answers_.append(font); }
    void Cancel() { answers_.append(std::nullopt); }
    const QList<FontChoice>& Shown() const { return shown_; }

private:
    friend bool SelectFont(QWidget*, FontChoice&);
    QList<std::optional<FontChoice>> answers_;
    QList<FontChoice> shown_;
    FontDialogScript* outer_ = nullptr;
};

// A folder; no value (not an empty text) when cancelled. Under a
// FileDialogScript it is recorded with the DialogTitle of its prompt.
std::optional<QString> SelectFolder();
