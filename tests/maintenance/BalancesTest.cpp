// Running balances rebuilt by the shared walk, the runs over every name, and
// the opening balances: read, saved, ticked rows deleted; through the
// routines and through the tab 期首登録.
#include "MaintenanceFixture.h"

#include "app/base/CompanySettings.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuBalanceTabs.h"
#include "app/maintenance/balances.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Hosyu screen tests over DataEnv.DataDB and DataEnv.WorkDB. The helpers seed ledger rows and read
// results back as single strings, so each expectation compares one text.
class Balances : public ScreenFixture<Hosyu> {
protected:
    // Runs one statement on the data database. Tests use it to seed masters and ledgers and to
    // reset balances between steps.
    static void exec(const QString& sql, const Params& p = {}) { DataEnv.DataDB.execute(sql, p); }
    // The boxes shown since the last call, as their texts.
    QStringList texts() {
        QStringList out;
        for (const auto& b : boxes.Shown()) out << b.text;
        // Clearing means the next call reports only the boxes shown after this one.
        boxes.Clear();
        return out;
    }
    // Returns the first column of the first row as text. Callers wrap group_concat around their
    // queries so that a whole column compares as one string.
    static QString cell(const QString& sql, const Params& p = {}) { return DataEnv.DataDB.scalar(sql, p).toString(); }
    // 残高 of a ledger's rows, in walk order, joined.
    static QString balances(const char* ledger, const char* where) {
        // The order by repeats the walk's order, so the list reads as the walk ran. coalesce keeps
        // a null 残高 visible as 'null' instead of letting group_concat drop it. The where text is
        // pasted in as it stands, so quotes inside it must be doubled, as in 'O''Neil'.
        return cell(u"select group_concat(coalesce(残高, 'null'), ',') from (select 残高 from %1 where %2 "
                    u"order by 日付, 伝票番号, 伝票区分, 行番号)"_s.arg(QString::fromUtf8(ledger), QString::fromUtf8(where)));
    }
    // A customer ledger row: bill-to, customer, moment, slip, kind, line,
    // 金額, 入金額, 税区分, メモ, 残高.
    static void sale(const QString& billTo, const QString& customer, const QString& at, int slip, int kind, int line,
                     const Value& amount, const Value& paid = {}, const Value& tax = {}, bool memo = false,
                     const Value& balance = {}) {
        // The eleven placeholders match the eleven columns in order; memo goes in as a Value made
        // from the bool.
        exec(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 入金額, 税区分, メモ, 残高) "
             u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {billTo, customer, at, slip, kind, line, amount, paid, tax, Value(memo), balance});
    }
    // Every supplier row gets 行番号 0 and 残高 99, so any row the walk leaves alone still shows 99 in
    // the result.
    static void buy(const QString& supplier, const QString& at, int slip, int kind, const Value& amount, const Value& paid = {},
                    const Value& tax = {}) {
        exec(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 出金額, 税区分, 残高) "
             u"values (?, ?, ?, ?, 0, ?, ?, ?, 99)"_s,
             {supplier, at, slip, kind, amount, paid, tax});
    }
};

