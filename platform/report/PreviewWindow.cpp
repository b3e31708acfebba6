/*
 * Shows laid-out pages in a top-level window, one page at a time, with buttons and keys for moving
 * between pages, a zoom choice and printing. A file-wide registry lists every open preview: the
 * constructor adds the window, the destructor removes it, and the application's aboutToQuit closes
 * them all. Navigation and zoom changes all go through showPage, which clamps the index, points
 * the PageView at that page, resizes the view to the paper at the current scale and refreshes the
 * page label. PageView paints the page with paintPage in twips, scaled to screen pixels.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/PrintJob.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report {

namespace {

// Holds raw pointers to the open previews; a function-local static, so it exists from first use.
QList<PreviewWindow*>& registry() {
    static QList<PreviewWindow*> r;
    return r;
}

}  // namespace

class PageView : public QWidget {
public:
    // paintEvent fills the whole widget white itself, so Qt need not clear the background first.
    explicit PageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    const Page* page = nullptr;
    double zoom = 1.0;
    // Screen pixels per twip at this zoom.
    double scale() const { return zoom * logicalDpiX() / 1440.0; }
    // At 100 % on a 96 dpi screen the scale is 96 / 1440, about 0.067 pixels a twip, so an A4 page
    // 11906 twips wide becomes about 794 pixels.
    void relayout() {
        if (!page) return;
        // The extra pixel keeps the page's last column and row, which truncating to int could
        // otherwise drop.
        resize(QSize(int(page->paper.width() * scale()) + 1, int(page->paper.height() * scale()) + 1));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!page) return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The scale is set before paintPage, which draws in twips from the paper's corner.
        p.scale(scale(), scale());
        paintPage(p, *page);
    }
};

PreviewWindow::PreviewWindow(const QString& caption, std::vector<Page> pages, int copies, QWidget* parent)
    : QWidget(parent, Qt::Window), pages_(std::move(pages)), copies_(copies) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A preview never keeps the program running: it closes with it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(caption);
    registry().append(this);
    // Shared by all windows, so the quit hook is connected once only, and only when an application
    // object exists.
    static bool hooked = false;
    if (!hooked && qApp) {
        hooked = true;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { PreviewWindow::closeAll(); });
    }

    auto* bar = new QHBoxLayout;
    // The buttons take no keyboard focus, so key presses reach the window's keyPressEvent.
    auto button = [&](const QString& text, const QString& name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("|<"), QStringLiteral("btnFirst"), [this] { showPage(0); });
    button(QStringLiteral("<"), QStringLiteral("btnPrev"), [this] { showPage(current_ - 1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    bar->addWidget(pageLabel_);
    button(QStringLiteral(">"), QStringLiteral("btnNext"), [this] { showPage(current_ + 1); });
    button(QStringLiteral(">|"), QStringLiteral("btnLast"), [this] { showPage(pageCount() - 1); });
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cmbZoom"));
    for (int z : {50, 75, 100, 125, 150, 200}) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is the 100 % entry; it is set before the signal is connected, so setZoom is not
    // called here.
    zoomBox_->setCurrentIndex(2);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    bar->addWidget(zoomBox_);
    button(QStringLiteral("印刷"), QStringLiteral("btnPrint"), [this] { print(); });
    button(QStringLiteral("閉じる"), QStringLiteral("btnClose"), [this] { close(); });
    bar->addStretch();

    view_ = new PageView(this);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    // Room for an A4 page at its full width where the screen has it; on a
    // smaller screen the window opens filling the free area (maximized), so
    // that its bottom and its scroll bars stay on the screen.
    const QSize preferred(900, 1000);
    resize(preferred);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // boundedTo differs from the preferred size when the free area is smaller in either direction,
    // e.g. 1920 x 900 against 900 x 1000.
    if (s && s->availableGeometry().size().boundedTo(preferred) != preferred)
        setWindowState(windowState() | Qt::WindowMaximized);
    showPage(0);
}

PreviewWindow::~PreviewWindow() { registry().removeAll(this); }

QList<PreviewWindow*> PreviewWindow::openWindows() { return registry(); }

void PreviewWindow::closeAll() {
    // A copy is walked, because closing or deleting a window removes it from the registry.
    const QList<PreviewWindow*> all = registry();
    for (PreviewWindow* w : all) {
        w->close();
        if (registry().contains(w)) delete w;  // a hidden window gets no close event
    }
}

void PreviewWindow::showPage(int index) {
    // Handled first: with no pages the clamp range below would be 0 to -1.
    if (pages_.empty()) {
        current_ = 0;
        view_->page = nullptr;
    } else {
        // On three pages, index -1 gives 0 and index 3 gives 2.
        current_ = std::clamp(index, 0, pageCount() - 1);
        view_->page = &pages_[size_t(current_)];
    }
    view_->zoom = zoom_;
    view_->relayout();
    updateState();
}

void PreviewWindow::setZoom(double factor) {
    // Zero or negative factors are ignored.
    if (factor <= 0) return;
    zoom_ = factor;
    showPage(current_);
}

bool PreviewWindow::print() {
    // A job of its own: the dialog's range picks among this window's pages;
    // where a PDF went and any failure are told to the user.
    PrintJob job;
    QString name = documentName_;
    if (name.isEmpty()) {
        name = windowTitle();
        // Drops the five characters of the trailing preview word.
        if (name.endsWith(QStringLiteral("プレビュー"))) name.chop(5);
    }
    job.proposeDocument(name, documentNumber_);
    const PrintResult sent = job.printSheet(pages_, copies_, true, progress_);
    const PrintResult done = job.finish();
    job.report();
    // True only when both sending the pages and finishing the job report Printed.
    return sent == PrintResult::Printed && done == PrintResult::Printed;
}

void PreviewWindow::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_PageDown: showPage(current_ + 1); break;
    case Qt::Key_PageUp: showPage(current_ - 1); break;
    case Qt::Key_Home: showPage(0); break;
    case Qt::Key_End: showPage(pageCount() - 1); break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(e);
    }
}

void PreviewWindow::updateState() {
    pageLabel_->setText(pages_.empty() ? QStringLiteral("0 / 0")
                                       : QStringLiteral("%1 / %2").arg(current_ + 1).arg(pageCount()));
}

}  // namespace report
