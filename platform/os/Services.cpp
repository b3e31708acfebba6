/*
 * Thin wrappers over Qt for free disk space, file size, input-method hints, timed waits and
 * opening URLs. GetDiskFree consults a file-static DiskFreeScript pointer, which scripts set and
 * restore in nesting order, before asking the real volume.
 */
#include "platform/os/Services.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cmath>

namespace {
DiskFreeScript* diskFreeScript = nullptr;
}

DiskFreeScript::DiskFreeScript(qint64 bytes) : bytes_(bytes), outer_(diskFreeScript) { diskFreeScript = this; }
DiskFreeScript::~DiskFreeScript() { diskFreeScript = outer_; }

qint64 GetDiskFree(const QString& path) {
    // Existence is checked before the script, so a missing path gives 0 even under a script.
    if (path.isEmpty() || !QFileInfo::exists(path)) return 0;
    if (diskFreeScript) return diskFreeScript->bytes_;
    const QStorageInfo info(path);
    if (!info.isValid() || !info.isReady()) return 0;
    const qint64 free = info.bytesAvailable();
    return free > 0 ? free : 0;
}

qint64 GetFileLength(const QString& path) {
    const QFileInfo fi(path);
    // A directory also gives -1.
    if (path.isEmpty() || !fi.exists() || !fi.isFile()) return -1;
    return fi.size();
}

void SetIME(QWidget* control, bool on) {
    if (!control) return;
    Qt::InputMethodHints h = control->inputMethodHints();
    const Qt::InputMethodHints latin = Qt::ImhPreferLatin | Qt::ImhLatinOnly;
    // Both Latin hints are cleared for on and set for off, never just one.
    if (on) h &= ~latin;
    else h |= latin;
    control->setInputMethodHints(h);
    // Only a focused control needs the input method told at once.
    if (control->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImHints);
}

void Wait(double milliseconds) {
    // Also returns at once for NaN, zero and negative values.
    if (!(milliseconds > 0)) return;
    // A timer on the monotonic clock: a wait across midnight ends on time.
    QEventLoop loop;
    // Rounded to whole milliseconds: 0.4 becomes 0 and ends on the loop's first pass.
    QTimer::singleShot(std::chrono::milliseconds(std::llround(milliseconds)), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool OpenBrowser(const QUrl& url) { return QDesktopServices::openUrl(url); }
