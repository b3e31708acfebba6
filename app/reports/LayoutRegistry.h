#pragma once
// Report layouts by name, for the report harness and for callers that pick a
// layout by its name. The library's own layouts are listed in
// LayoutRegistry.cpp; RegisterLayout adds or replaces one.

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

