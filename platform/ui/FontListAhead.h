#pragma once
// The system's font list read ahead. Fontconfig's configuration and Qt's
// list of the installed fonts take about a dozen milliseconds, and the first
// text any window draws waits for them; the program's start has its data
// files to open meanwhile. Made right after the application, this reads the
// list on a thread of its own (Qt's font database may be used from any
// thread), so that the first caption finds it made.
class QThread;

class FontListAhead {
public:
    FontListAhead();
    // Waits for the thread, which is long done by the time the program ends.
    ~FontListAhead();
    FontListAhead(const FontListAhead&) = delete;
    FontListAhead& operator=(const FontListAhead&) = delete;

private:
    QThread* thread_;
};
