#include "finders/common/LookupForm.h"

#include "platform/ui/Frame3D.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

LookupForm::LookupForm(const QString& formName, ServerModule& module) : Form(formName), life_(module) {
    setAttribute(Qt::WA_DeleteOnClose, false);  // Form deletes itself on unload
}

void LookupForm::ShowModal(LookupForm* window, bool centreOnOwner) {
    QPointer<LookupForm> w(window);
    QWidget* owner = centreOnOwner ? QApplication::activeWindow() : nullptr;
    QEventLoop loop;
    QObject::connect(window, &LookupForm::unloaded, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (owner && owner != window) {
        QRect r = window->frameGeometry();
        r.moveCenter(owner->frameGeometry().center());
        window->move(r.topLeft());
    } else {
        window->CenterOnScreen();
    }
    window->raise();
    window->activateWindow();
    if (w) w->AfterShow();
    if (w && w->isVisible()) loop.exec(QEventLoop::DialogExec);
    // Unloaded: delete now rather than on the caller's next turn of the
    // event loop, so the library counts no window once the show returns.
    if (w) delete w.data();
}

void LookupForm::Form_Unload() { emit unloaded(); }

void LookupForm::ShowError(const QString& text) {
    MessageBox::Show(MessageBox::Spec{text, windowTitle(), MessageBox::Icon::Exclamation, MessageBox::Buttons::Ok, 0}, this);
}

void LookupForm::SetupWindow(const QString& caption, int widthTwips, int heightTwips, bool resizable, bool inTaskbar) {
    setWindowTitle(caption);
    // A window of its own with a close box but no minimise / maximise; a
    // tool window keeps it out of the taskbar where the window manager honours it.
    Qt::WindowFlags f = (inTaskbar ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(f);
    SetClientSizeTwips(widthTwips, heightTwips);
    if (!resizable) setFixedSize(size());
}

Frame3D* LookupForm::frame(QWidget* parent, const QString& name, int l, int t, int w, int h) {
    auto* f = new Frame3D(parent, name);
    PlaceTwips(f, l, t, w, h);
    return f;
}

QLabel* LookupForm::label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h) {
    auto* lb = new QLabel(text, parent);
    lb->setObjectName(name);
    lb->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlaceTwips(lb, l, t, w, h);
    return lb;
}

SearchingPanel::SearchingPanel(QWidget* panel) : panel_(panel) {
    panel_->show();
    panel_->raise();
    panel_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

SearchingPanel::~SearchingPanel() { panel_->hide(); }
