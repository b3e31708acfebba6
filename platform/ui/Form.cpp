#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/EventHook.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/FunctionKeyBar.h"
#include "platform/ui/ScreenLook.h"
#include "platform/ui/Units.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

QList<Form*>& registry() {
    static QList<Form*> forms;
    return forms;
}

QHash<QString, FormFactory>& factories() {
    static QHash<QString, FormFactory> f;
    return f;
}

std::vector<std::function<void()>>& laterRegistrations() {
    static std::vector<std::function<void()>> r;
    return r;
}

// Runs the registrations put off until now, in the order they were handed in.
void registerLaterForms() {
    auto pending = std::move(laterRegistrations());
    laterRegistrations().clear();
    for (const auto& registerForms : pending) registerForms();
}

// The registered factory of a name, after the put-off registrations when
// the name is not registered yet; nullptr when it is not registered at all.
const FormFactory* findFactory(const QString& formName) {
    auto it = factories().constFind(formName);
    if (it == factories().constEnd() && !laterRegistrations().empty()) {
        registerLaterForms();
        it = factories().constFind(formName);
    }
    return it == factories().constEnd() ? nullptr : &it.value();
}

bool isPreviewKey(int key) { return (key >= Qt::Key_F1 && key <= Qt::Key_F12) || key == Qt::Key_Escape; }

// Sees every key press before the focused control. A key that the control
// ignores travels on to its parents as the same event; the form has had its
// say already, so it is not asked twice.
class KeyPreviewFilter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!isPreviewKey(k->key())) return false;
        auto* w = static_cast<QWidget*>(o);
        if (e == lastEvent_ && lastWidget_ && w != lastWidget_ && w->isAncestorOf(lastWidget_)) return false;
        lastEvent_ = e;
        lastWidget_ = w;
        Form* f = qobject_cast<Form*>(w->window());
        return f && f->PreviewKey(k);
    }
private:
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastWidget_;
};

