/*
 * Checks that ShowMsg, once InstallMessagePresenter routes it to the message box, shows every
 * message key with the expected text, title, icon, buttons and default button. kTable holds one
 * expected row per Msg key for the subject "件名". The first test turns each row into a
 * MessageBox::Desc and calls ShowMsg inside a MessageBoxScript scope, which records the boxes
 * shown and supplies scripted answers; with no answers the default button is taken. The other
 * tests check that the subject text is inserted verbatim and that a throwing presenter yields
 * false.
 */
#include "app/shell/MessagePresenter.h"
#include "app/base/Messages.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using I = MessageBox::Icon;
using R = MessageBox::Result;

struct Row {
    Msg key;
    const char* name;  // category/kind, for the trace
    const char* text;  // the message shown for the subject "件名"
    const char* title;
    // YesNoYes and YesNoNo are Yes/No question boxes whose default button is Yes (index 0) or No
    // (index 1); Info and Warn are OK boxes with the Information or Exclamation icon.
    enum { YesNoYes, YesNoNo, Info, Warn } box;
};

// Every message, as the user must see it for the subject "件名".
const Row kTable[] = {
    {Msg::登録確認, "登録/確認", "件名 を登録します。よろしいですか", "登録の確認", Row::YesNoYes},
    {Msg::登録データ確認, "登録/データ確認", "データ 件名 を登録します。よろしいですか", "登録の確認", Row::YesNoYes},
    {Msg::登録コード指定, "登録/コード指定", "コードが指定されていません。コードを指定してください。", "登録注意", Row::Info},
    {Msg::登録完了, "登録/完了", "件名 を登録しました。", "登録完了", Row::Info},
    {Msg::登録データ完了, "登録/データ完了", "データ  件名 を登録しました。", "登録完了", Row::Info},
    {Msg::登録チェック, "登録/チェック", "入力必須項目が空白です。", "入力項目のチェック", Row::Info},
    {Msg::登録商品未登録, "登録/商品未登録", "登録商品データがありません。", "入力項目のチェック", Row::Info},
    {Msg::登録データなし, "登録/データなし", "登録がデータがありません。", "入力項目のチェック", Row::Info},
    {Msg::転記確認, "転記/確認", "件名 に転記します。よろしいですか", "登録の確認", Row::YesNoNo},
    {Msg::削除確認, "削除/確認", "すべてのデータを削除します。よろしいですか", "削除の確認", Row::YesNoNo},
    {Msg::削除伝票確認, "削除/伝票確認", "伝票 件名 を削除します。よろしいですか", "削除の確認", Row::YesNoNo},
    {Msg::削除伝票確認2, "削除/伝票確認2", "件名 を削除します。よろしいですか", "削除の確認", Row::YesNoNo},
    {Msg::削除データ確認, "削除/データ確認", "データ 件名 を削除します。よろしいですか", "削除の確認", Row::YesNoNo},
    {Msg::削除指定確認, "削除/指定確認", "指定された 件名 を削除します。よろしいですか", "削除の確認", Row::YesNoNo},
    {Msg::削除伝票完了, "削除/伝票完了", "伝票 件名 を削除しました。", "削除の完了", Row::Info},
    {Msg::削除削除不可能, "削除/削除不可能", "件名削除できません。", "削除の拒否", Row::Info},
    {Msg::削除伝票完了2, "削除/伝票完了2", "件名 を削除しました。", "削除の完了", Row::Info},
    {Msg::削除完了, "削除/完了", "データ 件名 を削除しました。", "削除の完了", Row::Info},
    {Msg::削除削除不可, "削除/削除不可", "件名 にデータがあるため削除できません。メンテナンス機能で削除してください。", "削除不可", Row::Info},
    {Msg::入力上行空白, "入力/上行空白", "上の行が空白です。データは連続して指定してください。", "入力注意", Row::Info},
    {Msg::入力区分なし, "入力/区分なし", "区分が指定されていません。区分を指定してください", "入力注意", Row::Warn},
    {Msg::入力必須入力なし, "入力/必須入力なし", "件名指定されていません。確認してください", "入力注意", Row::Warn},
    {Msg::入力重複, "入力/重複", "件名が重複しています。確認してください", "入力注意", Row::Warn},
    {Msg::入力範囲外, "入力/範囲外", "件名が指定範囲外です。確認してください", "入力注意", Row::Warn},
    {Msg::行指定無効行, "行指定/無効行", "無効な行が指定されています。行指定をやり直してください。", "入力注意", Row::Warn},
    {Msg::行指定指定なし, "行指定/指定なし", "行が指定されていません。行指定してください。", "入力注意", Row::Warn},
    {Msg::行指定重複, "行指定/重複", "指定行は１回に１行です。行指定をやり直してください。", "入力注意", Row::Warn},
    {Msg::行指定余白なし, "行指定/余白なし", "行挿入する余白はありません。", "行挿入注意", Row::Warn},
    {Msg::クリア確認, "クリア/確認", "画面をクリアします。よろしいですか", "画面クリアの確認", Row::YesNoNo},
    {Msg::印刷確認, "印刷/確認", "件名を印刷します。よろしいですか", "印刷の確認", Row::YesNoNo},
    {Msg::その他コピー完了, "その他/コピー完了", "件名コピーしました。", "コピー完了", Row::Info},
    {Msg::その他読込み完了, "その他/読込み完了", "件名読込みしました。", "読込完了", Row::Info},
    {Msg::その他メッセージ, "その他/メッセージ", "件名", "", Row::Info},
    {Msg::その他ファイルなし, "その他/ファイルなし", "件名がありません。確認してください。", "キーチェック", Row::Info},
    {Msg::その他確認, "その他/確認", "件名、よろしいですか", "確認", Row::YesNoYes},
    {Msg::その他上書き, "その他/上書き", "件名 は存在しています。上書きしてよろしいですか", "確認", Row::YesNoYes},
    {Msg::その他注意, "その他/注意", "件名", "注意", Row::Info},
};

