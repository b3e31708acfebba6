#include "platform/ui/Form.h"

#include "platform/ui/FormStack.h"
#include "platform/ui/FunctionKeyBar.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QCloseEvent>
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
    e->accept();
    deleteLater();
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(e);
}

bool Form::PreviewKey(QKeyEvent* e) { return Form_KeyDown(e); }

void Form::SetClientSizeTwips(int width, int height) { resize(TwipsToPixels(width), TwipsToPixels(height)); }

void Form::SetFormBackColor(quint32 bgr) { SetBackColor(this, bgr); }

void Form::CenterOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
}

FunctionKeyBar* Form::CreateFunctionKeyBar(int left, int top, int width, int height) {
    if (!fkeys_) fkeys_ = new FunctionKeyBar(this);
    PlaceTwips(fkeys_, left, top, width, height);
    return fkeys_;
}

void Form::BackButton() {
    const std::optional<bool> r = MoveFormStack(QStringLiteral("POP"), this);
    if (!r.value_or(false)) return;
    if (LoadedCount() < 2) ShowForm(HomeFormName);
    Unload();
}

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
