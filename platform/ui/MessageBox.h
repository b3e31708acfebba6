#pragma once
// The modal message box, and its test seam.
//
// Tests create a MessageBoxScript: while it lives no box is shown; every box
// is recorded (text, title, icon, buttons, default button) and answered from
// the script's queue of answers, or by its default button when the queue is
// empty, as if the user pressed Enter at once.
#include <QList>
#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

class MessageBox {
public:
    enum class Icon { None, Information, Exclamation, Question, Critical };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Result { Ok, Cancel, Yes, No, Retry };

    struct Desc {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        int defaultButton = 0;  // index in the button row, from 0
        // The answer of the default button.
        Result defaultResult() const;
        bool operator==(const Desc&) const = default;
    };

    // Shows the box modally (owner: the given widget or the active window)
    // and returns the button chosen; closing the box gives the escape
    // button's answer (Cancel or No; OK for a single OK button).
    static Result Show(const Desc& def, QWidget* owner = nullptr);
    // The box Show would run, not yet shown; the caller owns it. Lets tests
    // check the real box (texts, icon, default button, keys).
    static QMessageBox* Build(const Desc& def, QWidget* owner = nullptr);
    // The answer of a button of a box built by Build.
    static Result ResultOf(const QMessageBox* box);
};

class MessageBoxScript {
public:
    explicit MessageBoxScript(QList<MessageBox::Result> answers = {});
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    void Answer(MessageBox::Result r) { answers_.append(r); }
    // Called as each box comes up, before it is answered: what stands on the
    // screen then is what the user would see beside the box.
    void OnShown(std::function<void(const MessageBox::Desc&)> seen) { seen_ = std::move(seen); }
    const QList<MessageBox::Desc>& Shown() const { return shown_; }
    // The last box shown (an empty Desc when none).
    MessageBox::Desc Last() const { return shown_.isEmpty() ? MessageBox::Desc{} : shown_.last(); }
    void Clear() { shown_.clear(); }

private:
    friend class MessageBox;
    MessageBox::Result take(const MessageBox::Desc& def);
    QList<MessageBox::Result> answers_;
    QList<MessageBox::Desc> shown_;
    std::function<void(const MessageBox::Desc&)> seen_;
    MessageBoxScript* outer_ = nullptr;
};
