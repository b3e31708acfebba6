#include "platform/ui/TabStrip.h"

TabStrip::TabStrip(QWidget* parent) : QTabWidget(parent) {}

QWidget* TabStrip::AddPage(const QString& caption) {
    auto* page = new QWidget(this);
    addTab(page, caption);
    return page;
}
