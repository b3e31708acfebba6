#pragma once
// The preview window: modeless, owns its pages, with page navigation, zoom
// and printing. Several may be open at once; all close when the program ends.

#include "platform/report/Page.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QScrollArea;

namespace report {

class PageView;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(const QString& caption, std::vector<Page> pages, int copies, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The document's name and number, for the PDF file offered when no
    // printer is installed (default: the title without "プレビュー").
    void setDocument(const QString& name, const QString& number) {
        documentName_ = name;
        documentNumber_ = number;
    }
    // Called with each page index sent to the printer from this window.
    void setPrintProgress(std::function<void(int)> f) { progress_ = std::move(f); }

    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; }  // 0-based
    void showPage(int index);
    void setZoom(double factor);
    double zoom() const { return zoom_; }
    // Prints the pages the print dialog's range picks (all by default), or
    // with no printer writes them to a PDF file the user names; the outcome
    // is reported. True when printed.
    bool print();

    // The preview windows open now (for closing them with the program and for tests).
    static QList<PreviewWindow*> openWindows();
    static void closeAll();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void updateState();
    std::vector<Page> pages_;
    int copies_ = 1;
    int current_ = 0;
    double zoom_ = 1.0;
    std::function<void(int)> progress_;
    QString documentName_, documentNumber_;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

}  // namespace report
