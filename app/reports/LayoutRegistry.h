#pragma once
// Report layouts by name, for the report harness and for callers that pick a
// layout by its name.

#include "platform/report/Report.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

using LayoutFactory = std::function<std::shared_ptr<report::Report>()>;
void RegisterLayout(const QString& name, LayoutFactory factory);
// A new instance, or nullptr for an unknown name.
std::shared_ptr<report::Report> CreateLayout(const QString& name);
QStringList LayoutNames();

// Registers a layout class when the library loads:
//   static const LayoutRegistration<rpt売上一覧> reg(u"rpt売上一覧"_qs);
template <class T> struct LayoutRegistration {
    explicit LayoutRegistration(const QString& name) {
        RegisterLayout(name, [] { return std::make_shared<T>(); });
    }
};
