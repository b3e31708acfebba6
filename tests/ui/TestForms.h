#pragma once
// Small forms for the tests of the Form base.
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <functional>

// Records what happens to every test form, in order.
inline QStringList& FormLog() {
    static QStringList log;
    return log;
}

class TestForm : public Form {
public:
    explicit TestForm(const QString& name) : Form(name) {}
    QList<int> keys;
    bool consume = true;
    bool refuseUnload = false;
protected:
    void Form_Load() override { FormLog() << formName() + QStringLiteral(":load"); }
    void Form_Unload() override { FormLog() << formName() + QStringLiteral(":unload"); }
    bool Form_QueryUnload() override { return !refuseUnload; }
    bool Form_KeyDown(QKeyEvent* e) override {
        keys << e->key();
        return consume;
    }
};

// A form for Form::ShowModal that hands itself to `onShow` once it is up.
class ModalForm : public Form {
public:
    explicit ModalForm(std::function<void(Form*)> onShow) : Form(QStringLiteral("Modal")), onShow_(std::move(onShow)) {}
protected:
    void AfterShow() override { onShow_(this); }
private:
    std::function<void(Form*)> onShow_;
};

// Unloads every form left by a test and flushes the deferred deletes.
inline void UnloadAllForms() {
    Form::UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
