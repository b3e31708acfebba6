#include "app/base/Messages.h"

#include "app/base/SharedState.h"

namespace {

MsgPresenter& presenter() {
    static MsgPresenter p;
    return p;
}

// How the subject text T joins the fixed text: before it, after it, in the
// middle, not at all, or alone (the whole message is T).
enum class Place { Before, After, Around, None, Alone };
enum class Box { YesNoYes, YesNoNo, OkInfo, OkWarn };

struct Message {
    const char16_t* kind;
    Place place;
    const char16_t* head;  // text before T (or the whole fixed text)
    const char16_t* tail;  // text after T
    const char16_t* title;
    Box box;
};

// The blanks inside the texts are part of the wording.
constexpr Message kEntry[] = {
    {u"確認", Place::Before, u"", u" を登録します。よろしいですか", u"登録の確認", Box::YesNoYes},
    {u"データ確認", Place::Around, u"データ ", u" を登録します。よろしいですか", u"登録の確認", Box::YesNoYes},
    {u"コード指定", Place::None, u"コードが指定されていません。コードを指定してください。", u"", u"登録注意", Box::OkInfo},
    {u"完了", Place::Before, u"", u" を登録しました。", u"登録完了", Box::OkInfo},
    {u"データ完了", Place::Around, u"データ  ", u" を登録しました。", u"登録完了", Box::OkInfo},
    {u"チェック", Place::None, u"入力必須項目が空白です。", u"", u"入力項目のチェック", Box::OkInfo},
    {u"商品未登録", Place::None, u"登録商品データがありません。", u"", u"入力項目のチェック", Box::OkInfo},
    {u"データなし", Place::None, u"登録がデータがありません。", u"", u"入力項目のチェック", Box::OkInfo},
};
constexpr Message kTransfer[] = {
    {u"確認", Place::Before, u"", u" に転記します。よろしいですか", u"登録の確認", Box::YesNoNo},
};
constexpr Message kDelete[] = {
    {u"確認", Place::None, u"すべてのデータを削除します。よろしいですか", u"", u"削除の確認", Box::YesNoNo},
    {u"伝票確認", Place::Around, u"伝票 ", u" を削除します。よろしいですか", u"削除の確認", Box::YesNoNo},
    {u"伝票確認2", Place::Before, u"", u" を削除します。よろしいですか", u"削除の確認", Box::YesNoNo},
    {u"データ確認", Place::Around, u"データ ", u" を削除します。よろしいですか", u"削除の確認", Box::YesNoNo},
    {u"指定確認", Place::Around, u"指定された ", u" を削除します。よろしいですか", u"削除の確認", Box::YesNoNo},
    {u"伝票完了", Place::Around, u"伝票 ", u" を削除しました。", u"削除の完了", Box::OkInfo},
    {u"削除不可能", Place::Before, u"", u"削除できません。", u"削除の拒否", Box::OkInfo},
    {u"伝票完了2", Place::Before, u"", u" を削除しました。", u"削除の完了", Box::OkInfo},
    {u"完了", Place::Around, u"データ ", u" を削除しました。", u"削除の完了", Box::OkInfo},
    {u"削除不可", Place::Before, u"", u" にデータがあるため削除できません。メンテナンス機能で削除してください。", u"削除不可", Box::OkInfo},
};
constexpr Message kInput[] = {
    {u"上行空白", Place::None, u"上の行が空白です。データは連続して指定してください。", u"", u"入力注意", Box::OkInfo},
    {u"区分なし", Place::None, u"区分が指定されていません。区分を指定してください", u"", u"入力注意", Box::OkWarn},
    {u"必須入力なし", Place::Before, u"", u"指定されていません。確認してください", u"入力注意", Box::OkWarn},
    {u"重複", Place::Before, u"", u"が重複しています。確認してください", u"入力注意", Box::OkWarn},
    {u"範囲外", Place::Before, u"", u"が指定範囲外です。確認してください", u"入力注意", Box::OkWarn},
};
constexpr Message kLine[] = {
    {u"無効行", Place::None, u"無効な行が指定されています。行指定をやり直してください。", u"", u"入力注意", Box::OkWarn},
    {u"指定なし", Place::None, u"行が指定されていません。行指定してください。", u"", u"入力注意", Box::OkWarn},
    {u"重複", Place::None, u"指定行は１回に１行です。行指定をやり直してください。", u"", u"入力注意", Box::OkWarn},
    {u"余白なし", Place::None, u"行挿入する余白はありません。", u"", u"行挿入注意", Box::OkWarn},
};
constexpr Message kClear[] = {
    {u"確認", Place::None, u"画面をクリアします。よろしいですか", u"", u"画面クリアの確認", Box::YesNoNo},
};
constexpr Message kPrint[] = {
    {u"確認", Place::Before, u"", u"を印刷します。よろしいですか", u"印刷の確認", Box::YesNoNo},
};
constexpr Message kOther[] = {
    {u"コピー完了", Place::Before, u"", u"コピーしました。", u"コピー完了", Box::OkInfo},
    {u"読込み完了", Place::Before, u"", u"読込みしました。", u"読込完了", Box::OkInfo},
    {u"メッセージ", Place::Alone, u"", u"", u"", Box::OkInfo},
    {u"ファイルなし", Place::Before, u"", u"がありません。確認してください。", u"キーチェック", Box::OkInfo},
    {u"確認", Place::Before, u"", u"、よろしいですか", u"確認", Box::YesNoYes},
    {u"上書き", Place::Before, u"", u" は存在しています。上書きしてよろしいですか", u"確認", Box::YesNoYes},
    {u"注意", Place::Alone, u"", u"", u"注意", Box::OkInfo},
};

QString str(const char16_t* s) { return QString::fromUtf16(s); }

// Shows the message of `kind` from one category's table; true only on Yes.
template <size_t N>
bool showFrom(const Message (&table)[N], const QString& kind, const QString& text) {
    for (const Message& m : table) {
        if (kind != str(m.kind)) continue;
        MsgBoxSpec def;
        switch (m.place) {
        case Place::Before: def.text = text + str(m.tail); break;
        case Place::After: def.text = str(m.head) + text; break;
        case Place::Around: def.text = str(m.head) + text + str(m.tail); break;
        case Place::None: def.text = str(m.head); break;
        case Place::Alone: def.text = text; break;
        }
        def.title = str(m.title);
        switch (m.box) {
        case Box::YesNoYes:
        case Box::YesNoNo:
            def.buttons = MsgBoxSpec::Buttons::YesNo;
            def.icon = MsgBoxSpec::Icon::Question;
            def.defaultNo = m.box == Box::YesNoNo;
            break;
        case Box::OkInfo:
            def.icon = MsgBoxSpec::Icon::Information;
            break;
        case Box::OkWarn:
            def.icon = MsgBoxSpec::Icon::Exclamation;
            break;
        }
        // A box that cannot be shown answers No.
        try {
            return PresentMsg(def) == MsgAnswer::Yes && def.buttons == MsgBoxSpec::Buttons::YesNo;
        } catch (...) {
            return false;
        }
    }
    return false;
}

bool MsgEntry(const QString& kind, const QString& text) { return showFrom(kEntry, kind, text); }
bool MsgTransfer(const QString& kind, const QString& text) { return showFrom(kTransfer, kind, text); }
bool MsgDelete(const QString& kind, const QString& text) { return showFrom(kDelete, kind, text); }
bool MsgInput(const QString& kind, const QString& text) { return showFrom(kInput, kind, text); }
bool MsgLine(const QString& kind, const QString& text) { return showFrom(kLine, kind, text); }
bool MsgClear(const QString& kind, const QString& text) { return showFrom(kClear, kind, text); }
bool MsgPrint(const QString& kind, const QString& text) { return showFrom(kPrint, kind, text); }
bool MsgOther(const QString& kind, const QString& text) { return showFrom(kOther, kind, text); }

}  // namespace

MsgPresenter SetMsgPresenter(MsgPresenter p) {
    MsgPresenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}

MsgAnswer PresentMsg(const MsgBoxSpec& def) {
    if (presenter()) return presenter()(def);
    if (def.buttons == MsgBoxSpec::Buttons::Ok) return MsgAnswer::Ok;
    return def.defaultNo ? MsgAnswer::No : MsgAnswer::Yes;
}

bool ShowMsg(const QString& 区分, const QString& 種別, const QString& text) {
    // Exact comparison, in this order; the first match decides.
    using Routine = bool (*)(const QString&, const QString&);
    static const std::pair<const char16_t*, Routine> categories[] = {
        {u"登録", MsgEntry}, {u"転記", MsgTransfer}, {u"削除", MsgDelete}, {u"入力", MsgInput},
        {u"行指定", MsgLine}, {u"クリア", MsgClear}, {u"印刷", MsgPrint}, {u"その他", MsgOther},
    };
    for (const auto& [name, routine] : categories)
        if (区分 == str(name)) return routine(種別, text);
    return false;
}

namespace {
// Without a user interface no box is shown; the shell's presenter installs
// itself again on top of this.
const SharedStateReset presenterReset([] { presenter() = nullptr; });
}  // namespace
