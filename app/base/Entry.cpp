#include "app/base/Entry.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"

EntryResult RunEntry(const EntrySpec& spec, const std::function<bool()>& write) {
    const QString what = spec.what.isEmpty() ? spec.subject + QStringLiteral("の登録") : spec.what;
    try {
        if (spec.check && !spec.check()) return EntryResult::Declined;
        if (!ShowMsg(spec.ask, spec.subject)) return EntryResult::Declined;
        // The switch loaded before this save decides, not one the save stores.
        const bool notify = spec.notice == EntrySpec::Notice::Always ||
                            (spec.notice == EntrySpec::Notice::WhenSetting && 自社情報Settings.完了メッセージ表示);
        if (!write()) return EntryResult::NothingDone;
        if (notify) ShowMsg(spec.done, spec.doneSubject.isEmpty() ? spec.subject : spec.doneSubject);
        return EntryResult::Done;
    } catch (const DbError& e) {
        ReportDbFailure(e, what);
        return EntryResult::Failed;
    }
}