void installKeyPreview() {
    static KeyPreviewFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new KeyPreviewFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace

Form::Form(const QString& formName, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(formName);
    registry().append(this);
    installKeyPreview();
    InstallScreenLook();
}

Form::~Form() { unregister(); }

void Form::unregister() { registry().removeAll(this); }

QList<Form*> Form::LoadedForms() { return registry(); }
int Form::LoadedCount() { return int(registry().size()); }

Form* Form::Find(const QString& formName) {
    for (Form* f : registry())
        if (f->formName() == formName) return f;
    return nullptr;
}

bool Form::UnloadAll(Form* except) {
    const QList<Form*> forms = registry();
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        Form* f = forms[i];
        if (f == except || !registry().contains(f)) continue;
        f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return std::all_of(registry().cbegin(), registry().cend(), [except](const Form* f) { return f == except; });
}

bool Form::Unload() {
    if (unloading_) return true;
    return close();
}

void Form::closeEvent(QCloseEvent* e) {
    if (!Form_QueryUnload()) {
        e->ignore();
        return;
    }
    unloading_ = true;
    Form_Unload();
    unregister();
    emit unloaded();
    e->accept();
    deleteLater();
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    // The window system tells the frame on events of the window's handle
    // (its map, a move, the focus), which the form does not all see itself.
    if (e->type() == QEvent::Show && windowHandle()) {
        if (!frameWatch_)
            frameWatch_ = new EventHook(this, [this](QObject*, QEvent* we) {
                const QEvent::Type t = we->type();
                if (t == QEvent::Expose || t == QEvent::Move || t == QEvent::Resize || t == QEvent::FocusIn)
                    placeAgainOnceFramed();
                return false;
            });
        windowHandle()->installEventFilter(frameWatch_);
    }
    return QWidget::event(e);
}

bool Form::PreviewKey(QKeyEvent* e) {
    for (const KeyBinding& b : std::as_const(bindings_)) {
        if (b.key != e->key()) continue;
        // A disabled button's key does nothing, as its click would.
        if (!b.button || b.button->isEnabled() || b.keyWhileDisabled) b.handler();
        return true;
    }
    return Form_KeyDown(e);
}

void Form::Setup(const QString& caption, int widthTwips, int heightTwips) {
    setWindowTitle(caption);
    SetClientSizeTwips(widthTwips, heightTwips);
    SetFormBackColor(FormGrey);
}

void Form::addButton(QWidget* parent, int key, const char16_t* name, const char16_t* caption, const Twips& at,
                     std::function<void()> handler, bool keyWhileDisabled) {
    CommandButton* button = nullptr;
    if (name) {
        button = MakeButton(parent, QString::fromUtf16(name), caption ? QString::fromUtf16(caption) : QString(), at);
        // Each earlier button of the table comes before it in the tab order.
        for (auto it = bindings_.crbegin(); it != bindings_.crend(); ++it)
            if (it->button) {
                setTabOrder(it->button, button);
                break;
            }
        connect(button, &QPushButton::clicked, this, [handler] { handler(); });
    }
    bindings_.append({key, button, std::move(handler), keyWhileDisabled});
    fillFunctionKeyBar();
}

CommandButton* Form::Button(const QString& name) const {
    for (const KeyBinding& b : bindings_)
        if (b.button && b.button->objectName() == name) return b.button;
    return nullptr;
}

QWidget* MakeLegendStrip(QWidget* parent, const QString& name, const Twips& r) { return Place<QWidget>(parent, name, r); }

namespace {

// The button of that name nearest to the strip: a child of the strip's
// parent, or of a parent further out.
const QWidget* legendButton(const QWidget* strip, QStringView name) {
    for (const QWidget* p = strip->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (auto* b = p->findChild<QAbstractButton*>(name.toString(), Qt::FindDirectChildrenOnly)) return b;
    return nullptr;
}

}  // namespace

void Form::MakeKeyLegend(QWidget* strip, QStringView legend, const QList<QStringView>& buttons) {
    const QList<QStringView> names = legend.split(u' ', Qt::SkipEmptyParts);
    Q_ASSERT_X(names.size() == buttons.size(), "MakeKeyLegend", "one button for each name of the legend");
    const QFont font = UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75);
    const QFontMetrics metrics(font);
    for (qsizetype i = 0; i < std::min(names.size(), buttons.size()); ++i) {
        const QString text = names[i].toString();
        const QWidget* button = legendButton(strip, buttons[i]);
        Q_ASSERT_X(button, "MakeKeyLegend", "the legend's button stands beside the strip");
        if (!button) continue;
        // As wide as the button, or as the name where the button is narrower,
        // about the button's middle.
        const int width = std::max(button->width(), metrics.horizontalAdvance(text) + 4);
        const QWidget* window = strip->window();
        const int middle = strip->mapFrom(window, button->mapTo(window, QPoint(button->width() / 2, 0))).x();
        auto* l = new QLabel(text, strip);
        l->setObjectName(QStringLiteral("lblKey") + button->objectName());
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(font);
        l->setGeometry(middle - width / 2, 0, width, strip->height());
    }
}

void Form::fillFunctionKeyBar() {
    if (!fkeys_) return;
    for (const KeyBinding& b : std::as_const(bindings_))
        if (b.key >= Qt::Key_F1 && b.key <= Qt::Key_F12 && b.button) fkeys_->SetKey(b.key - Qt::Key_F1 + 1, b.button->text());
}

void Form::SetClientSizeTwips(int width, int height) { resize(TwipsToPixels(width), TwipsToPixels(height)); }

void Form::SetFormBackColor(quint32 bgr) { SetBackColor(this, bgr); }

namespace {

// The middle of a rectangle, as PlaceInside centres on it.
QPoint middle(const QRect& r) { return r.topLeft() + QPoint(r.width() / 2, r.height() / 2); }

// The frame margins the window system has told for the window: none before
// the window manager has framed it, nor for a window without a frame. Asked
// of the window's handle each time: QWidget::frameGeometry() keeps the
// margins it read at the window's last move or resize, none when that came
// before the window manager framed the window, until the window moves again.
QMargins toldMargins(const QWidget* w) {
    const QWindow* h = w->isVisible() ? w->windowHandle() : nullptr;
    return h ? h->frameMargins() : QMargins();
}

// A shown window other than `w` whose frame the window system has told,
// `preferred` when it is one; null when none is.
const QWidget* framedOther(const QWidget* w, const QWidget* preferred) {
    const auto framed = [w](const QWidget* o) { return o && o != w && !toldMargins(o).isNull(); };
    if (framed(preferred)) return preferred;
    for (const QWidget* o : QApplication::topLevelWidgets())
        if (framed(o)) return o;
    return nullptr;
}

// The window's frame; before the window system has told it (before its first
// show, or just after it), another window's frame margins stand in for it.
QRect frameOf(const QWidget* w, const QWidget* other = nullptr) {
    QMargins m = toldMargins(w);
    if (m.isNull())
        if (const QWidget* o = framedOther(w, other)) m = toldMargins(o);
    return w->geometry().marginsAdded(m);
}

// The screen a window stands on: the one under its middle, else its own.
const QScreen* screenOf(const QWidget* w) {
    if (const QScreen* s = QGuiApplication::screenAt(middle(frameOf(w)))) return s;
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// Puts the window's frame with its top left at `at`. move() does that only
// once the window manager has told the window its frame; before then (a
// window not shown yet, or shown this very turn) Qt takes the frame to be
// the window itself, and a window manager puts the inside at `at` with the
// title bar above the screen. So the inside is placed, at the offset it has
// within `frame` (its own, or another window's margins standing in).
void placeFrameAt(QWidget* w, QPoint at, const QRect& frame) {
    w->setGeometry(QRect(at + (w->geometry().topLeft() - frame.topLeft()), w->size()));
}

}  // namespace

void Form::placeOn(const QWidget* owner) {
    if (owner == this) owner = nullptr;
    const QScreen* s = owner ? screenOf(owner) : (screen() ? screen() : QGuiApplication::primaryScreen());
    if (!s) return;
    const QRect area = s->availableGeometry();
    const QRect frame = frameOf(this, owner ? owner : QApplication::activeWindow());
    const QPoint centre = middle(owner ? frameOf(owner) : area);
    const QPoint at = PlaceInside(frame.size(), centre, area);
    placeFrameAt(this, at, frame);
    centredOn_ = owner;
    noteFrameAt(at);
    placed_ = true;
}

// A frame placed by margins not yet the window's own is placed again once
// they are told.
void Form::noteFrameAt(QPoint at) {
    meantAt_ = at;
    frameGuessed_ = toldMargins(this).isNull();
}

// The window manager has framed the window: where the margins that stood in
// for its own were not the same, the frame does not stand where it was
// meant to (with no window framed yet, its title bar may be off the screen),
// and the window is placed again as it was, by its own frame.
void Form::placeAgainOnceFramed() {
    const QMargins told = toldMargins(this);
    if (!frameGuessed_ || told.isNull()) return;
    frameGuessed_ = false;
    if (geometry().marginsAdded(told).topLeft() != meantAt_) placeOn(centredOn_);
    KeepInsideScreen();
}

void Form::CenterOnScreen() { placeOn(nullptr); }

void Form::CenterOnOwner() { placeOn(QApplication::activeWindow()); }

void Form::KeepInsideScreen() {
    const QScreen* s = screenOf(this);
    if (!s) return;
    const QRect frame = frameOf(this, QApplication::activeWindow());
    const QPoint at = PlaceInside(frame.size(), middle(frame), s->availableGeometry());
    if (at == frame.topLeft()) return;
    placeFrameAt(this, at, frame);
    noteFrameAt(at);
}

void Form::ShowModal(Form* form, bool centreOnOwner) {
    QPointer<Form> w(form);
    const QWidget* owner = centreOnOwner ? QApplication::activeWindow() : nullptr;
    QEventLoop loop;
    QObject::connect(form, &Form::unloaded, &loop, &QEventLoop::quit);
    form->setWindowModality(Qt::ApplicationModal);
    form->placeOn(owner);
    form->show();
    form->KeepInsideScreen();
    form->raise();
    form->activateWindow();
    if (w) w->AfterShow();
    if (w && w->isVisible()) loop.exec(QEventLoop::DialogExec);
    // Unloaded: delete now rather than on the caller's next turn of the event
    // loop, so that nothing of the form is left once the show returns.
    if (w) delete w.data();
}

FunctionKeyBar* Form::CreateFunctionKeyBar(int left, int top, int width, int height) {
    if (!fkeys_) fkeys_ = new FunctionKeyBar(this);
    PlaceTwips(fkeys_, left, top, width, height);
    fillFunctionKeyBar();
    return fkeys_;
}

void Form::BackButton() {
    const std::optional<bool> r = MoveFormStack(QStringLiteral("POP"), this);
    if (r.value_or(false)) CloseToMenu();
}

void Form::CloseToMenu() {
    if (LoadedCount() < 2) ShowForm(HomeFormName);
    Unload();
}

void Form::UnloadNow() { Unload(); }

void Form::MenuButton() {
    MoveFormStack(QStringLiteral("PUSH"), this);
    ShowForm(HomeFormName);
}

Form* Form::OpenScreen(const QString& formName) {
    if (!Find(formName) && !IsFormRegistered(formName)) return nullptr;
    MoveFormStack(QStringLiteral("PUSH"), this);
    return ShowForm(formName);
}

bool RegisterForm(const QString& formName, FormFactory factory) {
    factories().insert(formName, std::move(factory));
    return true;
}

bool RegisterFormsLater(std::function<void()> registerForms) {
    laterRegistrations().push_back(std::move(registerForms));
    return true;
}

bool IsFormRegistered(const QString& formName) { return findFactory(formName) != nullptr; }

QStringList RegisteredFormNames() {
    registerLaterForms();
    QStringList names = factories().keys();
    names.sort();
    return names;
}

Form* LoadForm(const QString& formName) {
    if (Form* f = Form::Find(formName)) return f;
    const FormFactory* factory = findFactory(formName);
    if (!factory) return nullptr;
    Form* f = (*factory)();
    if (!f) return nullptr;
    // A load may show the window and raise a box before ShowForm places it:
    // it is put in place first, centred as ShowForm would centre it, so that
    // the box never stands beside a window reaching off the screen. ShowForm
    // places it again once loaded (the load may change its size).
    f->placeOn(QApplication::activeWindow());
    f->placed_ = false;
    f->Form_Load();
    return f;
}

namespace {

FormOpening& formOpening() {
    static FormOpening around;
    return around;
}

}  // namespace

FormOpening SetFormOpening(FormOpening around) { return std::exchange(formOpening(), std::move(around)); }

// ShowForm's work, without what runs around an opening.
Form* showNow(const QString& formName, bool normalState);

Form* ShowForm(const QString& formName, bool normalState) {
    if (Form::Find(formName) || !formOpening()) return showNow(formName, normalState);
    return formOpening()([&] { return showNow(formName, normalState); });
}

Form* showNow(const QString& formName, bool normalState) {
    Form* f = LoadForm(formName);
    if (!f) return nullptr;
    if (normalState) f->setWindowState(f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (!f->placed_) f->CenterOnOwner();
    f->show();
    f->KeepInsideScreen();
    f->raise();
    f->activateWindow();
    return f;
}
