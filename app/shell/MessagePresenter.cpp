#include "app/shell/MessagePresenter.h"

#include "app/base/SharedState.h"

MessageBox::Spec ToMessageBoxSpec(const MsgBoxSpec& def) {
    MessageBox::Spec b;
    b.text = def.text;
    b.title = def.title;
    switch (def.icon) {
    case MsgBoxSpec::Icon::None: b.icon = MessageBox::Icon::None; break;
    case MsgBoxSpec::Icon::Information: b.icon = MessageBox::Icon::Information; break;
    case MsgBoxSpec::Icon::Exclamation: b.icon = MessageBox::Icon::Exclamation; break;
    case MsgBoxSpec::Icon::Question: b.icon = MessageBox::Icon::Question; break;
    case MsgBoxSpec::Icon::Critical: b.icon = MessageBox::Icon::Critical; break;
    }
    if (def.buttons == MsgBoxSpec::Buttons::YesNo) {
        b.buttons = MessageBox::Buttons::YesNo;
        b.defaultButton = def.defaultNo ? 1 : 0;
    } else {
        b.buttons = MessageBox::Buttons::Ok;
    }
    return b;
}

void InstallMessagePresenter() {
    SetMsgPresenter([](const MsgBoxSpec& def) {
        switch (MessageBox::Show(ToMessageBoxSpec(def))) {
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
