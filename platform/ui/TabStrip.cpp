#include "platform/ui/TabStrip.h"

#include <QTabBar>

namespace {

// The tabs of a strip stand in one row. When their captions with the
// style's own room around each do not fit the strip's width, each tab keeps
// only a few pixels either side of its caption, as the classic tab strips
// do, so that every tab shows whole without scroll arrows.
void fitTabs(QTabWidget* strip) {
    QTabBar* bar = strip->tabBar();
    bar->setStyleSheet(QString());
    if (bar->sizeHint().width() <= strip->width()) return;
    bar->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
}

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QTabWidget(parent) {}

QWidget* TabStrip::AddPage(const QString& caption) {
    auto* page = new QWidget(this);
    addTab(page, caption);
    fitTabs(this);
    return page;
}