// Each ledger kind moves the running balance its own way, and rows dated before the walk's start
// keep their stored value.
TEST_F(Balances, TheWalkOfOneNameFollowsEachKind) {
    exec(u"insert into 顧客マスタ (名称, 残高) values ('甲', 5)"_s);
    sale(u"甲"_s, u"甲"_s, u"2024-03-31 10:00:00"_s, 1, 1, 0, 777, {}, {}, false, 777);  // before the date: untouched
    const struct {
        int kind;
        Value amount, paid, tax;
        bool memo;
    } rows[] = {{0, 10000, {}, {}, false},     {1, 5000, {}, {}, false},   {1, {}, {}, {}, true},
                {5, 400, {}, u"外税"_s, false}, {5, 300, {}, u"内税"_s, false}, {7, {}, 2000, {}, false},
                {21, {}, 3000, {}, false},      {23, {}, 400, {}, false},   {15, 100, {}, u"外税"_s, false},
                {16, 50, {}, {}, false}};
    // slip is incremented before use, so the rows get slips 2 to 11 at hours 11 to 20 of one day,
    // and the walk order is the array order.
    int slip = 1;
    for (const auto& r : rows) {
        ++slip;
        sale(u"甲"_s, u"甲"_s, u"2024-04-01 %1:00:00"_s.arg(slip + 9), slip, r.kind, 0, r.amount, r.paid, r.tax, r.memo, 1);
    }
    // Trace from 2024-04-01: kind 0 opens at 10000 and kind 1 adds 5000. The memo line adds
    // nothing, and of the two kind 5 rows only 外税 adds its 400. Kinds 7, 21 and 23 take off 2000,
    // 3000 and 400, giving 10000. Kind 15 adds 100 and kind 16 adds nothing, ending at 10100,
    // which replaces the master's 5.
    Calc残高_売上期首(u"甲"_s, u"2024/04/01"_s);
    EXPECT_EQ(balances("顧客元帳", "日付 >= '2024-04-01'"),
              u"10000,15000,15000,15400,15400,13400,10400,10000,10100,10100"_s);
    // The 777 row lies before the date, so it keeps its stored value.
    EXPECT_EQ(balances("顧客元帳", "日付 < '2024-04-01'"), u"777"_s);
    EXPECT_EQ(cell(u"select 残高 from 顧客マスタ where 名称 = '甲'"_s), u"10100"_s);

    // Halves to even; a case variant walked with the name; an apostrophe;
    // no master row made; no row from the date: nothing changes.
    sale(u"O'Neil"_s, u"O'Neil"_s, u"2024-05-01 10:00:00"_s, 50, 1, 0, Value(2.5));
    // The 2.5 rounds to 2. Adding 1.5 gives 3.5, which rounds to 4, hence "2,4". The lower-case
    // o'neil row is walked with O'Neil.
    sale(u"o'neil"_s, u"o'neil"_s, u"2024-05-02 10:00:00"_s, 51, 1, 0, Value(1.5));
    Calc残高_売上期首(u"O'Neil"_s, u"2024/05/01"_s);
    EXPECT_EQ(balances("顧客元帳", "請求先名 = 'O''Neil'"), u"2,4"_s);
    // Still only 甲: the walk writes balances to existing masters and never inserts one for O'Neil.
    EXPECT_EQ(cell(u"select count(*) from 顧客マスタ"_s), u"1"_s);
    // Reset to 5 so the next two calls can be seen to change nothing. A walk from 2025 finds no
    // rows, and an empty name matches no rows.
    exec(u"update 顧客マスタ set 残高 = 5"_s);
    Calc残高_売上期首(u"甲"_s, u"2025/01/01"_s);
    Calc残高_売上期首(u""_s, u"2024/01/01"_s);
    EXPECT_EQ(cell(u"select 残高 from 顧客マスタ"_s), u"5"_s);

    // The supplier kinds.
    for (const auto& [kind, amount, paid, tax] : std::vector<std::tuple<int, Value, Value, Value>>{
             {0, 1000, {}, {}}, {3, 500, {}, {}}, {5, 40, {}, u"外税"_s}, {6, 30, {}, {}}, {9, {}, 200, {}},
             {15, 10, {}, u"外税"_s}, {16, 20, {}, {}}, {19, {}, 100, {}}, {25, {}, 50, {}}})
        buy(u"乙"_s, u"2024-04-01 10:%1:00"_s.arg(kind, 2, 10, QChar(u'0')), kind, kind, amount, paid, tax);
    // Trace: 1000, then +500 for kind 3, +40 for 外税 kind 5, nothing for kind 6, −200 for kind 9
    // and +10 for kind 15, giving 1350. Kind 16's stored 99 then becomes the base, so kind 19
    // gives −1 and kind 25 gives −51. The two-digit minutes keep the rows in kind order.
    Calc残高_仕入期首(u"乙"_s, u"2024/04/01"_s);
    // Kind 16 is none of the supplier's: its stored 残高 (99) carries on.
    EXPECT_EQ(balances("仕入元帳", "仕入先名 = '乙'"), u"1000,1500,1540,1540,1340,1350,99,-1,-51"_s);
}

