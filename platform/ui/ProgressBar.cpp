/*
 * Starts the bar empty on a 0..100 scale without text and paints it at once; Repainter's turn lets
 * queued painting run, user input excluded.
 */
#include "platform/ui/ProgressBar.h"
#include <QCoreApplication>
#include <algorithm>

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::Show(qint64 percent) {
    setValue(int(std::clamp<qint64>(percent, 0, 100)));
    if (isVisible()) repaint();
}

void Repainter::Turn() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    timer_.restart();
}
