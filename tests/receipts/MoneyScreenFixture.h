#pragma once
// What the tests of the money screens share, for money received (Nden,
// NyukinList) and paid (Oden, OdenList): a started program whose menu is a
// stand-in, the side's ledger rows of money, the rows of its list table, a
// user's edit of a grid cell and the text of a printed list.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/FormHandOver.h"
#include "app/core/money_list.h"
#include "app/core/money_slip.h"
#include "platform/os/Dialogs.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "app/core/ledger.h"
#include "support/ScreenFixture.h"
#include "tests/finders/Drive.h"

#include <QAbstractItemView>
#include <QProcess>
#include <QTemporaryDir>
#include <span>
#include <utility>

// The side's ledger as the tests fill and read it.
struct MoneyLedger {
    const char16_t* ledger;   // 顧客元帳 / 仕入元帳
    const char16_t* parties;  // the columns naming the partner, each given the same name
    int partyColumns;
    const char16_t* paidOn;   // the day of the money, at midnight
    const char16_t* amount;   // the money received or paid, in yen
    const MoneySlipSide* side;
    int tradeKind;                // 伝票区分 of a sale or purchase line: never money
    int slipKind;                 // 伝票区分 of money taken or paid on a slip
    const char16_t* slipMoney;    // its 商品名
    // The partner lookup window, its name box and its search button.
    const char16_t* lookupForm;
    const char16_t* lookupNameBox;
    const char16_t* lookupSearch;
};
inline constexpr MoneyLedger kReceiptLedger{u"顧客元帳", u"請求先名, 顧客名", 2, u"入金日付", u"入金額", &k入金伝票,
                                            伝票区分Code::売上, 伝票区分Code::伝票入金, 元帳商品名::伝票入金,
                                            u"FrmKokyakuST", u"txt顧客名", u"cmd顧客参照"};
inline constexpr MoneyLedger kPaymentLedger{u"仕入元帳", u"仕入先名", 1, u"出金日付", u"出金額", &k出金伝票,
                                            伝票区分Code::仕入, 伝票区分Code::伝票出金, 元帳商品名::伝票出金,
                                            u"FrmSiiresakiST", u"txt仕入先名", u"cmd検索"};

template <class Screen, const MoneyLedger& L>
class MoneyScreenFixture : public ScreenFixture<Screen> {
protected:
    void SetUp() override {
        RegisterForm(QStringLiteral("MainMenu"), [] { return new StandInForm(QStringLiteral("MainMenu")); });
        ScreenFixture<Screen>::SetUp();
        自社情報Settings.年号 = QStringLiteral("西暦");
    }

    static QString qs(const char16_t* t) { return QString::fromUtf16(t); }
    static void exec(const QString& sql, const Params& p = {}) { DataEnv.DataDB.execute(sql, p); }
    static Value yen(int v) { return Value(Money::fromInt(v)); }

    // A ledger row of `kind` for the money of `day`: dated at the day's money
    // time, `money` as its 商品名 (the money kind), 残高 as given (Null: none).
    static void ledgerRow(const QString& name, QDate day, int kind, int line, const QString& money, int amount,
                          int number = 9999999, const Value& balance = Value()) {
        Params p;
        for (int i = 0; i < L.partyColumns; ++i) p.push_back(Value(name));
        for (const Value& v : {Value(入出金日時(day)), Value(Date(day)), Value(number), Value(kind), Value(line),
                               Value(money), Value(Money::fromInt(amount)), balance})
            p.push_back(v);
        exec(QStringLiteral("insert into %1 (%2, 日付, %3, 伝票番号, 伝票区分, 行番号, 商品名, %4, 残高) values (%5)")
                 .arg(qs(L.ledger), qs(L.parties), qs(L.paidOn), qs(L.amount),
                      QStringList(p.size(), QStringLiteral("?")).join(u", ")),
             p);
    }

    // One expression over the rows of the list table, in their order; Null as "-".
    static QStringList column(const QString& expr) {
        QStringList out;
        for (Cursor c = DataEnv.WorkDB.openCursor(
                 QStringLiteral("select %1 from %2 order by rowid").arg(expr, qs(L.side->list)));
             !c.eof(); c.moveNext())
            out << (c.value(0).isNull() ? QStringLiteral("-") : c.value(0).toString());
        return out;
    }

