/*
 * Posts the day's receipt lines to the ledger under watch, keeps and restores a backup of them,
 * and supplies the balance lookup and the customer lists. Entry入金伝票 copies w入金伝票 into w入金伝票バック
 * first, then fills WatchCenterInfo and posts, and empties the backup only after the commit.
 * Restore入金伝票 depends on that order: it copies the kept backup back and reads the day Entry入金伝票
 * wrote into WatchCenterInfo.日付.
 */
#include "app/receipts/ReceiptSlip.h"
#include "app/receipts/ReceiptList.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/codes.h"
#include "app/core/ledger.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// An empty callback is skipped, so callers may pass {} for no progress.
void step(const ReceiptProgress& p, int v) {
    if (p) p(v);
}

Value dayValue(QDate day) { return Value(Date(day)); }

}  // namespace

Money Get顧客残高(const QString& name, QDate day) {
    // Without a name or a valid day the ledger is not read at all.
    if (name.isEmpty() || !day.isValid()) return Money();
    return Get顧客元帳残高(name, dayValue(day));
}

QString ReceiptOutcome::what() const {
    static const QString stages[3] = {u"前の入金の削除"_s, u"入金の書き込み"_s, u"残高の計算"_s};
    if (kind == Kind::BackupFailed) return u"入金伝票の控えの作成"_s;
    // BackupFailed is checked before the stage; e.g. a RolledBack outcome with stage 2 reads
    // 入金伝票の登録（入金の書き込み）, and stage 0 gives the plain text.
    if (stage >= 1 && stage <= 3) return u"入金伝票の登録（%1）"_s.arg(stages[stage - 1]);
    return u"入金伝票の登録"_s;
}

void BackUp入金伝票明細() {
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    // Emptying first leaves the backup holding only the current lines, and order by rowid keeps
    // their order on screen.
    DataEnv.WorkDB.execute(u"delete from w入金伝票バック"_s);
    DataEnv.WorkDB.execute(u"insert into w入金伝票バック select * from w入金伝票 order by rowid"_s);
    t.commit();
}

ReceiptOutcome Entry入金伝票(QDate day, const ReceiptProgress& progress) {
    ReceiptOutcome out;
    // An invalid day returns the default outcome (Posted, stage 0) with no backup, no posting and
    // no progress.
    if (!day.isValid()) return out;
    step(progress, 10);
    try {
        BackUp入金伝票明細();
    } catch (const DbError& e) {
        out.kind = ReceiptOutcome::Kind::BackupFailed;
        out.error = e;
        step(progress, 100);
        return out;
    }
    WatchCenterInfoRec& w = WatchCenterInfo;
    // Cleared first so that no field of an earlier process remains; the date format is the one
    // Restore入金伝票 parses.
    ClearWatchCenterInfo();
    w.処理区分 = u"入金伝票"_s;
    w.登録中 = true;
    w.予定ステップ数 = 3;
    w.日付 = day.toString(u"yyyy/MM/dd"_s);
    // The stage that may fail next: after done = 1 it becomes 2, and it stays at 3 once the last
    // stage reports.
    int stage = 1;
    try {
        Transaction t(DataEnv.Ws);
        Post入出金明細(k入金伝票, day, progress, [&](int done) {
            w.完了ステップ数 = done;
            stage = std::min(done + 1, 3);
        });
        // Commits only when all three stages reported, so a posting that returns early counts as a
        // failure.
        if (w.完了ステップ数 != w.予定ステップ数) throw DbError(u"登録の段階が揃いません"_s);
        t.commit();
    } catch (const DbError& e) {
        w.登録完了 = false;
        out.kind = ReceiptOutcome::Kind::RolledBack;
        out.stage = stage;
        out.error = e;
        step(progress, 100);
        return out;
    }
    step(progress, 100);
    try {
        const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
        DataEnv.WorkDB.execute(u"delete from w入金伝票バック"_s);
    } catch (const DbError&) {
        // The commit stands; the next posting replaces the backup.
    }
    // Set only after the commit, so an exception in any earlier step leaves it unset.
    w.登録完了 = true;
    return out;
}

std::optional<QDate> Restore入金伝票() {
    // Deleting and refilling in one transaction, so w入金伝票 is never left half restored.
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w入金伝票"_s);
    DataEnv.WorkDB.execute(u"insert into w入金伝票 select * from w入金伝票バック order by rowid"_s);
    t.commit();
    WatchCenterInfo.入金伝票再表示 = false;
    // No value when no day was stored or when it does not parse as yyyy/MM/dd.
    if (!WatchCenterInfo.日付) return std::nullopt;
    const QDate d = QDate::fromString(*WatchCenterInfo.日付, u"yyyy/MM/dd"_s);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QStringList 入金顧客List() {
    const 自社情報Rec& set = 自社情報Settings;
    QString sql = u"select 名称 from 顧客マスタ"_s;
    if (set.顧客クイック == u"クイック") sql += u" where クイック = 1"_s;
    if (set.顧客情報読込順 == u"新規登録順") sql += u" order by 登録日 desc, rowid desc"_s;
    else if (set.顧客情報読込順 == u"ふりがな") sql += u" order by ふりがな, rowid"_s;
    else sql += u" order by 登録日, rowid"_s;
    QStringList out;
    // A Null name becomes an empty string, so each master row gives one entry.
    for (Cursor c = DataEnv.DataDB.openCursor(sql); !c.eof(); c.moveNext())
        out << (c.value(0).isNull() ? QString() : c.value(0).toString());
    out << QString();
    return out;
}

QStringList 入金一覧顧客List() {
    // Unlike 入金顧客List, the filter and the order are fixed and no empty entry is added.
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select 名称 from 顧客マスタ where クイック <> 0 order by ふりがな"_s); !c.eof();
         c.moveNext())
        out << c.value(0).toString();
    return out;
}