// Both runs cover every name reached through slip headers or bill-to names, whether or not that
// name has a header of its own.
TEST_F(Balances, TheRunsWalkEveryHeaderAndBillToName) {
    // 丙 bills 丁, which has no slip header of its own.
    exec(u"insert into 顧客マスタ (名称, 残高) values ('丁', 0), ('丙', 0)"_s);
    exec(u"insert into 顧客元帳ヘッダ (伝票番号, 名称) values (1, '丙')"_s);
    // The sale is 丙's but is billed to 丁, so 丁 gets walked even though only 丙 has a header.
    sale(u"丁"_s, u"丙"_s, u"2024-04-01 10:00:00"_s, 1, 1, 0, 300);
    sale(u"丁"_s, u"丁"_s, u"2024-04-02 23:59:59"_s, 9999999, 21, 0, {}, 100);
    // This row predates the run's range. Its 1000 stays and is not carried into the later rows,
    // which start at 300.
    sale(u"丁"_s, u"丁"_s, u"1989-12-31 10:00:00"_s, 2, 1, 0, 1000, {}, {}, false, 1000);
    buy(u"戊"_s, u"2024-04-01 10:00:00"_s, 1, 3, 70);
    // This work row shows that a run leaves WorkDB's w期首 untouched; the check follows the run.
    DataEnv.WorkDB.execute(u"insert into w期首 (名称, 残高) values ('画面の行', 1)"_s);

    boxes.Answer(R::No);
    // A No to the confirmation returns false before any balance is written.
    EXPECT_FALSE(Run残高再計算(false));
    EXPECT_EQ(balances("顧客元帳", "日付 >= '1990-01-01'"), u"null,null"_s);

    std::vector<int> bar;
    boxes.Clear();
    EXPECT_TRUE(Run残高再計算(false, [&bar](int p) { bar.push_back(p); }));
    // In this run progress is reported only twice, 10 and then 100.
    EXPECT_EQ(bar, (std::vector<int>{10, 100}));
    EXPECT_EQ(messages(), QStringList({u"残高再計算をします、よろしいですか"_s, u"残高の再計算を終わりました"_s}));
    // The old 1000 stays; then come 300 and 300 − 100 = 200, the last of which also lands on 丁's
    // master.
    EXPECT_EQ(balances("顧客元帳", "1 = 1"), u"1000,300,200"_s);
    EXPECT_EQ(cell(u"select 残高 from 顧客マスタ where 名称 = '丁'"_s), u"200"_s);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select 名称 from w期首"_s).toString(), u"画面の行"_s);
    // With true the supplier ledgers are walked: 戊's single kind 3 row of 70.
    EXPECT_TRUE(Run残高再計算(true));
    EXPECT_EQ(balances("仕入元帳", "1 = 1"), u"70"_s);

    // A failing statement: every balance as before, no completion.
    exec(u"update 顧客元帳 set 残高 = null"_s);
    boxes.Clear();
    // The seam is set with k from 3 to 5 and cleared before the checks. Every setting must leave
    // all three balances null and show no completion message.
    for (std::int64_t k = 3; k < 6; ++k) {
        TestStatementSeam() = {0, k, 0};
        EXPECT_FALSE(Run残高再計算(false));
        TestStatementSeam() = {};
        EXPECT_EQ(balances("顧客元帳", "1 = 1"), u"null,null,null"_s);
        EXPECT_FALSE(messages().contains(u"残高の再計算を終わりました"_s));
    }
}

