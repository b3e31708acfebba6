/*
 * Turns a Desc into a real box. Its button set maps to a row of results, each result to a Qt
 * standard button with a Japanese caption, and the default and escape answers come from that same
 * row. Show first checks a process-wide pointer to the innermost live MessageBoxScript; when it is
 * set, the script records and answers the box and nothing is shown. Scripts nest: each constructor
 * saves the outer script and its destructor restores it, so scripts must end in reverse order of
 * creation.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageBoxScript*& currentScript() {
    // A function-local static, so the pointer is null before any script is made, whatever the
    // order of static initialisation.
    static MessageBoxScript* s = nullptr;
    return s;
}

QList<MessageBox::Result> buttonsOf(MessageBox::Buttons b) {
    using R = MessageBox::Result;
    switch (b) {
    case MessageBox::Buttons::Ok: return {R::Ok};
    case MessageBox::Buttons::OkCancel: return {R::Ok, R::Cancel};
    case MessageBox::Buttons::YesNo: return {R::Yes, R::No};
    case MessageBox::Buttons::YesNoCancel: return {R::Yes, R::No, R::Cancel};
    case MessageBox::Buttons::RetryCancel: return {R::Retry, R::Cancel};
    }
    // Reached only for a value outside the enum; it falls back to a single OK.
    return {R::Ok};
}

QMessageBox::StandardButton standardOf(MessageBox::Result r) {
    switch (r) {
    case MessageBox::Result::Ok: return QMessageBox::Ok;
    case MessageBox::Result::Cancel: return QMessageBox::Cancel;
    case MessageBox::Result::Yes: return QMessageBox::Yes;
    case MessageBox::Result::No: return QMessageBox::No;
    case MessageBox::Result::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// The captions are named here rather than left to Qt's catalogue, so that
// they read in Japanese also where the translations are not installed.
QString captionOf(MessageBox::Result r) {
    switch (r) {
    case MessageBox::Result::Ok: return QStringLiteral("OK");
    case MessageBox::Result::Cancel: return QStringLiteral("キャンセル");
    case MessageBox::Result::Yes: return QStringLiteral("はい");
    case MessageBox::Result::No: return QStringLiteral("いいえ");
    case MessageBox::Result::Retry: return QStringLiteral("再試行");
    }
    return QString();
}

// The answer when the box is closed without a button.
MessageBox::Result escapeOf(MessageBox::Buttons b) {
    const auto row = buttonsOf(b);
    // Cancel is preferred to No: YesNoCancel gives Cancel, YesNo gives No, and Ok or a lone first
    // button gives that button.
    if (row.contains(MessageBox::Result::Cancel)) return MessageBox::Result::Cancel;
    if (row.contains(MessageBox::Result::No)) return MessageBox::Result::No;
    return row.first();
}

}  // namespace

MessageBox::Result MessageBox::Desc::defaultResult() const {
    const auto row = buttonsOf(buttons);
    // An index outside the row falls back to the first button, so YesNo with defaultButton 5
    // answers Yes.
    return row.value(defaultButton, row.first());
}

QMessageBox* MessageBox::Build(const Desc& def, QWidget* owner) {
    if (!owner) owner = QApplication::activeWindow();
    auto* box = new QMessageBox(owner);
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setWindowTitle(def.title);
    box->setText(def.text);
    box->setTextFormat(Qt::PlainText);
    switch (def.icon) {
    case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    }
    const auto row = buttonsOf(def.buttons);
    // All buttons are set together first, because button() finds only the buttons already on the
    // box; the captions follow.
    QMessageBox::StandardButtons std;
    for (Result r : row) std |= standardOf(r);
    box->setStandardButtons(std);
    for (Result r : row) box->button(standardOf(r))->setText(captionOf(r));
    box->setDefaultButton(standardOf(def.defaultResult()));
    // Esc or the title bar's close gives this button's answer.
    box->setEscapeButton(standardOf(escapeOf(def.buttons)));
    // The default button also gets the focus, so that Enter answers with it.
    if (QAbstractButton* b = box->button(standardOf(def.defaultResult()))) b->setFocus();
    return box;
}

MessageBox::Result MessageBox::ResultOf(const QMessageBox* box) {
    switch (box->standardButton(box->clickedButton())) {
    case QMessageBox::Ok: return Result::Ok;
    case QMessageBox::Cancel: return Result::Cancel;
    case QMessageBox::Yes: return Result::Yes;
    case QMessageBox::No: return Result::No;
    case QMessageBox::Retry: return Result::Retry;
    default: break;
    }
    // A box closed without a click, or one clicked with a button outside these five, reads as
    // Cancel.
    return Result::Cancel;
}

MessageBox::Result MessageBox::Show(const Desc& def, QWidget* owner) {
    // While a script lives, it answers in place of a shown box and owner is not used.
    if (MessageBoxScript* s = currentScript()) return s->take(def);
    QMessageBox* box = Build(def, owner);
    box->exec();
    // With no click the escape answer is used; a result the row does not offer, such as ResultOf's
    // Cancel for a YesNo box, is also replaced by it, so Show returns only an answer the box
    // offered.
    Result r = box->clickedButton() ? ResultOf(box) : escapeOf(def.buttons);
    if (!buttonsOf(def.buttons).contains(r)) r = escapeOf(def.buttons);
    delete box;
    return r;
}

MessageBoxScript::MessageBoxScript(QList<MessageBox::Result> answers) : answers_(std::move(answers)) {
    // Saves the script that was active, so the destructor can make it current again.
    outer_ = currentScript();
    currentScript() = this;
}

MessageBoxScript::~MessageBoxScript() { currentScript() = outer_; }

MessageBox::Result MessageBoxScript::take(const MessageBox::Desc& def) {
    shown_.append(def);
    // The box is recorded before the callback runs, so Shown() already includes it there.
    if (seen_) seen_(def);
    // Queued answers are used in the order they were added; an empty queue answers with the
    // default button.
    if (answers_.isEmpty()) return def.defaultResult();
    return answers_.takeFirst();
}
