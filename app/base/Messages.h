#pragma once
// The one dispatcher of every message box of the program. It is free of
// widgets so that the business rules can call it; the user interface installs
// the presenter that actually shows the box (and tests install a scripted one).

#include <QString>
#include <functional>

struct MsgBoxSpec {
    enum class Icon { None, Information, Exclamation, Question, Critical };
    enum class Buttons { Ok, YesNo };
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    bool defaultNo = false;  // Yes/No boxes: No is the default button
};
enum class MsgAnswer { Ok, Yes, No };

using MsgPresenter = std::function<MsgAnswer(const MsgBoxSpec&)>;
// Installs the presenter; returns the one it replaces.
MsgPresenter SetMsgPresenter(MsgPresenter presenter);
// Shows one box through the installed presenter. With none installed the box
// is not shown and the answer is the default button's.
MsgAnswer PresentMsg(const MsgBoxSpec& def);

// Shows the message of (category, kind) about a subject; True only when the
// user answered Yes. An unknown key shows nothing and returns False.
bool ShowMsg(const QString& 区分, const QString& 種別, const QString& text);