    // What the user's edit of a cell leaves in it: the value after the
    // screen's before-update check (Null when refused), and whether refused.
    static std::pair<Value, bool> edit(Screen* s, int row, int col, const Value& typed) {
        CellUpdate u;
        u.row = row, u.col = col, u.oldValue = s->Grid明細->Cell(row, col), u.newValue = typed;
        emit s->Grid明細->BeforeColUpdate(u);
        if (!u.cancel) {
            s->Grid明細->SetCell(row, col, u.newValue);
            emit s->Grid明細->AfterColUpdate(row, col);
        }
        return {u.newValue, u.cancel};
    }

    // A user's edit of a cell of the first line and what it leaves there.
    struct CellCase {
        int col;
        Value typed;
        Value stored;
        bool refused;
    };
    static void expectEdits(Screen* s, std::span<const CellCase> cases) {
        for (const CellCase& c : cases) {
            const auto [v, refused] = edit(s, 0, c.col, c.typed);
            EXPECT_EQ(refused, c.refused) << c.typed.toString().toStdString();
            EXPECT_EQ(v.toString(), c.stored.toString()) << c.typed.toString().toStdString();
        }
    }

    // Registered partners whose names run past 40 bytes of Shift-JIS, each
    // owing 10,000 from a trade of the day before, put on a line each as the
    // user does (typed into the cell, in another letter case too; picked
    // from the cell's drop-down; taken from the lookup window) with 500 and
    // posted: the cells hold the whole names, every row is booked to its
    // registered partner under the whole name, no master row is added, and
    // each partner's balance comes to 9,500.
    void expectRegisteredLongNamesBookedWhole() {
        enum class Entry { Typed, Picked, LookedUp };
        const struct {
            const char* what;
            QString registered;
            QString entered;  // typed (empty: the registered name), or looked for in the lookup window
            Entry how;
        } cases[] = {
            {"25 characters typed", QStringLiteral("株式会社ヤマダトレーディング東京本店営業部第一課長"), {}, Entry::Typed},
            {"30 characters typed in another case", QStringLiteral("SUZUKI KOGYO 大阪支店 営業第二課 経理担当者様"),
             QStringLiteral("suzuki kogyo 大阪支店 営業第二課 経理担当者様"), Entry::Typed},
            {"30 characters picked", QStringLiteral("有限会社カワダ電機製作所名古屋工場資材購買部第二課長代理補佐"), {},
             Entry::Picked},
            {"25 characters looked up", QStringLiteral("ミナミ総合物流株式会社九州営業所第三倉庫管理課長"),
             QStringLiteral("ミナミ"), Entry::LookedUp},
        };
        const MoneySlipSide& side = *L.side;
        const QString master = qs(side.party->master), ledger = qs(L.ledger);
        const QStringList parties = qs(L.parties).split(QStringLiteral(", "));
        const QDate day = ScreenFixture<Screen>::today();
        auto count = [](const QString& sql) { return DataEnv.DataDB.scalar(sql).toInt(); };
        for (const auto& c : cases) {
            exec(QStringLiteral("insert into %1 (名称) values (?)").arg(master), {c.registered});
            Params p;
            for (qsizetype i = 0; i < parties.size(); ++i) p.push_back(Value(c.registered));
            p.push_back(Value(Date(day.addDays(-1))));
            p.push_back(Value(L.tradeKind));
            exec(QStringLiteral("insert into %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 残高) "
                                "values (%3, ?, 1, ?, 0, '商品', 10000, 10000)")
                     .arg(ledger, qs(L.parties), QStringList(parties.size(), QStringLiteral("?")).join(u", ")),
                 p);
        }
        const auto masters = count(QStringLiteral("select count(*) from %1").arg(master));
        // Where the side registers the names it does not know, it must know these.
        if (side.名称登録) 自社情報Settings.*side.名称登録 = true;

        Screen* s = this->open();
        ASSERT_TRUE(s);
        s->txt日付->SetValue(Value(Date(day)));
        s->txt日付_LostFocus();  // the day's lines: none yet
        DataGrid* g = s->Grid明細;
        for (int row = 0; row < int(std::size(cases)); ++row) {
            const auto& c = cases[row];
            SCOPED_TRACE(c.what);
            // What the cell must hold: the name as typed, or as registered.
            const QString shown = c.how == Entry::Typed && !c.entered.isEmpty() ? c.entered : c.registered;
            g->setFocus();
            g->SetCurrentCell(row, Screen::C名称);
            switch (c.how) {
            case Entry::Typed:
                this->typeText(shown);
                this->press(Qt::Key_Return);
                break;
            case Entry::Picked: {
                this->press(Qt::Key_Down, Qt::AltModifier);
                auto* list = qobject_cast<QAbstractItemView*>(this->focus());
                ASSERT_TRUE(list) << "Alt+Down drops the list down";
                const QModelIndexList found =
                    list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, c.registered, 1, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                list->setCurrentIndex(found.first());
                QTest::keyClick(list, Qt::Key_Return);
                break;
            }
            case Entry::LookedUp:
                whenShown(qs(L.lookupForm), [&c](Form* w) {
                    ::type(w, qs(L.lookupNameBox), c.entered);
                    ::click(w, qs(L.lookupSearch));
                    ::click(w, QStringLiteral("cmd選択"));
                });
                this->press(Qt::Key_F3);
                QApplication::setActiveWindow(s);
                EXPECT_TRUE(QTest::qWaitForWindowActive(s));
                break;
            }
            EXPECT_EQ(g->Cell(row, Screen::C名称).toString(), shown);
            g->setFocus();
            g->SetCurrentCell(row, Screen::C金額);
            this->typeText(QStringLiteral("500"));
            this->press(Qt::Key_Return);
        }
        postAnsweringYes(s);

        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            QStringList booked;
            for (Cursor r = DataEnv.DataDB.openCursor(
                     QStringLiteral("select %1 from %2 where 伝票区分 = ? and %3 = ?").arg(qs(L.parties), ledger, parties.first()),
                     {side.kind, c.registered});
                 !r.eof(); r.moveNext())
                for (int i = 0; i < parties.size(); ++i) booked << r.value(i).toString().toUpper();
            EXPECT_EQ(booked, QStringList(parties.size(), c.registered.toUpper()));
            EXPECT_EQ(LedgerBalanceBefore(*side.party, c.registered, Value(Date(day.addDays(1)))).toDouble(), 9500);
            if (side.party->masterKeepsBalance)
                EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 残高 from %1 where 名称 = ?").arg(master), {c.registered})
                              .toInt(),
                          9500);
        }
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(master)), masters) << "no master row added";
        for (const QString& party : parties)
            EXPECT_EQ(count(QStringLiteral("select count(*) from %1 l where not exists (select 1 from %2 m where m.名称 = l.%3)")
                                .arg(ledger, master, party)),
                      0)
                << party.toStdString() << ": every row names a registered partner";
    }

    // F12 with the completion message on: the question, then the report,
    // each naming the slip.
    void postAnsweringYes(Screen* s) {
        自社情報Settings.完了メッセージ表示 = true;
        this->boxes.Clear();
        s->cmd登録_Click();
        const QString slip = qs(L.side->moneyName);
        ASSERT_EQ(this->boxes.Shown().size(), 2);
        EXPECT_EQ(this->boxes.Shown()[0].text, QStringLiteral(" %1 を登録します。よろしいですか").arg(slip));
        EXPECT_EQ(this->boxes.Shown()[1].text, QStringLiteral("%1 を登録しました。").arg(slip));
    }

    // A day handed over (from a list's row) is read when the slip screen
    // `formName` is activated again, and the hand-over is emptied.
    static void expectHandedOverDayRead(Screen* s, const QString& formName) {
        FormHandOver.Open入出金日付 = Date(2024, 4, 1);
        s->txt日付->SetValue(Value(ScreenFixture<Screen>::today()));
        ScreenFixture<Screen>::activate(QStringLiteral("MainMenu"));
        ScreenFixture<Screen>::activate(formName);
        EXPECT_EQ(s->LinesDay(), QDate(2024, 4, 1));
        EXPECT_FALSE(FormHandOver.Open入出金日付.isValid());
    }

    // The text of a printed PDF, in its layout unless `layout` is off.
    static QString pdfText(const QString& pdf, bool layout = true) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                layout ? QStringList{QStringLiteral("-layout"), pdf, QStringLiteral("-")}
                       : QStringList{pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

// The tests of a money list (NyukinList, OdenList): the side's ledger rows
// as the list reads them, and the list's rows of a filter.
template <class Screen, const MoneyLedger& L>
class MoneyListFixture : public MoneyScreenFixture<Screen, L> {
protected:
    using Base = MoneyScreenFixture<Screen, L>;
    void SetUp() override {
        Base::SetUp();
        自社情報Settings.単価数量ゼロ表示 = false;
    }
    // A ledger row of `kind`, paid on `day`, its 残高 ten times the amount.
    static void row(const QString& name, QDate day, int kind, int line, const QString& money, int amount,
                    int number = 9999999) {
        Base::ledgerRow(name, day, kind, line, money, amount, number, Value(amount * 10));
    }
    // The rows read for `f` as "partner:金種:amount:伝票区分".
    static QStringList read(const 入出金一覧Filter& f) {
        Read入出金一覧(*L.side, f, 自社情報Settings.年号, 自社情報Settings.単価数量ゼロ表示);
        return Base::column(QStringLiteral("%1 || ':' || coalesce(金種, '') || ':' || coalesce(%2, '-') || ':' || 伝票区分")
                                .arg(Base::qs(L.side->listParty), Base::qs(L.amount)));
    }
    // The rows of a period, a partner and a money kind, read from the side's
    // ledger: money slips' rows, discounts and money on slips, never a trade.
    static void expectRowsOfThePeriodPartnerAndMoneyKind() {
        const MoneySlipSide& side = *L.side;
        const QDate d1(2004, 4, 1), d2(2004, 4, 30), d3(2004, 5, 1);
        const QString cash = QStringLiteral("現金"), discount = Base::qs(side.値引金種), slip = Base::qs(L.slipMoney);
        row(QStringLiteral("甲"), d1, side.kind, 0, cash, 1000);
        row(QStringLiteral("乙's"), d1, side.discountKind, 1, discount, 50);
        row(QStringLiteral("甲"), d2, L.slipKind, 1, slip, 300, 12);
        row(QStringLiteral("甲"), d3, side.kind, 0, cash, 7);  // the day after
        row(QStringLiteral("甲"), d1, L.tradeKind, 0, QStringLiteral("商品"), 9);
        auto line = [&](const QString& name, const QString& money, int amount, const char16_t* kind) {
            return QStringLiteral("%1:%2:%3:%4").arg(name, money).arg(amount).arg(Base::qs(kind));
        };
        const QString paid = line(QStringLiteral("甲"), cash, 1000, side.moneyName);
        const QString discounted = line(QStringLiteral("乙's"), discount, 50, side.moneyName);
        const QString onSlip = line(QStringLiteral("甲"), slip, 300, side.slipName);
        const QString order = QStringLiteral("日付順");
        const struct {
            const char* what;
            入出金一覧Filter filter;
            QStringList rows;
        } cases[] = {
            {"month", {{}, d1, d2, {}, order}, {paid, discounted, onSlip}},
            {"partner in another case", {QStringLiteral("乙'S"), d1, d2, {}, order}, {discounted}},
            {"money kind drops slip money", {{}, d1, d2, cash, order}, {paid}},
            {"only an end: no lower bound", {QStringLiteral("甲"), {}, d1, {}, order}, {paid}},
            {"start after end", {{}, d3, d1, {}, order}, {}},
            {"no match", {QStringLiteral("x' or '1'='1"), d1, d3, {}, order}, {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(read(c.filter), c.rows);
            if (c.rows.isEmpty()) EXPECT_TRUE(入出金一覧合計(side).isNull());
        }
        // Discounts and money on slips count in the total.
        read({{}, d1, d3, {}, order});
        EXPECT_EQ(入出金一覧合計(side).toInt(), 1357);
        EXPECT_EQ(Base::column(QStringLiteral("伝票番号")),
                  (QStringList{QStringLiteral("9999999"), QStringLiteral("9999999"), QStringLiteral("12"),
                               QStringLiteral("9999999")}));
        EXPECT_EQ(Base::column(QStringLiteral("残高")),
                  (QStringList{QStringLiteral("10000"), QStringLiteral("500"), QStringLiteral("3000"),
                               QStringLiteral("70")}));
    }

    // Every matching row is listed and totalled, however many.
    static void expectEveryMatchingRowListed() {
        QStringList party;
        for (int i = 0; i < L.partyColumns; ++i) party << QStringLiteral("'丙'");
        Base::exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1001) "
                                  "insert into %1 (%2, 日付, %3, 伝票番号, 伝票区分, 行番号, 商品名, %4) "
                                  "select %5, '2004-06-01 23:59:59', '2004-06-01 00:00:00', 9999999, %6, i, '現金', 1 "
                                  "from n")
                       .arg(Base::qs(L.ledger), Base::qs(L.parties), Base::qs(L.paidOn), Base::qs(L.amount),
                            party.join(u", "))
                       .arg(L.side->kind));
        read({QStringLiteral("丙"), QDate(2004, 6, 1), QDate(2004, 6, 1), {}, QStringLiteral("日付順")});
        EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from %1").arg(Base::qs(L.side->list))).toInt(),
                  1001);
        EXPECT_EQ(入出金一覧合計(*L.side).toInt(), 1001);
    }

    // The day is shown on the first row of each day; "日付順" keeps a day's
    // rows in their posting's line order whatever the partner, "顧客順" sorts
    // by the partner's reading in its master; a zero amount shows blank when
    // zeros are not shown.
    static void expectDayShownOrdersAndZeroAmounts() {
        const QDate d(2004, 4, 1);
        const QString cash = QStringLiteral("現金");
        Base::exec(QStringLiteral("insert into %1 (名称, ふりがな) values ('甲', 'ｺｳ'), ('乙', 'ｱ')")
                       .arg(Base::qs(L.side->party->master)));
        row(QStringLiteral("甲"), d, L.side->kind, 0, cash, 10);
        row(QStringLiteral("乙"), d, L.side->kind, 1, cash, 0);
        row(QStringLiteral("甲"), d, L.slipKind, 1, Base::qs(L.slipMoney), 30, 5);
        row(QStringLiteral("乙"), d.addDays(1), L.side->kind, 0, cash, 40);
        const QString partyAmount = QStringLiteral("%1 || %2").arg(Base::qs(L.side->listParty), Base::qs(L.amount));
        auto texts = [](std::initializer_list<const char16_t*> ts) {
            QStringList out;
            for (const char16_t* t : ts) out << QString::fromUtf16(t);
            return out;
        };
        read({{}, d, d.addDays(1), {}, QStringLiteral("日付順")});
        EXPECT_EQ(Base::column(partyAmount), texts({u"甲10", u"乙0", u"甲30", u"乙40"}));
        EXPECT_EQ(Base::column(QStringLiteral("表示日付")), texts({u"2004/04/01", u"-", u"-", u"2004/04/02"}));
        EXPECT_EQ(Base::column(QStringLiteral("日付")).first(), QStringLiteral("2004/04/01"));

        read({{}, d, d.addDays(1), {}, QStringLiteral("顧客順")});
        EXPECT_EQ(Base::column(partyAmount), texts({u"乙0", u"乙40", u"甲10", u"甲30"}));
        EXPECT_EQ(Base::column(QStringLiteral("表示日付")), texts({u"2004/04/01", u"2004/04/02", u"2004/04/01", u"-"}));

        自社情報Settings.年号 = QStringLiteral("和暦");
        自社情報Settings.単価数量ゼロ表示 = true;
        read({{}, d, d, {}, QStringLiteral("日付順")});
        EXPECT_EQ(Base::column(QStringLiteral("表示日付")), texts({u"H16/04/01", u"-", u"-"}));
        EXPECT_EQ(Base::column(Base::qs(L.amount)), texts({u"10", u"-", u"30"}));
    }

    // Stand-ins for the slip screens behind a row, recording each request as
    // "form:slip number:day of the money".
    static void recordOpens(QStringList& opened, std::initializer_list<QString> forms,
                            QString FormHandOverRec::*slipNumber) {
        for (const QString& name : forms)
            RegisterForm(name, [name, &opened, slipNumber] {
                opened << name + u':' + FormHandOver.*slipNumber + u':' +
                              (FormHandOver.Open入出金日付.isValid()
                                   ? FormHandOver.Open入出金日付.date().toString(Qt::ISODate)
                                   : QString());
                return new StandInForm(name);
            });
    }
    // Opened with a hand-over of 甲, 25 April 2004 and `closingDay`: the
    // period around that day (`from` to `to`) is read for 甲 and the
    // hand-over emptied but for the closing day. F8 on a money slip's row
    // opens `moneyForm` on the row's day, the slip number handed over
    // emptied; 伝票 on a slip's row opens `slipForm` with its number. An
    // activation without a name leaves the list and a set date as they are.
    void expectHandOverAndTheSlipBehindARow(int closingDay, QDate from, QDate to, const QString& listForm,
                                            const QString& moneyForm, const QString& slipForm,
                                            QString FormHandOverRec::*slipNumber) {
        QStringList opened;
        recordOpens(opened, {slipForm, moneyForm}, slipNumber);
        const QString cash = QStringLiteral("現金"), 甲 = QStringLiteral("甲");
        row(甲, QDate(2004, 4, 21), L.side->kind, 0, cash, 100);
        row(甲, to, L.slipKind, 1, Base::qs(L.slipMoney), 200, 77);
        row(甲, to.addDays(1), L.side->kind, 0, cash, 400);
        row(QStringLiteral("乙"), QDate(2004, 4, 22), L.side->kind, 0, cash, 800);
        FormHandOver.List名称 = 甲;
        FormHandOver.List日付 = Date(2004, 4, 25);
        FormHandOver.List締日 = closingDay;
        Screen* s = this->open();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->cmb名称->Text(), 甲);
        EXPECT_EQ(s->txt開始->GetValue().toDate().date(), from);
        EXPECT_EQ(s->txt終了->GetValue().toDate().date(), to);
        EXPECT_EQ(s->Grid明細->RowCount(), 2);
        EXPECT_EQ(s->txt合計->text(), QStringLiteral("300"));
        EXPECT_TRUE(FormHandOver.List名称.isEmpty());
        EXPECT_FALSE(FormHandOver.List日付.isValid());
        EXPECT_EQ(FormHandOver.List締日, closingDay);

        FormHandOver.*slipNumber = QStringLiteral("5");
        s->Grid明細->SetCurrentRow(0);
        QTest::keyClick(s->Grid明細, Qt::Key_F8);
        s->Grid明細->SetCurrentRow(1);
        s->cmd伝票_Click();
        EXPECT_EQ(opened, (QStringList{moneyForm + QStringLiteral("::2004-04-21"), slipForm + QStringLiteral(":77:")}));

        FormHandOver.List日付 = Date(2004, 5, 1);
        s->cmb名称->SetText(QStringLiteral("乙"));
        Base::activate(listForm);
        EXPECT_EQ(s->Grid明細->RowCount(), 2);
        EXPECT_EQ(FormHandOver.List日付, Date(2004, 5, 1));
    }

    // December 2026 read and printed to PDF in the date display `年号`: the
    // printed period carries its whole year, in the list's header form,
    // whatever the date boxes show (a two-digit year, an era).
    void expectPrintedPeriod(const QString& 年号, const QString& from, const QString& to) {
        自社情報Settings.年号 = 年号;
        Screen* s = this->open();
        ASSERT_TRUE(s);
        row(QStringLiteral("甲"), QDate(2026, 12, 1), L.side->kind, 0, QStringLiteral("現金"), 100);
        s->txt開始->SetValue(Value(Date(2026, 12, 1)));
        s->txt終了->SetValue(Value(Date(2026, 12, 31)));
        s->cmd読込_Click();
        QTemporaryDir dir;
        const QString pdf = dir.path() + QStringLiteral("/list.pdf");
        report::PrintDialogScript noPrinter({}, false);
        FileDialogScript files({pdf});
        s->Prn一覧(false);
        const QString text = Base::pdfText(pdf);
        EXPECT_TRUE(text.contains(from) && text.contains(to)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("0026"))) << text.toStdString();
    }

    // The list of 甲's April 2004 read and F7's print choice cancelled:
    // nothing is printed and nothing said.
    Screen* openAfterACancelledPrint() {
        Screen* s = this->open();
        if (!s) return nullptr;
        s->cmb名称->SetText(QStringLiteral("甲"));
        s->txt開始->SetValue(Value(Date(2004, 4, 1)));
        s->txt終了->SetValue(Value(Date(2004, 4, 30)));
        s->cmd読込_Click();
        QTest::keyClick(s->Grid明細, Qt::Key_F7);
        EXPECT_TRUE(s->SelEnt->isVisible());
        s->cmd印刷サブ_Click(2);  // ｷｬﾝｾﾙ
        EXPECT_FALSE(s->SelEnt->isVisible());
        EXPECT_TRUE(this->messages().isEmpty());
        return s;
    }
};
