#include "platform/ui/Form.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/FunctionKeyBar.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace {

QList<Form*>& registry() {
    static QList<Form*> forms;
    return forms;
}

QHash<QString, FormFactory>& factories() {
    static QHash<QString, FormFactory> f;
    return f;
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

void Form::UnloadAll(Form* except) {
    const QList<Form*> forms = registry();
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        Form* f = forms[i];
        if (f == except || !registry().contains(f)) continue;
        f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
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
    bindings_.append({key, button, at, std::move(handler), keyWhileDisabled});
    fillFunctionKeyBar();
}

CommandButton* Form::Button(const QString& name) const {
    for (const KeyBinding& b : bindings_)
        if (b.button && b.button->objectName() == name) return b.button;
    return nullptr;
}

namespace {
QString keyName(int key) {
    if (key == Qt::Key_Escape) return QStringLiteral("ESC");
    return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
}
}  // namespace

Frame3D* Form::MakeKeyLegend(const QString& name, const Twips& strip) {
    QWidget* parent = this;
    for (const KeyBinding& b : std::as_const(bindings_))
        if (b.button) parent = b.button->parentWidget();
    Frame3D* frame = MakeFrame(parent, name, strip);
    for (const KeyBinding& b : std::as_const(bindings_)) {
        if (!b.button || !b.key) continue;
        QLabel* l = MakeLabel(frame, QStringLiteral("lblKey") + b.button->objectName(), keyName(b.key),
                              {b.at.left - strip.left, 0, b.at.width, strip.height}, Qt::AlignCenter);
        l->setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75));
    }
    return frame;
}

void Form::fillFunctionKeyBar() {
    if (!fkeys_) return;
    for (const KeyBinding& b : std::as_const(bindings_))
        if (b.key >= Qt::Key_F1 && b.key <= Qt::Key_F12 && b.button) fkeys_->SetKey(b.key - Qt::Key_F1 + 1, b.button->text());
}

void Form::SetClientSizeTwips(int width, int height) { resize(TwipsToPixels(width), TwipsToPixels(height)); }

void Form::SetFormBackColor(quint32 bgr) { SetBackColor(this, bgr); }

void Form::CenterOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
}

void Form::CenterOnOwner() {
    QWidget* owner = QApplication::activeWindow();
    if (!owner || owner == this) {
        CenterOnScreen();
        return;
    }
    QRect r = frameGeometry();
    r.moveCenter(owner->frameGeometry().center());
    move(r.topLeft());
}

void Form::ShowModal(Form* form, bool centreOnOwner) {
    QPointer<Form> w(form);
    QWidget* owner = centreOnOwner ? QApplication::activeWindow() : nullptr;
    QEventLoop loop;
    QObject::connect(form, &Form::unloaded, &loop, &QEventLoop::quit);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    if (owner && owner != form) {
        QRect r = form->frameGeometry();
        r.moveCenter(owner->frameGeometry().center());
        form->move(r.topLeft());
    } else {
        form->CenterOnScreen();
    }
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

bool IsFormRegistered(const QString& formName) { return factories().contains(formName); }

Form* LoadForm(const QString& formName) {
    if (Form* f = Form::Find(formName)) return f;
    const auto it = factories().constFind(formName);
    if (it == factories().constEnd()) return nullptr;
    Form* f = it.value()();
    if (!f) return nullptr;
    f->Form_Load();
    return f;
}

Form* ShowForm(const QString& formName, bool normalState) {
    Form* f = LoadForm(formName);
    if (!f) return nullptr;
    if (normalState) f->setWindowState(f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}
