#pragma once
// Calls a handler for the events of the objects it is installed on; true
// from the handler consumes the event. For a screen that answers a few events
// of its child controls without a class of its own for each.
#include <QObject>
#include <functional>

class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<bool(QObject*, QEvent*)> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

private:
    std::function<bool(QObject*, QEvent*)> f_;
};
