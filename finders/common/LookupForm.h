#pragma once
// The base of the lookup windows: a Form shown modally by its component
// (Form::ShowModal), loaded afresh for every show and unloaded by every way
// of closing it. While it exists the component's library counts it as alive.
#include "platform/com/ComServer.h"
#include "platform/ui/Form.h"

#include <QLabel>

class LookupForm : public Form {
    Q_OBJECT
public:
    LookupForm(const QString& formName, ServerModule& module);

    // A failure the user must know about (a file that cannot be opened, a
    // query that fails), in a message box over this window.
    void ShowError(const QString& text);

protected:
    // The window's own look: Form::Setup, a fixed border without minimise /
    // maximise, and whether it has a taskbar entry.
    void SetupWindow(const QString& caption, int widthTwips, int heightTwips, bool resizable, bool inTaskbar);

private:
    ServerModule::WindowLife life_;
};

// Shows the searching panel and lets it paint before a search runs; hides it
// again when it goes out of scope.
class SearchingPanel {
public:
    explicit SearchingPanel(QWidget* panel);
    ~SearchingPanel();
private:
    QWidget* panel_;
};
