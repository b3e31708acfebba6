#pragma once
// The base of the lookup windows: a Form shown modally by its component,
// loaded afresh for every show and unloaded by every way of closing it. While
// it exists the component's library counts it as alive.
#include "platform/com/ComServer.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <optional>

class Frame3D;

class LookupForm : public Form {
    Q_OBJECT
public:
    LookupForm(const QString& formName, ServerModule& module);

    // Shows the window modally and returns once it has been unloaded; the
    // window is gone by then. Centred on the screen, or on the window that
    // was active when it was asked for.
    static void ShowModal(LookupForm* window, bool centreOnOwner = false);

    // A failure the user must know about (a file that cannot be opened, a
    // query that fails), in a message box over this window.
    void ShowError(const QString& text);

signals:
    void unloaded();

protected:
    void Form_Unload() override;
    // Runs once the window shows, before the user acts: reports a file that
    // could not be opened at load.
    virtual void AfterShow() {}
    // The window's own look: caption, client size in twips, fixed border
    // without minimise / maximise, whether it has a taskbar entry.
    void SetupWindow(const QString& caption, int widthTwips, int heightTwips, bool resizable, bool inTaskbar);
    // Child helpers placing in twips relative to the parent.
    Frame3D* frame(QWidget* parent, const QString& name, int l, int t, int w, int h);
    QLabel* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h);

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
