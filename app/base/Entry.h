#pragma once
// The one save flow of the screens: the confirmation, one core routine that
// owns its Transaction, the report of a failure, the completion notice.
// A screen gathers its controls into a plain record and hands the routine
// that writes it to RunEntry; it never opens a transaction itself.
#include "app/base/Messages.h"

#include <QString>
#include <concepts>
#include <functional>

struct EntryDesc {
    // When the completion notice is shown.
    enum class Notice {
        Never,
        Always,
        WhenSetting,  // when 完了メッセージ表示 was on before the save
    };
    QString subject;                // the T of the question, "自社情報"
    Msg ask = Msg::登録確認;
    Msg done = Msg::登録完了;
    QString doneSubject;            // the T of the notice; empty: subject
    Notice notice = Notice::WhenSetting;
    QString what;                   // what a failure report names; empty: subject + "の登録"
    // Runs before the question; false stops the save unasked (it has told the
    // user why). A database error here is reported like one of the write.
    std::function<bool()> check;
};

enum class EntryResult {
    Declined,     // the check or the user said no; nothing was written
    Failed,       // the write failed, was rolled back and reported
    NothingDone,  // the write found nothing to do; no notice
    Done,
};

// The write returns false when it found nothing to do.
EntryResult RunEntry(const EntryDesc& desc, const std::function<bool()>& write);

template <class F>
    requires std::same_as<std::invoke_result_t<F&>, void>
EntryResult RunEntry(const EntryDesc& desc, F&& write) {
    return RunEntry(desc, std::function<bool()>([&write] {
                        write();
                        return true;
                    }));
}

// The common case: "subject を登録します。よろしいですか", then the write, then
// "subject を登録しました。" when 完了メッセージ表示 is on.
template <class F>
EntryResult RunEntry(const QString& subject, F&& write) {
    return RunEntry(EntryDesc{.subject = subject}, std::forward<F>(write));
}
