#pragma once
// Tabbed pages; each page is a plain widget the screen places controls on.
#include <QTabWidget>

class TabStrip : public QTabWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);
    // Adds a page with the caption and returns it.
    QWidget* AddPage(const QString& caption);
    int Tab() const { return currentIndex(); }
    void SetTab(int index) { setCurrentIndex(index); }
};
