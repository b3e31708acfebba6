/*
 * Opens each lookup component as a COM object, gives it the data file paths, shows it and reads
 * back the chosen value. Every lookup turns a null or empty result into none through chosen. Each
 * one catches ComError around the whole exchange, reports the lookup class name with the error
 * text and returns none. The postal lookup first checks that its dictionary file exists, and reads
 * its two values only after its dialog reports success.
 */
#include "app/masters/MasterLookups.h"

#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "finders/LookupClasses.h"
#include "platform/com/Com.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A value counts as chosen only when it is not null, not empty and not an empty string, so a blank
// property gives none rather than an empty name.
std::optional<QString> chosen(const Value& v) {
    if (v.isNull() || v.isEmpty() || v.toString().isEmpty()) return std::nullopt;
    return v.toString();
}

void reportComError(const LookupClass& cls, const ComError& e) {
    ShowMsg(Msg::その他注意, cls.className + u" を使えません。"_s + e.message());
}

// The customer and supplier lookups differ only in their class and the
// property that holds the chosen name.
std::optional<QString> lookupParty(const LookupClass& cls, const QString& chosenName) {
    try {
        ComObject o = Com::create(cls.clsid, cls.iid);
        o.put(u"pcDataFile"_s, DataEnv.DataFilePath);
        o.call(u"FormShow"_s);
        // The chosen-name property is read only after FormShow and then SetRetVal have run on the
        // same object, in this order.
        o.call(u"SetRetVal"_s);
        return chosen(o.get(chosenName));
    } catch (const ComError& e) {
        reportComError(cls, e);
        return std::nullopt;
    }
}

}  // namespace

std::optional<QString> LookupProduct(QWidget*) {
    try {
        ComObject o = Com::create(ItemLookupClass.clsid, ItemLookupClass.iid);
        o.put(u"pcFrmStyle"_s, 0);
        o.put(u"pcSelectMode"_s, 1);
        o.put(u"pcSyosuMode"_s, false);
        o.put(u"pcDataFileName"_s, DataEnv.DataFilePath);
        o.call(u"show"_s);
        o.call(u"SetRetVal"_s);
        return chosen(o.get(u"pc商品名"_s));
    } catch (const ComError& e) {
        reportComError(ItemLookupClass, e);
        return std::nullopt;
    }
}

std::optional<QString> LookupCustomer(QWidget*) { return lookupParty(CustomerLookupClass, u"pc顧客名"_s); }

std::optional<QString> LookupSupplier(QWidget*) { return lookupParty(SupplierLookupClass, u"pc仕入先名"_s); }

std::optional<QString> LookupMemo(QWidget*) {
    try {
        ComObject o = Com::create(MemoLookupClass.clsid, MemoLookupClass.iid);
        o.put(u"CpDataFile"_s, DataEnv.DataFilePath);
        o.put(u"CpWorkFile"_s, DataEnv.WorkFilePath);
        o.call(u"show"_s);
        // Unlike the other lookups, the memo's result is the return value of the RetMemo call, not
        // a property read afterwards.
        return chosen(o.call(u"RetMemo"_s));
    } catch (const ComError& e) {
        reportComError(MemoLookupClass, e);
        return std::nullopt;
    }
}

std::optional<PostalChoice> LookupPostal(QWidget*) {
    // The dictionary file is checked first, so a missing file gives the notice and none without
    // creating any component.
    if (!QFileInfo::exists(DataEnv.YubinFilePath)) {
        ShowMsg(Msg::その他ファイルなし, u"郵便番号辞書"_s);
        return std::nullopt;
    }
    try {
        ComObject o = Com::create(PostalLookupClass.clsid, PostalLookupClass.iid);
        o.put(u"DataFile"_s, DataEnv.DataFilePath);
        o.put(u"YubinFile"_s, DataEnv.YubinFilePath);
        o.call(u"Prepare"_s);
        // A false ShowDialog result ends here with none, and neither return property is read.
        if (!o.call(u"ShowDialog"_s).toBool()) return std::nullopt;
        // Both strings are taken as they are, without chosen, so an empty postal code or address
        // still yields a choice.
        return PostalChoice{o.get(u"Ret郵便番号"_s).toString(), o.get(u"Ret住所"_s).toString()};
    } catch (const ComError& e) {
        reportComError(PostalLookupClass, e);
        return std::nullopt;
    }
}
