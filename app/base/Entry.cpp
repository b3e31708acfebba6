#include "app/base/Entry.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"

// Runs a screen's save in order: the check, the confirmation, the write, then the notice. A
// DbError from the check or the write is reported under `what` and gives Failed.
EntryResult RunEntry(const EntryDesc& desc, const std::function<bool()>& write) {
    // For subject "自社情報" with no what, failures are named "自社情報の登録".
    const QString what = desc.what.isEmpty() ? desc.subject + QStringLiteral("の登録") : desc.what;
    try {
        if (desc.check && !desc.check()) return EntryResult::Declined;
        if (!ShowMsg(desc.ask, desc.subject)) return EntryResult::Declined;
        // The switch loaded before this save decides, not one the save stores.
        const bool notify = desc.notice == EntryDesc::Notice::Always ||
                            (desc.notice == EntryDesc::Notice::WhenSetting && 自社情報Settings.完了メッセージ表示);
        // False means nothing to do: no notice is shown.
        if (!write()) return EntryResult::NothingDone;
        if (notify) ShowMsg(desc.done, desc.doneSubject.isEmpty() ? desc.subject : desc.doneSubject);
        return EntryResult::Done;
    } catch (const DbError& e) {
        ReportDbFailure(e, what);
        return EntryResult::Failed;
    }
}
