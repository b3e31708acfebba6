#pragma once
// The one dispatcher of every message box of the program. It is free of
// widgets so that the business rules can call it; the user interface installs
// the presenter that actually shows the box (and tests install a scripted one).

#include <QString>
#include <functional>

struct MsgBoxDesc {
    enum class Icon { None, Information, Exclamation, Question, Critical };
    enum class Buttons { Ok, YesNo };
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    bool defaultNo = false;  // Yes/No boxes: No is the default button
};
enum class MsgAnswer { Ok, Yes, No };

using MsgPresenter = std::function<MsgAnswer(const MsgBoxDesc&)>;
// Installs the presenter; returns the one it replaces.
MsgPresenter SetMsgPresenter(MsgPresenter presenter);
// Shows one box through the installed presenter. With none installed the box
// is not shown and the answer is the default button's.
MsgAnswer PresentMsg(const MsgBoxDesc& def);

// The key of every message of the table: the category and the kind joined,
// Msg::登録確認 for category 登録, kind 確認. A misspelt key does not compile.
enum class Msg : quint8 {
#define MSG(category, kind, ...) category##kind,
#include "app/base/MessageTable.def"
#undef MSG
};

// Shows the message of `key` about a subject; True only when the user
// answered Yes to a Yes/No box. A box that cannot be shown answers False.
bool ShowMsg(Msg key, const QString& text = QString());