TEST_F(Balances, OpeningRowsAreSavedWalkedAndDeleted) {
    // 支店 bills 甲, so 支店's rows are walked inside 甲's.
    exec(u"insert into 顧客マスタ (名称, 請求先名, 残高) values ('甲', '甲', 0), ('支店', '甲', 0), ('乙', '乙', 0)"_s);
    sale(u"甲"_s, u"甲"_s, u"2024-04-01 00:00:01"_s, 0, 0, 0, 500, {}, {}, false, 500);
    sale(u"甲"_s, u"支店"_s, u"2024-04-01 00:00:01"_s, 0, 0, 0, 200, {}, {}, false, 700);
    sale(u"甲"_s, u"支店"_s, u"2024-04-05 10:00:00"_s, 3, 1, 0, 1000, {}, {}, false, 1700);
    sale(u"乙"_s, u"乙"_s, u"2024-04-01 00:00:01"_s, 0, 0, 0, 900, {}, {}, false, 900);
    sale(u"乙"_s, u"乙"_s, u"2024-04-06 10:00:00"_s, 4, 1, 0, 100, {}, {}, false, 1000);

    // Returns the opening date and fills w期首 with each opening row's stored 残高. For 支店 that is
    // 700, its running balance, not its amount 200.
    EXPECT_EQ(Read期首(false).toDate().toText(), u"2024/04/01"_s);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select group_concat(名称 || '=' || 残高) from w期首"_s).toString(), u"甲=500,支店=700,乙=900"_s);
    // The total is 500 + 700 + 900 = 2100.
    EXPECT_EQ(Calc期首残高().toInt(), 2100);
    EXPECT_FALSE(重複期首(false));
    DataEnv.WorkDB.execute(u"insert into w期首 (名称, 残高) values ('支店', 1), (null, 5), (null, 6)"_s);
    // The second 支店 line makes a duplicate, and the reported rowid 2 is the first of the pair. The
    // two null names are not treated as duplicates.
    ASSERT_TRUE(重複期首(false));
    EXPECT_EQ(重複期首(false)->name, u"支店"_s);
    EXPECT_EQ(重複期首(false)->rowid, 2);

    // Saved: 甲 with a new amount, 支店 at 0 (its row goes), 乙 dropped from
    // the grid (its row goes, its balances walked from its first row), a
    // line without a name.
    DataEnv.WorkDB.execute(u"delete from w期首"_s);
    DataEnv.WorkDB.execute(u"insert into w期首 (名称, 残高) values ('甲', -300), ('支店', 0), (null, 50)"_s);
    // Opening rows are written at 00:00:01 of the given day. Only 甲's −300 gets a row: the 0 and
    // the nameless line write none, and 乙, left out of the grid, loses its row.
    Entry期首(false, QDate(2024, 4, 2));
    EXPECT_EQ(cell(u"select group_concat(日付 || ' ' || 顧客名 || ' ' || 請求先名 || ' ' || 商品名 || ' ' || 金額 || ' ' || 残高 || ' ' || "
                   u"coalesce(入金額, 'null'), ';') from 顧客元帳 where 伝票区分 = 0"_s),
              u"2024-04-02 00:00:01 甲 甲 売上期首 -300 -300 null"_s);
    // For 甲 the walk is −300, then 支店's 1000 sale gives 700. 乙 is walked from its 100 sale alone,
    // and 支店's own master shows 0.
    EXPECT_EQ(balances("顧客元帳", "請求先名 = '甲'"), u"-300,700"_s);
    EXPECT_EQ(balances("顧客元帳", "請求先名 = '乙'"), u"100"_s);
    EXPECT_EQ(cell(u"select group_concat(名称 || '=' || 残高) from 顧客マスタ"_s), u"甲=700,支店=0,乙=100"_s);

    // Ticked 支店's opening row deleted: the bill-to 甲 walked from its first row.
    sale(u"甲"_s, u"支店"_s, u"2024-04-02 00:00:01"_s, 0, 0, 0, 250, {}, {}, false, 0);
    // 支店's 250 opening row was inserted with 残高 0. The walk of bill-to 甲 sets it: −300, −50, 950.
    Calc残高_売上期首(u"甲"_s, u"2024/04/01"_s);
    EXPECT_EQ(balances("顧客元帳", "請求先名 = '甲'"), u"-300,-50,950"_s);
    Read期首(false);
    DataEnv.WorkDB.execute(u"update w期首 set チェック = 1 where 名称 = '支店'"_s);
    // Deleting the ticked line removes its ledger row and rewalks 甲, back to −300, 700; the line
    // also leaves w期首.
    LineDelete期首(false);
    EXPECT_EQ(balances("顧客元帳", "請求先名 = '甲'"), u"-300,700"_s);
    EXPECT_EQ(cell(u"select 残高 from 顧客マスタ where 名称 = '甲'"_s), u"700"_s);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select group_concat(名称) from w期首"_s).toString(), u"甲"_s);
}

