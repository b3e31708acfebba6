/*
 * Calls two lookup components through COM. Each call creates a fresh instance, hands it the data
 * file path (and the dictionary path for postal codes), shows its dialog and reads back the
 * choice. A ComError at any step is shown with the class name and gives nullopt.
 */
#include "app/shell/Lookups.h"

#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "finders/LookupClasses.h"
#include "platform/com/Com.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
void reportComError(const LookupClass& cls, const ComError& e) {
    ShowMsg(Msg::その他注意, cls.className + u" を使えません。"_s + e.message());
}
}  // namespace

std::optional<QString> LookupCustomer() {
    try {
        ComObject o = Com::create(CustomerLookupClass.clsid, CustomerLookupClass.iid);
        o.put(u"pcDataFile"_s, DataEnv.DataFilePath);
        o.call(u"FormShow"_s);
        o.call(u"SetRetVal"_s);
        const Value name = o.get(u"pc顧客名"_s);
        // A Null or empty name means the window closed without a choice.
        if (name.isNull() || name.toString().isEmpty()) return std::nullopt;
        return name.toString();
    } catch (const ComError& e) {
        reportComError(CustomerLookupClass, e);
        return std::nullopt;
    }
}

std::optional<PostalChoice> LookupPostal() {
    // Checked before the component is created, so a missing dictionary gets its own notice and no
    // instance is made.
    if (!QFileInfo::exists(DataEnv.YubinFilePath)) {
        ShowMsg(Msg::その他ファイルなし, u"郵便番号辞書"_s);
        return std::nullopt;
    }
    try {
        ComObject o = Com::create(PostalLookupClass.clsid, PostalLookupClass.iid);
        o.put(u"DataFile"_s, DataEnv.DataFilePath);
        o.put(u"YubinFile"_s, DataEnv.YubinFilePath);
        o.call(u"Prepare"_s);
        o.call(u"ShowDialog"_s);
        const QString code = o.get(u"Ret郵便番号"_s).toString();
        if (code.isEmpty()) return std::nullopt;
        return PostalChoice{code, o.get(u"Ret住所"_s).toString()};
    } catch (const ComError& e) {
        reportComError(PostalLookupClass, e);
        return std::nullopt;
    }
}
