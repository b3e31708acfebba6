/*
 * Maps layout names to factories that build a new layout on every call. The static table kLayouts
 * lists the built-in layouts. On the first call to registry() that table is copied into a std::map
 * keyed by QString. RegisterLayout, CreateLayout and LayoutNames all work on that one map, so a
 * registered name is created and listed just like a built-in one. The map is a function-local
 * static that is built on first use, so it exists before any caller touches it, whatever the order
 * of static initialisation across files.
 */
#include "app/reports/LayoutRegistry.h"

#include "app/reports/Rpt見積書A401.h"
#include "app/reports/rptB630.h"
#include "app/reports/rptB640.h"
#include "app/reports/rptB640B.h"
#include "app/reports/rptB640B明細.h"
#include "app/reports/rptB650.h"
#include "app/reports/rptB650明細.h"
#include "app/reports/rptN420.h"
#include "app/reports/rptN420明細.h"
#include "app/reports/rptN430.h"
#include "app/reports/rptN430明細.h"
#include "app/reports/rptN440.h"
#include "app/reports/rptN450.h"
#include "app/reports/rptN450明細.h"
#include "app/reports/rptTack9146.h"
#include "app/reports/rpt仕入一覧.h"
#include "app/reports/rpt仕入伝票A401.h"
#include "app/reports/rpt仕入元帳.h"
#include "app/reports/rpt仕入元帳LG920.h"
#include "app/reports/rpt仕入先一覧.h"
#include "app/reports/rpt入出金予定.h"
#include "app/reports/rpt入金一覧.h"
#include "app/reports/rpt出金一覧.h"
#include "app/reports/rpt合計請求書B810.h"
#include "app/reports/rpt商品リスト.h"
#include "app/reports/rpt在庫一覧.h"
#include "app/reports/rpt売上一覧.h"
#include "app/reports/rpt売上伝票.h"
#include "app/reports/rpt売上伝票明細.h"
#include "app/reports/rpt売上商品順位.h"
#include "app/reports/rpt売上日計.h"
#include "app/reports/rpt売上月計.h"
#include "app/reports/rpt売上順位.h"
#include "app/reports/rpt枠確認.h"
#include "app/reports/rpt残高一覧.h"
#include "app/reports/rpt納品書A401.h"
#include "app/reports/rpt見積一覧.h"
#include "app/reports/rpt見積書310.h"
#include "app/reports/rpt請求一覧.h"
#include "app/reports/rpt請求明細610.h"
#include "app/reports/rpt請求明細620.h"
#include "app/reports/rpt請求書.h"
#include "app/reports/rpt顧客LG910.h"
#include "app/reports/rpt顧客LG920.h"
#include "app/reports/rpt顧客一覧.h"
#include "app/reports/rpt顧客詳細.h"

#include <map>

