#include "platform/ui/TabStrip.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>

namespace {

// Room beside a caption inside its tab, in pixels for both sides together,
// when the style's own room would push tabs off the strip: the classic tab
// strips keep a few pixels either side.
constexpr int kTightTabSpace = 10;

// The program's style with less room beside tab captions. Everything else,
// the tab frames and the mark of the current tab among them, is the style's.
class TightTabs : public QProxyStyle {
public:
    TightTabs() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        if (m == PM_TabBarTabHSpace) return kTightTabSpace;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

// The tabs of a strip stand in one row, without scroll arrows. When their
// captions with the style's own room around each do not fit the strip's
// width, each tab keeps only a few pixels either side of its caption.
void fitTabs(QTabWidget* strip) {
    QTabBar* bar = strip->tabBar();
    if (bar->style() != QApplication::style()) return;  // already tight
    if (bar->sizeHint().width() <= strip->width()) return;
    auto* tight = new TightTabs;
    tight->setParent(bar);
    bar->setStyle(tight);
}

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QTabWidget(parent) {}

QWidget* TabStrip::AddPage(const QString& caption) {
    auto* page = new QWidget(this);
    addTab(page, caption);
    fitTabs(this);
    return page;
}
