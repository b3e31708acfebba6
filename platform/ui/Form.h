#pragma once
// The base of every screen: a top-level window that is created (loaded) on
// its first show, stays loaded while hidden behind other screens and is
// unloaded by its close. Loaded forms are kept in a registry in load order,
// for "unload all" and "how many are loaded".
//
// Key preview: F1 to F12 and Esc reach the form first, whatever control has
// the focus. A screen declares its buttons once, as a constant table of
// {key, object name, caption, handler, place}; SetButtons makes the buttons,
// binds the keys to the same handlers:
//
//     const FormButton<JisyaInfo> kButtons[] = {
//         {Qt::Key_F5, u"cmd登録", u"登録", &JisyaInfo::cmd登録_Click, {3000, 120, 800, 800}},
//         {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},  // a key without a button
//     };
//     SetButtons(frame, kButtons);
//
// The key legend under (or over) the row is the screen's own legend text,
// whose names MakeKeyLegend puts on the buttons they belong to:
//
//     MakeKeyLegend(MakeLegendStrip(frame, u"Label37"_s, {60, 885, 9840, 255}),
//                   u"  F5     ESC", {u"cmd登録", u"cmd閉じる"});
//
// Keys the table does not name reach Form_KeyDown; true there consumes them.
//
// Screens are created by name through registered factories, so that a screen
// can be opened without its caller linking it:
//     VKT_REGISTER_FORM(Uden)   // in Uden.cpp: "Uden" can now be shown
#include "platform/ui/Place.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class CommandButton;
class Frame3D;
class FunctionKeyBar;
class QKeyEvent;

// One row of a screen's button table. S is the screen's class; a handler of
// Form itself (BackButton, MenuButton, CloseToMenu, UnloadNow) serves too.
template <class S>
struct FormButton {
    int key = 0;                       // Qt::Key_F1..Qt::Key_F12 or Qt::Key_Escape; 0: click only
    const char16_t* name = nullptr;    // object name; nullptr: a key without a button
    const char16_t* caption = nullptr;
    void (S::*handler)() = nullptr;
    Twips at{};                        // within the parent given to SetButtons
    // The key works also while the button is disabled (a screen whose panel
    // disables the list's buttons but keeps their keys).
    bool keyWhileDisabled = false;
};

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
    // each unload finish before the next. A form that refuses stays loaded;
    // true when no form but `except` is left.
    static bool UnloadAll(Form* except = nullptr);

    // Closes and unloads this form (Form_QueryUnload may refuse).
    bool Unload();

    // The common look of a screen: caption, client size in twips, the grey
    // background.
    void Setup(const QString& caption, int widthTwips, int heightTwips);

    // Makes the buttons of the table in `parent`, in tab order, and binds the
    // keys of the table to the same handlers.
    template <class S, size_t N>
    void SetButtons(QWidget* parent, const FormButton<S> (&table)[N]) {
        S* self = static_cast<S*>(this);
        for (const FormButton<S>& b : table) {
            auto h = b.handler;
            addButton(parent, b.key, b.name, b.caption, b.at, [self, h] { (self->*h)(); }, b.keyWhileDisabled);
        }
    }
    // The button of the table with that object name; nullptr when none.
    CommandButton* Button(const QString& name) const;
    // The key legend of a button row. `legend` is the screen's legend text,
    // its key names ("F5", "ESC") apart by blanks; `buttons` names, left to
    // right, the button each name belongs to (a button without a name in the
    // legend is not listed). The legend's names are not the keys' bindings:
    // a legend may name a key that its button does not answer. Each name is
    // put in `strip` (a strip in the buttons' parent, or within it), centred
    // on its own button, so that it stays under (or over) it whatever the
    // font's widths.
    static void MakeKeyLegend(QWidget* strip, QStringView legend, const QList<QStringView>& buttons);

    // Window size of the client area, in twips.
    void SetClientSizeTwips(int width, int height);
    // Window background as a 0x00BBGGRR value.
    void SetFormBackColor(quint32 bgr);
    // Places the window at the centre of the screen's available area.
    void CenterOnScreen();
    // Places the window at the centre of the window that is active, or of the
    // screen when none (or this one) is. Either way the whole frame stays
    // inside the available area of that screen: moved in where it does not
    // fit, at the area's top left when it is larger than the area.
    void CenterOnOwner();
    // Moves the frame into the available area of the window's screen where
    // it sticks out; a window inside stays where it is.
    void KeepInsideScreen();

    // Shows the form application-modal and returns once it has been
    // unloaded; the form is deleted by then.
    // Placed on the owner (the window active when it is called) or on the
    // screen, as CenterOnOwner and CenterOnScreen place.
    static void ShowModal(Form* form, bool centreOnOwner = false);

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
    // Close button: unloads this screen without touching the stack, showing
    // the home screen first when no other form would remain.
    void CloseToMenu();
    // Unloads at once: no stack change, no home screen (the Esc key).
    void UnloadNow();
    // Menu button: pushes this screen and shows the home screen; this screen
    // stays loaded.
    void MenuButton();
    // Opens another screen by name, pushing this one first. Returns the
    // screen shown, or nullptr when no such screen is registered.
    Form* OpenScreen(const QString& formName);

    // Called by the key preview; public so the application filter reaches it.
    bool PreviewKey(QKeyEvent* e);

