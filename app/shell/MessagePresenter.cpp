/*
 * Maps the seam's message requests onto the platform message box, and installs that mapping as the
 * message presenter. ToMessageBoxDesc copies the text and title and translates the icon and
 * buttons. The installed presenter shows the box and turns its result back into a MsgAnswer. A
 * static initializer installs it as the library loads, and a SharedStateReset installs it again
 * after each reset.
 */
#include "app/shell/MessagePresenter.h"

#include "app/base/SharedState.h"

MessageBox::Desc ToMessageBoxDesc(const MsgBoxDesc& def) {
    MessageBox::Desc b;
    b.text = def.text;
    b.title = def.title;
    switch (def.icon) {
    case MsgBoxDesc::Icon::None: b.icon = MessageBox::Icon::None; break;
    case MsgBoxDesc::Icon::Information: b.icon = MessageBox::Icon::Information; break;
    case MsgBoxDesc::Icon::Exclamation: b.icon = MessageBox::Icon::Exclamation; break;
    case MsgBoxDesc::Icon::Question: b.icon = MessageBox::Icon::Question; break;
    case MsgBoxDesc::Icon::Critical: b.icon = MessageBox::Icon::Critical; break;
    }
    if (def.buttons == MsgBoxDesc::Buttons::YesNo) {
        b.buttons = MessageBox::Buttons::YesNo;
        // defaultNo makes the second button, No, the default; otherwise it is the first, Yes.
        b.defaultButton = def.defaultNo ? 1 : 0;
    } else {
        b.buttons = MessageBox::Buttons::Ok;
    }
    return b;
}

void InstallMessagePresenter() {
    SetMsgPresenter([](const MsgBoxDesc& def) {
        switch (MessageBox::Show(ToMessageBoxDesc(def))) {
        case MessageBox::Result::Yes: return MsgAnswer::Yes;
        case MessageBox::Result::Ok: return MsgAnswer::Ok;
        default: return MsgAnswer::No;
        }
    });
}

namespace {
// Installed as the library loads, and again whenever the shared state is reset.
const bool installed = (InstallMessagePresenter(), true);
const SharedStateReset presenterReset(InstallMessagePresenter);
}  // namespace