TEST_F(Balances, TheTabSavesTheGridAndReadsItBack) {
    exec(u"insert into 顧客マスタ (名称, 請求先名) values ('甲', '甲')"_s);
    sale(u"甲"_s, u"甲"_s, u"2024-04-05 10:00:00"_s, 3, 1, 0, 1000, {}, {}, false, 1000);
    Hosyu* h = open();
    HosyuOpeningTab* t = h->tab期首登録;
    // Defaults of a fresh tab: sales kind, customer lookup, empty grid, today's date, blank total.
    EXPECT_EQ(t->cmb期首区分->Text(), u"売上"_s);
    EXPECT_EQ(t->cmd期首参照->text(), u"顧客"_s);
    EXPECT_EQ(t->Grid明細->RowCount(), 0);
    EXPECT_EQ(t->txt日付->GetValue().toDate().date(), today());
    EXPECT_EQ(t->txt合計->text(), u""_s);

    // Two lines of one name refuse the save and point at the first.
    DataEnv.WorkDB.execute(u"insert into w期首 (名称, 残高) values ('甲', 2000), ('乙', 10), ('甲', 5)"_s);
    t->FormInit();
    // The cursor sits on the second 甲 line; the refused save moves it to row 0, where the first 甲
    // line is.
    t->Grid明細->SetCurrentRow(2);
    t->cmd登録->click();
    EXPECT_EQ(texts(), QStringList(u"[甲] が重複しています。確認してください"_s));
    EXPECT_EQ(t->Grid明細->CurrentRow(), 0);
    DataEnv.WorkDB.execute(u"delete from w期首 where rowid = 3"_s);
    t->FormInit();
    // An empty date is refused with its own message before anything is written.
    t->txt日付->SetValue(Value());
    t->cmd登録->click();
    EXPECT_EQ(texts(), QStringList(u"日付が指定されていません。確認してください"_s));

    t->txt日付->SetValue(Value(Date(2024, 4, 1)));
    boxes.Answer(R::Yes);
    // F5 on the screen saves the same way 登録 does: it asks first, then reports.
    QTest::keyClick(h, Qt::Key_F5);
    EXPECT_EQ(texts(), QStringList({u"売上期首 を登録します。よろしいですか"_s, u"売上期首 を登録しました。"_s}));
    // The 2000 opening row plus the 1000 sale gives 3000.
    EXPECT_EQ(balances("顧客元帳", "請求先名 = '甲'"), u"2000,3000"_s);
    // The grid shows what is stored.
    EXPECT_EQ(t->Grid明細->RowCount(), 2);
    // Read back, the grid holds 甲 and 乙, so the total is 2000 + 10 = 2010.
    EXPECT_EQ(t->txt合計->text(), u"2010"_s);
    EXPECT_EQ(t->txt日付->GetValue().toDate().date(), QDate(2024, 4, 1));

    // The purchase side: nothing stored, no date.
    t->cmb期首区分->SetText(u"仕入"_s);
    // The switch takes effect on LostFocus, which swaps the lookup caption, the grid and the date
    // to the purchase side.
    t->cmb期首区分_LostFocus();
    EXPECT_EQ(t->cmd期首参照->text(), u"仕入先"_s);
    EXPECT_EQ(t->Grid明細->RowCount(), 0);
    EXPECT_TRUE(t->txt日付->GetValue().isNull());

    // A failed save is reported and changes nothing.
    t->cmb期首区分->SetText(u"売上"_s);
    t->cmb期首区分_LostFocus();
    // Back on the sales side, a save forced to fail is reported and stores nothing.
    expectFailedSaveChangesNothing([&] { t->cmd登録->click(); });
}