signals:
    // The form is being unloaded.
    void unloaded();

protected:
    // Runs once a modal form shows, before the user acts.
    virtual void AfterShow() {}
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
    friend Form* ShowForm(const QString& formName, bool normalState);
    friend Form* showNow(const QString& formName, bool normalState);
    void unregister();
    void addButton(QWidget* parent, int key, const char16_t* name, const char16_t* caption, const Twips& at,
                   std::function<void()> handler, bool keyWhileDisabled = false);
    void fillFunctionKeyBar();
    void placeOn(const QWidget* owner);
    void noteFrameAt(QPoint at);
    void placeAgainOnceFramed();
    struct KeyBinding {
        int key;
        CommandButton* button;  // nullptr for a key alone
        std::function<void()> handler;
        bool keyWhileDisabled = false;
    };
    QList<KeyBinding> bindings_;
    FunctionKeyBar* fkeys_ = nullptr;
    bool unloading_ = false;
    bool placed_ = false;  // placed by CenterOnScreen or CenterOnOwner
    // Placed before the window manager told the window its frame: where the
    // frame was meant to stand and what it was centred on (null: the
    // screen), so that it is placed again once the frame is told.
    bool frameGuessed_ = false;
    QPoint meantAt_;
    QPointer<const QWidget> centredOn_;
    QObject* frameWatch_ = nullptr;  // on the window's handle: its map, moves and focus
};

// A plain strip for a key legend at `r` in the buttons' parent.
QWidget* MakeLegendStrip(QWidget* parent, const QString& name, const Twips& r);

using FormFactory = std::function<Form*()>;
// Registers the factory of a screen; the last registration of a name wins.
bool RegisterForm(const QString& formName, FormFactory factory);
// Registers screens whose names cost work to find (built from tables): the
// function runs, and makes its RegisterForm calls, when a name that is not
// registered is first asked for or every name is listed, not at the
// program's start.
bool RegisterFormsLater(std::function<void()> registerForms);
bool IsFormRegistered(const QString& formName);
// The loaded form of that name, or a new one made by its factory (its
// Form_Load has run). nullptr when the name is neither loaded nor registered.
Form* LoadForm(const QString& formName);
// Loads the form if needed and shows it modeless in front; with normalState
// the window state is set to normal first (a minimised window comes back).
// A form that has not placed itself is centred on the window that opens it
// on its first show; every show keeps the frame inside the screen.
Form* ShowForm(const QString& formName, bool normalState = true);

// What runs around ShowForm's opening of a form that is not loaded yet:
// `open` creates, loads, places and shows it and returns it (nullptr when
// none is registered). The program installs one that gathers what the
// opening reports and tells it once, beside the window standing in place.
// Returns the one it replaces; an empty one opens plainly.
using FormOpening = std::function<Form*(const std::function<Form*()>& open)>;
FormOpening SetFormOpening(FormOpening around);

#define VKT_REGISTER_FORM(Class) \
    static const bool vktFormRegistered_##Class = \
        RegisterForm(QString::fromUtf8(#Class), [] { return static_cast<Form*>(new Class()); })
