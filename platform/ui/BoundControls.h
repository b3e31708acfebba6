#pragma once
// The controls of a FieldTable, found once by their names when the screen is
// built, and the moves between a record and them.
#include "platform/db/FieldTable.h"

#include <QWidget>
#include <vector>

// What a control shows, as a Value: a text box its text, a number or date
// box its value (Null when empty), a list its text, a check box its state.
Value ControlValue(const QWidget* control);
void SetControlValue(QWidget* control, const Value& v);

template <class R>
class BoundControls {
public:
    BoundControls() = default;
    // Every field with a control must find it under `root`.
    BoundControls(QWidget* root, const FieldTable<R>& table) {
        for (const Field<R>& f : table)
            if (f.control) {
                QWidget* w = root->findChild<QWidget*>(QString::fromUtf16(f.control));
                Q_ASSERT_X(w, "BoundControls", "a field names a control the screen lacks");
                bound_.push_back({&f, w});
            }
    }
    void show(const R& rec) const {
        for (const auto& b : bound_) SetControlValue(b.control, FieldValue(rec, b.field->member));
    }
    void gather(R& rec) const {
        for (const auto& b : bound_) SetFieldValue(rec, b.field->member, ControlValue(b.control));
    }
    // Every control emptied.
    void clear() const {
        for (const auto& b : bound_) SetControlValue(b.control, Value());
    }
    // The bound controls in table order.
    std::vector<QWidget*> controls() const {
        std::vector<QWidget*> out;
        for (const auto& b : bound_) out.push_back(b.control);
        return out;
    }

private:
    struct Binding {
        const Field<R>* field;
        QWidget* control;
    };
    std::vector<Binding> bound_;
};

template <class R>
BoundControls<R> bindControls(QWidget* root, const FieldTable<R>& table) {
    return BoundControls<R>(root, table);
}
