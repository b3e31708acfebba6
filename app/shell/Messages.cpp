#include "app/shell/Messages.h"

namespace {
MsgPresenter& presenter() {
    static MsgPresenter p;
    return p;
}
}  // namespace

MsgPresenter SetMsgPresenter(MsgPresenter p) {
    MsgPresenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}

MsgAnswer PresentMsg(const MsgBoxSpec& spec) {
    if (presenter()) return presenter()(spec);
    if (spec.buttons == MsgBoxSpec::Buttons::Ok) return MsgAnswer::Ok;
    return spec.defaultNo ? MsgAnswer::No : MsgAnswer::Yes;
}

bool ShowMsg(const QString& 区分, const QString& 種別, const QString& text) {
    // The table of messages is filled in with the shell's message catalogue.
    (void)区分; (void)種別; (void)text;
    return false;
}
