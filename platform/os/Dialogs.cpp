/*
 * Builds the Qt file, colour, font and folder dialogs from the parameters callers pass. It
 * converts the "desc|pattern|" filter text to Qt name filters, and 0x00BBGGRR integers to and from
 * QColor. Each dialog first checks a function-local "current script" pointer: while a script
 * object lives, no dialog is shown, and the call is recorded and answered from the script's queue.
 * Each script constructor saves the previous pointer and its destructor restores it, so scripts
 * nest and must end in reverse order of creation. SelectFolder shares the file dialogs' script.
 */
#include "platform/os/Dialogs.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFileDialog>
#include <QRegularExpression>

// Example: "Text(*.txt)|*.txt;*.log|" splits into "Text(*.txt)", "*.txt;*.log" and "", and gives
// "Text (*.txt *.log)".
QStringList DialogFilters(const QString& filter) {
    QStringList pieces = filter.split(u'|');
    // The final "|" leaves an empty last piece; dropping it keeps descriptions at even indices and
    // patterns at odd ones.
    if (!pieces.isEmpty() && pieces.last().isEmpty()) pieces.removeLast();
    QStringList out;
    // Only a parenthesised group at the very end is removed, with the spaces around it; a group
    // containing another parenthesis does not match.
    static const QRegularExpression trailingParens(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QString desc = pieces[i];
        desc.remove(trailingParens);
        // SkipEmptyParts turns "*.a;;*.b" into two patterns, not three.
        QStringList patterns = pieces[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        out << QStringLiteral("%1 (%2)").arg(desc.trimmed(), patterns.join(u' '));
    }
    // A description without its pattern: every file.
    if (pieces.size() % 2 == 1) out << QStringLiteral("%1 (*)").arg(pieces.last().trimmed());
    return out;
}

namespace {

// The innermost live FileDialogScript, or null when none lives.
FileDialogScript*& currentScript() {
    static FileDialogScript* s = nullptr;
    return s;
}

}  // namespace

// outer_ is read before the pointer is overwritten, so the destructor can restore the enclosing
// script.
FileDialogScript::FileDialogScript(QStringList answers) : answers_(std::move(answers)), outer_(currentScript()) {
    currentScript() = this;
}

FileDialogScript::~FileDialogScript() { currentScript() = outer_; }

// Requires a current script, since it dereferences the pointer. Params are recorded before
// FilePath is filled; on an empty queue FilePath is left untouched.
int runScriptedFileDialog(FileDialogParams& params) {
    FileDialogScript& script = *currentScript();
    script.shown_.append(params);
    if (script.answers_.isEmpty()) return 0;
    params.FilePath = QDir::toNativeSeparators(script.answers_.takeFirst());
    return 1;
}

namespace {

int runFileDialog(QWidget* owner, FileDialogParams& params, bool save) {
    if (currentScript()) return runScriptedFileDialog(params);
    QFileDialog dialog(owner, params.DialogTitle, params.InitialDir);
    const QStringList filters = DialogFilters(params.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1; value() falls back to the first filter when the index is 0 or
        // past the end, so FilterIndex 5 with two filters selects the first.
        dialog.selectNameFilter(filters.value(params.FilterIndex - 1, filters.first()));
    }
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!params.DefaultName.isEmpty()) dialog.selectFile(params.DefaultName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancel, or an accept with no file, returns 0 and leaves FilePath as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
    params.FilePath = QDir::toNativeSeparators(dialog.selectedFiles().first());
    return 1;
}

}  // namespace

int ShowOpenDialog(QWidget* owner, FileDialogParams& params) { return runFileDialog(owner, params, false); }

int ShowSaveDialog(QWidget* owner, FileDialogParams& params) { return runFileDialog(owner, params, true); }

namespace {

ColorDialogScript*& currentColorScript() {
    static ColorDialogScript* s = nullptr;
    return s;
}

FontDialogScript*& currentFontScript() {
    static FontDialogScript* s = nullptr;
    return s;
}

}  // namespace

ColorDialogScript::ColorDialogScript(QList<qint32> answers)
    : answers_(std::move(answers)), outer_(currentColorScript()) {
    currentColorScript() = this;
}

ColorDialogScript::~ColorDialogScript() { currentColorScript() = outer_; }

// from: open on `colour`; otherwise on black.
qint32 runColorDialog(QWidget* owner, qint32 colour, bool from) {
    // Only the low 24 bits are kept, so any high byte is dropped; SelectColor always starts on 0.
    const quint32 start = from ? quint32(colour) & 0xFFFFFFu : 0u;
    if (ColorDialogScript* script = currentColorScript()) {
        script->shown_.append(qint32(start));
        // The script's answer is returned as queued, without masking.
        return script->answers_.isEmpty() ? -1 : script->answers_.takeFirst();
    }
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, QColor(Qt::white));
    // Red is the low byte, so 0x0000FF00 opens on pure green.
    const QColor c = QColorDialog::getColor(QColor(int(start & 0xFF), int((start >> 8) & 0xFF), int((start >> 16) & 0xFF)), owner);
    if (!c.isValid()) return -1;
    // Repacked the same way: pure blue gives 0x00FF0000.
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

qint32 SelectColor(QWidget* owner, qint32 colour) { return runColorDialog(owner, colour, false); }

qint32 SelectColorFrom(QWidget* owner, qint32 colour) { return runColorDialog(owner, colour, true); }

FontDialogScript::FontDialogScript(QList<std::optional<FontChoice>> answers)
    : answers_(std::move(answers)), outer_(currentFontScript()) {
    currentFontScript() = this;
}

FontDialogScript::~FontDialogScript() { currentFontScript() = outer_; }

bool SelectFont(QWidget* owner, FontChoice& font) {
    if (FontDialogScript* script = currentFontScript()) {
        script->shown_.append(font);
        if (script->answers_.isEmpty()) return false;
        const std::optional<FontChoice> answer = script->answers_.takeFirst();
        if (!answer) return false;
        font = *answer;
        return true;
    }
    QFont start(font.name);
    // A size of 0 or less opens the dialog at 12 points.
    start.setPointSizeF(font.size > 0 ? font.size : 12);
    start.setBold(font.bold);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, owner);
    if (!ok) return false;
    font.name = chosen.family();
    font.size = chosen.pointSizeF();
    font.bold = chosen.bold();
    return true;
}

std::optional<QString> SelectFolder() {
    if (currentScript()) {
        FileDialogParams params;
        params.DialogTitle = QStringLiteral("フォルダを指定して下さい。");
        // A fresh params with only the title set, so Shown() records the prompt; the answer comes
        // back with native separators.
        if (!runScriptedFileDialog(params)) return std::nullopt;
        return params.FilePath;
    }
    const QString dir = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("フォルダを指定して下さい。"));
    if (dir.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dir);
}