// The table's literals are UTF-8, so they are converted before being compared with the recorded
// Desc.
QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(ShowMsg, EveryMessageOfTheTable) {
    // The presenter is installed in each test that needs it, because SetMsgPresenter elsewhere can
    // replace it.
    InstallMessagePresenter();
    for (const Row& row : kTable) {
        SCOPED_TRACE(row.name);
        const bool yesNo = row.box == Row::YesNoYes || row.box == Row::YesNoNo;
        // For example, 転記確認 is YesNoNo, giving Question, YesNo and default 1; 入力区分なし is Warn,
        // giving Exclamation, Ok and default 0.
        MessageBox::Desc want{u8(row.text), u8(row.title),
                              yesNo ? I::Question : row.box == Row::Info ? I::Information : I::Exclamation,
                              yesNo ? MessageBox::Buttons::YesNo : MessageBox::Buttons::Ok,
                              row.box == Row::YesNoNo ? 1 : 0};
        // Unanswered: the default button, as if Enter were pressed at once.
        {
            MessageBoxScript script;
            const bool r = ShowMsg(row.key, QStringLiteral("件名"));
            ASSERT_EQ(script.Shown().size(), 1);
            EXPECT_EQ(script.Shown()[0], want);
            // With no answer the default is taken, so only YesNoYes rows return true.
            EXPECT_EQ(r, row.box == Row::YesNoYes);
        }
        // True only on a Yes of a Yes/No box; No and OK give False.
        if (yesNo) {
            // Scripted answers are used in order: the first call gets Yes and the second gets No.
            MessageBoxScript script({R::Yes, R::No});
            EXPECT_TRUE(ShowMsg(row.key, QStringLiteral("件名")));
            EXPECT_FALSE(ShowMsg(row.key, QStringLiteral("件名")));
        } else {
            MessageBoxScript script({R::Ok});
            EXPECT_FALSE(ShowMsg(row.key, QStringLiteral("件名")));
        }
    }
}

TEST(ShowMsg, SubjectTextIsInsertedAsItStands) {
    InstallMessagePresenter();
    MessageBoxScript script;
    // An empty subject leaves the template's leading space, and 削除確認's text has no subject, so the
    // argument is dropped.
    ShowMsg(Msg::登録確認, QString());
    ShowMsg(Msg::削除確認, QStringLiteral("無視される"));
    // 其他メッセージ shows the subject alone, so its spaces and line break must reach the box unchanged.
    ShowMsg(Msg::その他メッセージ, QStringLiteral(" 前後の空白 \n二行目 "));
    ASSERT_EQ(script.Shown().size(), 3);
    EXPECT_EQ(script.Shown()[0].text, QStringLiteral(" を登録します。よろしいですか"));
    EXPECT_EQ(script.Shown()[1].text, QStringLiteral("すべてのデータを削除します。よろしいですか"));
    EXPECT_EQ(script.Shown()[2].text, QStringLiteral(" 前後の空白 \n二行目 "));
}

TEST(ShowMsg, AFailingPresenterAnswersNo) {
    // The previous presenter is kept so it can be restored; ShowMsg must turn the exception into a
    // No answer rather than letting it propagate.
    const MsgPresenter old = SetMsgPresenter([](const MsgBoxDesc&) -> MsgAnswer { throw std::runtime_error("no display"); });
    EXPECT_FALSE(ShowMsg(Msg::登録確認, QStringLiteral("x")));
    SetMsgPresenter(old);
}

}  // namespace
