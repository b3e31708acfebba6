#pragma once
// Disk, file, input-method, waiting and browser services.
#include <QString>

class QWidget;
class QUrl;

// Bytes free for this user on the volume holding the path; 0 when the path
// does not exist or cannot be read.
qint64 GetDiskFree(const QString& path);
// The test seam of GetDiskFree: while one lives, GetDiskFree answers its
// figure for every path that exists, as a volume that far from full would.
class DiskFreeScript {
public:
    explicit DiskFreeScript(qint64 bytes);
    ~DiskFreeScript();
    DiskFreeScript(const DiskFreeScript&) = delete;
    DiskFreeScript& operator=(const DiskFreeScript&) = delete;

private:
    friend qint64 GetDiskFree(const QString& path);
    qint64 bytes_;
    DiskFreeScript* outer_ = nullptr;
};
// Size of a file in bytes (64-bit); -1 when it cannot be opened.
qint64 GetFileLength(const QString& path);
// Japanese input on (true) or off for a control. A hint to the input method:
// there is no portable switch, so this is a best effort.
void SetIME(QWidget* control, bool on);
// Waits the given milliseconds while the windows keep repainting. Clicks and
// keys wait until it returns, so that the routine waiting cannot be entered
// a second time.
void Wait(double milliseconds);
// Opens an address in the user's browser; false when nothing could open it.
bool OpenBrowser(const QUrl& url);