namespace {
// Each call default-constructs a new instance, so two CreateLayout calls for the same name never
// share a layout; the template gives a plain function pointer that fits NamedLayout::create.
template <class T> std::shared_ptr<report::Report> newLayout() { return std::make_shared<T>(); }

// Every layout of the library under the name callers and the harness pick it by.
struct NamedLayout {
    const char16_t* name;
    std::shared_ptr<report::Report> (*create)();
};
// The names here are the keys callers pass to CreateLayout; if a name appeared twice, the later
// entry would win, since the copy into the map assigns rather than inserts.
const NamedLayout kLayouts[] = {
    {u"rpt枠確認", newLayout<rpt枠確認>}, {u"rpt売上伝票", newLayout<rpt売上伝票>}, {u"rpt売上伝票明細", newLayout<rpt売上伝票明細>},
    {u"rptN420", newLayout<rptN420>}, {u"rptN420明細", newLayout<rptN420明細>}, {u"rptN430", newLayout<rptN430>},
    {u"rptN430明細", newLayout<rptN430明細>}, {u"rptN440", newLayout<rptN440>}, {u"rptN450", newLayout<rptN450>},
    {u"rptN450明細", newLayout<rptN450明細>}, {u"rpt納品書A401", newLayout<rpt納品書A401>},
    {u"rpt見積書310", newLayout<rpt見積書310>}, {u"Rpt見積書A401", newLayout<Rpt見積書A401>},
    {u"rpt仕入伝票A401", newLayout<rpt仕入伝票A401>}, {u"rptTack9146", newLayout<rptTack9146>},
    {u"rpt顧客一覧", newLayout<rpt顧客一覧>}, {u"rpt顧客詳細", newLayout<rpt顧客詳細>}, {u"rpt商品リスト", newLayout<rpt商品リスト>},
    {u"rpt仕入先一覧", newLayout<rpt仕入先一覧>}, {u"rpt売上一覧", newLayout<rpt売上一覧>}, {u"rpt仕入一覧", newLayout<rpt仕入一覧>},
    {u"rpt見積一覧", newLayout<rpt見積一覧>}, {u"rpt入金一覧", newLayout<rpt入金一覧>}, {u"rpt出金一覧", newLayout<rpt出金一覧>},
    {u"rpt請求一覧", newLayout<rpt請求一覧>}, {u"rpt在庫一覧", newLayout<rpt在庫一覧>}, {u"rpt残高一覧", newLayout<rpt残高一覧>},
    {u"rpt入出金予定", newLayout<rpt入出金予定>}, {u"rpt顧客LG910", newLayout<rpt顧客LG910>},
    {u"rpt顧客LG920", newLayout<rpt顧客LG920>}, {u"rpt仕入元帳", newLayout<rpt仕入元帳>},
    {u"rpt仕入元帳LG920", newLayout<rpt仕入元帳LG920>}, {u"rpt売上商品順位", newLayout<rpt売上商品順位>},
    {u"rpt売上順位", newLayout<rpt売上順位>}, {u"rpt売上日計", newLayout<rpt売上日計>}, {u"rpt売上月計", newLayout<rpt売上月計>},
    {u"rpt請求明細610", newLayout<rpt請求明細610>}, {u"rpt請求明細620", newLayout<rpt請求明細620>}, {u"rptB630", newLayout<rptB630>},
    {u"rptB640", newLayout<rptB640>}, {u"rpt合計請求書B810", newLayout<rpt合計請求書B810>}, {u"rpt請求書", newLayout<rpt請求書>},
    {u"rptB650", newLayout<rptB650>}, {u"rptB650明細", newLayout<rptB650明細>}, {u"rptB640B", newLayout<rptB640B>},
    {u"rptB640B明細", newLayout<rptB640B明細>},
};

std::map<QString, LayoutFactory>& registry() {
    // The lambda runs once, on the first call; after that every caller gets the same map,
    // including entries added or replaced by RegisterLayout.
    static std::map<QString, LayoutFactory> r = [] {
        std::map<QString, LayoutFactory> m;
        // Each UTF-16 name becomes a QString key, and each function pointer is wrapped in a
        // LayoutFactory.
        for (const NamedLayout& l : kLayouts) m[QString::fromUtf16(l.name)] = l.create;
        return m;
    }();
    return r;
}
}  // namespace

// Assigning by key replaces an existing entry of the same name, a built-in one included, so later
// CreateLayout calls for that name use the new factory.
void RegisterLayout(const QString& name, LayoutFactory factory) { registry()[name] = std::move(factory); }

std::shared_ptr<report::Report> CreateLayout(const QString& name) {
    const auto it = registry().find(name);
    // An unknown name returns nullptr without calling anything; a known name runs its factory each
    // time, giving a new instance.
    return it == registry().end() ? nullptr : it->second();
}

QStringList LayoutNames() {
    QStringList names;
    // std::map iterates its keys in ascending QString order, so the names come out sorted, not in
    // kLayouts order, with registered names mixed in among the built-in ones.
    for (const auto& [name, f] : registry()) names << name;
    return names;
}
