#pragma once
// A progress bar showing a percentage (0 to 100). Loops that do not yield set
// it through Show, which repaints at once.
#include <QProgressBar>

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    // Sets the percentage (clamped to 0..100) and repaints now.
    void Show(qint64 percent);
};
