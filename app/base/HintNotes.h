#pragma once
// The notes of the hint window, one per (screen, hint control), in the work
// file's ZohHint. A key with an empty screen or control name stands for no
// note: nothing is read, written or deleted under it.
#include <QString>
#include <optional>

struct HintKey {
    QString formName;  // the screen's class name, "Uden"
    QString ctlName;   // the hint control, "cmdHint"
    bool isComplete() const { return !formName.isEmpty() && !ctlName.isEmpty(); }
};

// The stored note; nullopt when there is none. A Null note reads as "".
std::optional<QString> ReadHintNote(const HintKey& key);
// Replaces the note of the key in one transaction: a failure keeps the old
// one. False when the key is not complete.
bool WriteHintNote(const HintKey& key, const QString& formTitle, const QString& contents);
// True when a note was deleted.
bool DeleteHintNote(const HintKey& key);
