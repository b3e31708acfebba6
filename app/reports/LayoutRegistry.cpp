#include "app/reports/LayoutRegistry.h"

#include <map>

namespace {
std::map<QString, LayoutFactory>& registry() {
    static std::map<QString, LayoutFactory> r;
    return r;
}
}  // namespace

void RegisterLayout(const QString& name, LayoutFactory factory) { registry()[name] = std::move(factory); }

std::shared_ptr<report::Report> CreateLayout(const QString& name) {
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second();
}

QStringList LayoutNames() {
    QStringList names;
    for (const auto& [name, f] : registry()) names << name;
    return names;
}