TEST_F(Balances, PeriodTaxRowsAreListedAndTheTickedOnesDeleted) {
    exec(u"insert into 顧客マスタ (名称, 請求先名, 残高) values ('甲', '甲', 0)"_s);
    sale(u"甲"_s, u"甲"_s, u"2024-03-01 10:00:00"_s, 1, 1, 0, 1000);
    exec(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票区分, 行番号, 商品名, 金額, 内税額, 税区分) values "
         u"('甲', '甲', '2024-03-31 23:59:50', 15, 0, '消費税', 80, 20, '外税'), "
         u"('甲', '甲', '2024-04-30 23:59:50', 15, 0, '消費税', 90, null, '外税'), "
         u"('甲', '甲', '2024-05-31 23:59:50', 16, 0, '内税', null, 30, '内税'), "
         u"('乙', '乙', '2024-04-30 23:59:50', 15, 0, '消費税', 7, null, '外税')"_s);
    // The walk gives 1000, then +80 for the 03-31 外税 row, +90 for 04-30, and nothing for the kind
    // 16 内税 row.
    Calc残高_売上期首(u"甲"_s, u"2024/01/01"_s);
    ASSERT_EQ(balances("顧客元帳", "請求先名 = '甲'"), u"1000,1080,1170,1170"_s);
    Hosyu* h = open();
    HosyuPeriodTaxTab* t = h->tab締日消費税保守;
    h->SSTab1->SetTab(HosyuTab::締日消費税保守);
    t->cmd読込消費税保守->click();  // no name: nothing
    EXPECT_EQ(t->Grid締日消費税->RowCount(), 0);
    t->txt締日名称->setText(u"甲"_s);
    t->txt開始->SetValue(Value(Date(2024, 3, 31)));
    t->txt終了->SetValue(Value(Date(2024, 4, 30)));
    // From 03-31 to 04-30 only 甲's two kind 15 rows are listed. The first shows 100, its 金額 80
    // plus 内税額 20. The 05-31 row and 乙's row fall outside.
    t->cmd読込消費税保守->click();
    ASSERT_EQ(t->Grid締日消費税->RowCount(), 2);
    EXPECT_EQ(t->Grid締日消費税->Cell(0, HosyuPeriodTaxTab::Col金額).toInt(), 100);
    EXPECT_EQ(t->Grid締日消費税->Cell(1, HosyuPeriodTaxTab::Col金額).toInt(), 90);

    t->cmd行削除消費税保守->click();
    EXPECT_EQ(texts(), QStringList(u"削除行を指定してください"_s));
    // Ticked, then the box changed: the rows of the name listed go.
    t->Grid締日消費税->SetCell(0, HosyuPeriodTaxTab::Colチェック, Value(true));
    t->txt締日名称->setText(u"乙"_s);
    // The box now says 乙, yet the delete goes by the rows listed for 甲, asks nothing and rewalks
    // 甲. Without the 80 the balances are 1000, 1090, 1090.
    t->cmd行削除消費税保守->click();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(t->Grid締日消費税->RowCount(), 1);
    EXPECT_EQ(cell(u"select count(*) from 顧客元帳 where 伝票区分 = 15"_s), u"2"_s);
    EXPECT_EQ(balances("顧客元帳", "請求先名 = '甲'"), u"1000,1090,1090"_s);
    EXPECT_EQ(cell(u"select 残高 from 顧客マスタ where 名称 = '甲'"_s), u"1090"_s);

    t->cmb消費税保守区分->SetText(u"仕入"_s);
    t->cmb消費税保守区分_LostFocus();
    EXPECT_EQ(t->lbl消費税保守->text(), u"仕入先名"_s);
    // クリア empties the grid, sets the kind back to 売上 with its caption, and blanks the start date.
    t->cmd消費税保守クリア->click();
    EXPECT_EQ(t->Grid締日消費税->RowCount(), 0);
    EXPECT_EQ(t->cmb消費税保守区分->Text(), u"売上"_s);
    EXPECT_EQ(t->cmd消費税保守参照->text(), u"顧客"_s);
    EXPECT_TRUE(t->txt開始->GetValue().isNull());
}

