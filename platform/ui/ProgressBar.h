#pragma once
// A progress bar showing a percentage (0 to 100). Loops that do not yield set
// it through Show, which repaints at once.
#include <QElapsedTimer>
#include <QProgressBar>

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    // Sets the percentage (clamped to 0..100) and repaints now.
    void Show(qint64 percent);
};

// Gives the window system a turn during a long loop (painting, no user
// input), at most every `intervalMs` milliseconds.
class Repainter {
public:
    explicit Repainter(int intervalMs) : interval_(intervalMs) {}
    // True when no turn was given yet or the last one is the interval ago.
    bool Due() const { return !timer_.isValid() || timer_.elapsed() >= interval_; }
    // A turn now.
    void Turn();
    void operator()() {
        if (Due()) Turn();
    }

private:
    int interval_;
    QElapsedTimer timer_;
};
