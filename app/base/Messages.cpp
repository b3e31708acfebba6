#include "app/base/Messages.h"

#include "app/base/SharedState.h"

namespace {

MsgPresenter& presenter() {
    static MsgPresenter p;
    return p;
}

// How the subject text T joins the fixed text: before it, around it, not at
// all, or alone (the whole message is T).
enum class Place { Before, Around, None, Alone };
enum class Box { YesNoYes, YesNoNo, OkInfo, OkWarn };

struct Message {
    Place place;
    const char16_t* head;  // text before T (or the whole fixed text)
    const char16_t* tail;  // text after T
    const char16_t* title;
    Box box;
};

// In the order of the keys, so that a key is its row's index.
constexpr Message kMessages[] = {
#define MSG(category, kind, place, head, tail, title, box) {Place::place, head, tail, title, Box::box},
#include "app/base/MessageTable.def"
#undef MSG
};

QString str(const char16_t* s) { return QString::fromUtf16(s); }

}  // namespace

MsgPresenter SetMsgPresenter(MsgPresenter p) {
    MsgPresenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}

MsgAnswer PresentMsg(const MsgBoxDesc& def) {
    if (presenter()) return presenter()(def);
    if (def.buttons == MsgBoxDesc::Buttons::Ok) return MsgAnswer::Ok;
    return def.defaultNo ? MsgAnswer::No : MsgAnswer::Yes;
}

bool ShowMsg(Msg key, const QString& text) {
    const Message& m = kMessages[size_t(key)];
    MsgBoxDesc def;
    switch (m.place) {
    case Place::Before: def.text = text + str(m.tail); break;
    case Place::Around: def.text = str(m.head) + text + str(m.tail); break;
    case Place::None: def.text = str(m.head); break;
    case Place::Alone: def.text = text; break;
    }
    def.title = str(m.title);
    switch (m.box) {
    case Box::YesNoYes:
    case Box::YesNoNo:
        def.buttons = MsgBoxDesc::Buttons::YesNo;
        def.icon = MsgBoxDesc::Icon::Question;
        def.defaultNo = m.box == Box::YesNoNo;
        break;
    case Box::OkInfo: def.icon = MsgBoxDesc::Icon::Information; break;
    case Box::OkWarn: def.icon = MsgBoxDesc::Icon::Exclamation; break;
    }
    // A box that cannot be shown answers No.
    try {
        return PresentMsg(def) == MsgAnswer::Yes && def.buttons == MsgBoxDesc::Buttons::YesNo;
    } catch (...) {
        return false;
    }
}

namespace {
// Without a user interface no box is shown; the shell's presenter installs
// itself again on top of this.
const SharedStateReset presenterReset([] { presenter() = nullptr; });
}  // namespace