TEST_F(Balances, TheProductHistoryIsReadEditedAndStored) {
    exec(u"insert into 商品売上実績 (顧客名, 名称, ふりがな, 商品区分, 単位, 単価, 仕入単価, 売上非課税, 回数) values "
         u"('甲', 'りんご', 'りんご', '果物', '個', 100, 60, 0, 2), ('甲', 'みかん', 'みかん', '果物', '箱', 900, 500, 1, 9), "
         u"('甲', 'なし', 'なし', '果物', '個', 150, 90, 0, 5), ('乙', 'りんご', null, null, null, 1, null, 0, 1)"_s);
    exec(u"insert into 商品仕入実績 (仕入先名, 名称, 商品区分, 単位, 単価, 仕入非課税, 回数) values "
         u"('X物産', 'りんご', '果物', '個', 50, 1, 3)"_s);
    Hosyu* h = open();
    HosyuHistoryTab* t = h->tab商品実績;
    h->SSTab1->SetTab(HosyuTab::商品実績);
    EXPECT_EQ(t->cmb区分->Text(), u"売上"_s);
    t->cmd読込->click();  // no name: nothing
    EXPECT_EQ(t->Grid商品売上実績->RowCount(), 0);
    t->cmb顧客売上実績->SetText(u"甲"_s);
    t->cmd読込->click();
    ASSERT_EQ(t->Grid商品売上実績->RowCount(), 3);
    QStringList order;
    for (int r = 0; r < 3; ++r) order << t->Grid商品売上実績->Cell(r, HosyuHistoryTab::Col名称).toString();
    EXPECT_EQ(order, QStringList({u"みかん"_s, u"なし"_s, u"りんご"_s}));
    EXPECT_TRUE(t->Grid商品売上実績->Cell(0, HosyuHistoryTab::Col非課税).toBool());

    // No stores nothing; Yes stores in place: ふりがな and 仕入単価 survive.
    t->Grid商品売上実績->SetCell(2, HosyuHistoryTab::Col単価, Value(120));
    boxes.Answer(R::No);
    t->cmd登録商品実績->click();
    EXPECT_EQ(cell(u"select 単価 from 商品売上実績 where 顧客名 = '甲' and 名称 = 'りんご'"_s), u"100"_s);
    boxes.Clear();
    boxes.Answer(R::Yes);
    // The save updates rows in place, so columns the grid doesn't edit, ふりがな and 仕入単価, keep their
    // values.
    t->cmd登録商品実績->click();
    EXPECT_EQ(texts(), QStringList({u"商品売上実績 を登録します。よろしいですか"_s, u"商品売上実績 を登録しました。"_s}));
    EXPECT_EQ(cell(u"select 単価 || ' ' || ふりがな || ' ' || 仕入単価 from 商品売上実績 where 顧客名 = '甲' and 名称 = 'りんご'"_s),
              u"120 りんご 60"_s);

    // 行削除: nothing ticked; ticked, asked (No by default), then gone.
    t->cmd行削除->click();
    EXPECT_EQ(texts(), QStringList(u"削除行を指定してください"_s));
    // Row 1 is なし; with no Yes answer the first click only asks and removes nothing.
    t->Grid商品売上実績->SetCell(1, HosyuHistoryTab::Colチェック, Value(true));
    t->cmd行削除->click();
    EXPECT_EQ(texts(), QStringList(u"指定されたデータ を削除します。よろしいですか"_s));
    EXPECT_EQ(t->Grid商品売上実績->RowCount(), 3);
    boxes.Answer(R::Yes);
    t->cmd行削除->click();
    EXPECT_EQ(texts(), QStringList({u"指定されたデータ を削除します。よろしいですか"_s, u"商品売上実績 を登録しました。"_s}));
    EXPECT_EQ(t->Grid商品売上実績->RowCount(), 2);
    // なし is gone from the data table as well, while 乙's row of the same name list is untouched.
    EXPECT_EQ(cell(u"select group_concat(名称) from (select 名称 from 商品売上実績 where 顧客名 = '甲' order by 名称)"_s),
              u"みかん,りんご"_s);
    EXPECT_EQ(cell(u"select count(*) from 商品売上実績 where 顧客名 = '乙'"_s), u"1"_s);

    // Two lines of one product are refused.
    DataEnv.WorkDB.execute(u"update w商品売上実績 set 名称 = 'ミカン' where 名称 = 'りんご'"_s);
    // Going through ミカン leaves w商品売上実績 with two みかん lines. The save asks first and is then
    // refused.
    DataEnv.WorkDB.execute(u"update w商品売上実績 set 名称 = 'みかん' where 名称 = 'ミカン'"_s);
    boxes.Answer(R::Yes);
    t->cmd登録商品実績->click();
    EXPECT_EQ(texts(), QStringList({u"商品売上実績 を登録します。よろしいですか"_s, u"[みかん] が重複しています。確認してください"_s}));

    // The purchase side keeps its class and flag.
    t->cmb区分->SetText(u"仕入"_s);
    t->cmb顧客売上実績->SetText(u"X物産"_s);
    t->cmd読込->click();
    ASSERT_EQ(t->Grid商品売上実績->RowCount(), 1);
    // The grid shows no class, yet after saving 55 the stored 果物 and 仕入非課税 1 remain.
    EXPECT_TRUE(t->Grid商品売上実績->Cell(0, HosyuHistoryTab::Col商品区分).isNull());
    t->Grid商品売上実績->SetCell(0, HosyuHistoryTab::Col単価, Value(55));
    boxes.Answer(R::Yes);
    t->cmd登録商品実績->click();
    EXPECT_EQ(cell(u"select 単価 || ' ' || 商品区分 || ' ' || 仕入非課税 from 商品仕入実績"_s), u"55 果物 1"_s);
}

}  // namespace
