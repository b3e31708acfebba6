#pragma once
// How a database failure is told to the user: one sentence in Japanese on
// what was being done and what went wrong with which file, and SQLite's own
// reason on a detail line. Never the statement text. Every screen reports a
// failed read or write through ReportDbFailure.
#include "platform/db/Database.h"

#include <QString>
#include <vector>

// The text of the report. `what` names what was being done as a noun phrase
// ("設定の登録", "自社情報の読み込み"); `advice`, when given, follows on a line
// of its own (what the user can do about it).
QString DbFailureText(const DbError& error, const QString& what, const QString& advice = QString());

// Shows the report through the message dispatcher (one OK box).
void ReportDbFailure(const DbError& error, const QString& what, const QString& advice = QString());

// How the program names a file of its own in a message: "データファイル「…」",
// "作業ファイル「…」", "郵便番号辞書「…」", else "ファイル「…」"; native separators.
QString FileLabel(const QString& path);

// While one lives, ReportDbFailure keeps a failure on a file that is not
// open rather than showing it (the innermost living one keeps it): a screen
// whose opening meets such a file at every step tells it once, by Tell.
class NotOpenFailures {
public:
    NotOpenFailures();
    ~NotOpenFailures();
    NotOpenFailures(const NotOpenFailures&) = delete;
    NotOpenFailures& operator=(const NotOpenFailures&) = delete;

    struct Kept {
        DbError error;
        QString what, advice;
    };
    const std::vector<Kept>& kept() const { return kept_; }
    // The text of the one report on what was kept: that what needs those
    // files cannot be done on the screen named `screen`, why, and what could
    // not be done; a single failure with its own advice (it knows what can
    // still be done) as ReportDbFailure words it.
    QString Text(const QString& screen) const;
    // Shows that report, titled `screen`, when anything was kept, and
    // forgets what it told.
    void Tell(const QString& screen);

private:
    friend void ReportDbFailure(const DbError&, const QString&, const QString&);
    std::vector<Kept> kept_;
    NotOpenFailures* outer_ = nullptr;
};
