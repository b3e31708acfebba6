#pragma once
// The base of every screen: a top-level window that is created (loaded) on
// its first show, stays loaded while hidden behind other screens and is
// unloaded by its close. Loaded forms are kept in a registry in load order,
// for "unload all" and "how many are loaded".
//
// Key preview: F1 to F12 and Esc reach Form_KeyDown first, whatever control
// has the focus; a handler that returns true consumes the key.
//
// Screens are created by name through registered factories, so that a screen
// can be opened without its caller linking it:
//     VKT_REGISTER_FORM(Uden)   // in Uden.cpp: "Uden" can now be shown
#include <QString>
#include <QWidget>
#include <functional>

class FunctionKeyBar;
class QKeyEvent;

// The name of the home screen, shown by the menu buttons and by a back button
// that finds the screen stack empty.
inline const QString HomeFormName = QStringLiteral("MainMenu");

class Form : public QWidget {
    Q_OBJECT
public:
    // formName is the screen's class name ("Uden"); it names the form in the
    // registry and on the screen stack.
    explicit Form(const QString& formName, QWidget* parent = nullptr);
    ~Form() override;

    QString formName() const { return objectName(); }

    // Loaded forms, first loaded first.
    static QList<Form*> LoadedForms();
    static int LoadedCount();
    static Form* Find(const QString& formName);
    // Unloads every loaded form except `except`, last loaded first, letting
    // each unload finish before the next.
    static void UnloadAll(Form* except = nullptr);

    // Closes and unloads this form (Form_QueryUnload may refuse).
    bool Unload();

    // Window size of the client area, in twips.
    void SetClientSizeTwips(int width, int height);
    // Window background as a 0x00BBGGRR value.
    void SetFormBackColor(quint32 bgr);
    // Places the window at the centre of the screen.
    void CenterOnScreen();

    // The function-key legend along the window; screens without function keys
    // simply never create one.
    FunctionKeyBar* functionKeyBar() const { return fkeys_; }
    FunctionKeyBar* CreateFunctionKeyBar(int left, int top, int width, int height);

    // Navigation shared by every screen.
    // Back button: pops the screen stack; with an empty stack the home screen
    // is shown and this screen stays loaded behind it. Otherwise this screen
    // is unloaded, the home screen being shown first when no other form would
    // remain.
    void BackButton();
    // Menu button: pushes this screen and shows the home screen; this screen
    // stays loaded.
    void MenuButton();
    // Opens another screen by name, pushing this one first. Returns the
    // screen shown, or nullptr when no such screen is registered.
    Form* OpenScreen(const QString& formName);

    // Called by the key preview; public so the application filter reaches it.
    bool PreviewKey(QKeyEvent* e);

protected:
    // Runs once, right after the form is created by LoadForm / ShowForm.
    virtual void Form_Load() {}
    // Runs each time the window becomes the active window.
    virtual void Form_Activate() {}
    // F1..F12 and Esc, before the focused control sees them; true = consumed.
    virtual bool Form_KeyDown(QKeyEvent* e) { return false; }
    // Asked before the form is unloaded; false keeps it loaded.
    virtual bool Form_QueryUnload() { return true; }
    // Runs when the form is being unloaded.
    virtual void Form_Unload() {}

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend Form* LoadForm(const QString& formName);
    void unregister();
    FunctionKeyBar* fkeys_ = nullptr;
    bool unloading_ = false;
};

using FormFactory = std::function<Form*()>;
// Registers the factory of a screen; the last registration of a name wins.
bool RegisterForm(const QString& formName, FormFactory factory);
bool IsFormRegistered(const QString& formName);
// The loaded form of that name, or a new one made by its factory (its
// Form_Load has run). nullptr when the name is neither loaded nor registered.
Form* LoadForm(const QString& formName);
// Loads the form if needed and shows it modeless in front; with normalState
// the window state is set to normal first (a minimised window comes back).
Form* ShowForm(const QString& formName, bool normalState = true);

#define VKT_REGISTER_FORM(Class) \
    static const bool vktFormRegistered_##Class = \
        RegisterForm(QString::fromUtf8(#Class), [] { return static_cast<Form*>(new Class()); })
