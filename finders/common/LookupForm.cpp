#include "finders/common/LookupForm.h"

#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

LookupForm::LookupForm(const QString& formName, ServerModule& module) : Form(formName), life_(module) {
    setAttribute(Qt::WA_DeleteOnClose, false);  // Form deletes itself on unload
}

void LookupForm::ShowError(const QString& text) {
    MessageBox::Show(MessageBox::Desc{text, windowTitle(), MessageBox::Icon::Exclamation, MessageBox::Buttons::Ok, 0}, this);
}

void LookupForm::SetupWindow(const QString& caption, int widthTwips, int heightTwips, bool resizable, bool inTaskbar) {
    // A window of its own with a close box but no minimise / maximise; a
    // tool window keeps it out of the taskbar where the window manager honours it.
    setWindowFlags((inTaskbar ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    Setup(caption, widthTwips, heightTwips);
    if (!resizable) setFixedSize(size());
}

SearchingPanel::SearchingPanel(QWidget* panel) : panel_(panel) {
    panel_->show();
    panel_->raise();
    panel_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

SearchingPanel::~SearchingPanel() { panel_->hide(); }
