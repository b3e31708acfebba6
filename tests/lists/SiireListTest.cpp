// The purchase list screen: opening, the request taken over on activation,
// the read button and the month buttons, the lookups, the jump to the slip
// behind a row and back, the keys, names that are no SQL, and its printouts.
#include "PrintToPdf.h"
#include "PurchaseRows.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/FormHandOver.h"
#include "app/core/dates.h"
#include "app/printing/PrintHandOver.h"
#include "app/lists/SiireList.h"
#include "app/payments/Oden.h"
#include "app/purchase/SiireDen.h"
#include "app/shell/Hint.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"
#include "report/EngineFixture.h"
#include "support/ScreenFixture.h"
#include "tests/finders/Drive.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

// Fixture that opens SiireList and seeds suppliers and purchase-ledger rows through PurchaseRows.
class SiireListScreen : public ScreenFixture<SiireList>, protected PurchaseRows {
protected:
    void SetUp() override {
        // Each of these names resolves to a StandInForm. A later test registers the real SiireDen
        // and Oden over two of them.
        for (const char* name : {"MainMenu", "Hint", "SiireDen", "Oden"})
            RegisterForm(QString::fromLatin1(name), [name] { return new StandInForm(QString::fromLatin1(name)); });
        ScreenFixture::SetUp();
        // The purchase list reads the same 売上一覧読込順 setting as the sales list. A test may still
        // change it before its own open.
        自社情報Settings.単価数量ゼロ表示 = false;
        自社情報Settings.売上一覧読込順 = u"日付の古いもの"_s;
    }
    void TearDown() override {
        report::PreviewWindow::closeAll();
        ScreenFixture::TearDown();
    }
    // Inserts only 名称, ふりがな and 締日. The combo sorts on the ふりがな.
    static void supplier(const QString& name, int closing, const QString& kana) {
        DataEnv.DataDB.execute(u"insert into 仕入先マスタ (名称, ふりがな, 締日) values (?, ?, ?)"_s, {name, kana, closing});
    }
    static Value date(const DateBox* b) { return b->GetValue(); }
    // Wraps the date in a Value so it compares directly with DateBox::GetValue.
    static Value day(int y, int m, int d) { return Value(Date(y, m, d)); }
    static void key(QWidget* w, int k) { QTest::keyClick(w, Qt::Key(k)); }
    // Slip 120 of two lines and a payment out on 2024/04/25 for 甲 (closing
    // 20), a slip before the period.
    static void april() {
        supplier(u"甲"_s, 20, u"こう"_s);
        ledger({"2024-04-25 10:00:00", 120, 3, 1, u"甲"_s, u"りんご"_s, 2, 100, 200, {}, {}, u"外税"_s, 1200});
        ledger({"2024-04-25 10:00:00", 120, 3, 2, u"甲"_s, u"みかん"_s, 1, 50, 50, {}, {}, u"外税"_s, 1250});
        ledger({"2024-04-25 23:59:59", 9999999, 19, 1, u"甲"_s, u"現金"_s, {}, {}, {}, {}, 300, {}, 950});
        ledger({"2024-04-25 23:59:59", 9999999, 25, 2, u"甲"_s, u"値引"_s, {}, {}, {}, {}, 50, {}, 900});
        ledger({"2024-04-10 10:00:00", 110, 3, 1, u"甲"_s, u"前月分"_s, 1, 1000, 1000, {}, {}, u"外税"_s, 1000});
    }
    // The request is set before open, so the first activation reads 甲's period around 2024-04-25.
    SiireList* openOn甲() {
        april();
        FormHandOver.List名称 = u"甲"_s;
        FormHandOver.List日付 = Date(2024, 4, 25);
        FormHandOver.List締日 = 20;
        return open();
    }
};

TEST_F(SiireListScreen, OpensEmptyWithItsControlsFromTheMenu) {
    用紙Settings.仕入一覧用紙 = u"LG-920"_s;
    自社情報Settings.売上一覧読込順 = u"日付の新しいもの"_s;
    supplier(u"甲"_s, 0, u"こう"_s);
    supplier(u"乙"_s, 20, u"おつ"_s);
    SiireList* s = open();
    EXPECT_EQ(s->windowTitle(), u"仕入一覧"_s);
    // The window size is given in twips, 11670 × 7545, and compared after pixel conversion.
    EXPECT_EQ(s->size(), QSize(TwipsToPixels(11670), TwipsToPixels(7545)));
    EXPECT_EQ(s->cmb仕入先名->currentText(), QString());
    EXPECT_EQ(s->cmb仕入先名->count(), 2);
    EXPECT_EQ(s->cmb仕入先名->itemText(0), u"乙"_s);  // by ふりがな
    EXPECT_TRUE(date(s->txt開始).isNull());
    EXPECT_TRUE(date(s->txt終了).isNull());
    EXPECT_EQ(s->txt締日->text(), u"0"_s);
    // The closing day is kept in a hidden box that still holds 0.
    EXPECT_FALSE(s->txt締日->isVisible());
    EXPECT_EQ(s->Grid明細->RowCount(), 0);
    EXPECT_EQ(s->cmb読込順->Text(), u"日付の新しいもの"_s);
    EXPECT_EQ(s->cmb仕入一覧用紙->Text(), u"LG-920"_s);
    EXPECT_FALSE(s->SelEnt->isVisible());

    // The eight figures, empty, under their captions.
    const std::pair<NumberBox*, const char*> figures[] = {
        {s->txt繰越, "  繰越額"},  {s->txt仕入計, "  税抜計  "},  {s->txt税計, "税  計  "},
        {s->txt仕入合計, "  税込合計"}, {s->txt出金額, "  出金額"},   {s->txt出金値引, "  出金値引"},
        {s->txt残高, "  残  高 "}, {s->txt伝票枚数, " 仕伝枚数 "},
    };
    for (const auto& [box, caption] : figures) {
        EXPECT_EQ(box->text(), QString()) << box->objectName();
        // Each figure's caption label is found by the box's object name with lbl put in front.
        auto* label = s->findChild<QLabel*>(u"lbl"_s + box->objectName());
        ASSERT_NE(label, nullptr) << box->objectName();
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
    }
    for (const auto& [name, text] : {std::pair{"lbl仕入先名", "仕入先"}, {"lbl品名", "品名"}, {"lbl読込順", "読込順"}}) {
        auto* label = s->findChild<QLabel*>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }

    // The buttons, and the legend's keys at their places; 読込 has none.
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"cmd読込", "読込", nullptr},      {"cmd戻る", "戻る", "F1"},      {"cmdメニュー", "ﾒﾆｭｰ", "F2"},
        {"cmd仕入先参照", "仕入先", "F3"}, {"cmd品名", "商品", "F4"},      {"cmd印刷", "印刷", "F7"},
        {"cmd仕入伝票", "伝票", "F8"},     {"cmdクリア", "クリア", "F9"},  {"cmd閉じる", "閉じる", "ESC"},
    };
    for (const auto& [name, caption, legend] : buttons) {
        CommandButton* b = s->Button(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
        // Legend labels are named lblKey plus the button's name. 読込 has no such label.
        auto* l = s->findChild<QLabel*>(u"lblKey"_s + QString::fromUtf8(name));
        if (!legend) {
            EXPECT_EQ(l, nullptr) << name;
            continue;
        }
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->text(), QString::fromUtf8(legend));
        // A legend must share its button's centre x and sit above it.
        const QPoint bc = b->mapTo(s, b->rect().center()), lc = l->mapTo(s, l->rect().center());
        EXPECT_EQ(bc.x(), lc.x()) << name;
        EXPECT_LT(lc.y(), bc.y()) << name << ": the legend stands above the row";
    }

    // The grid: 15 columns, 日付, 伝票番号 and 品名 in the left group, five hidden.
    DataGrid* g = s->Grid明細;
    ASSERT_EQ(g->ColumnCount(), 15);
    const char* captions[] = {"日付", "伝票番号", "伝票区分", "行番号", "担当者", "品　　名", "単位", "数　量",
                              "単　価", "金　額", "出金額", "残高", "仕入先名", "伝票名", "非課税"};
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(g->Column(c).caption, QString::fromUtf8(captions[c])) << c;
        // These are the indices of the three frozen left-pane columns; the next line lists the
        // five hidden ones.
        const bool frozen = c == SiireList::C日付 || c == SiireList::C伝票番号 || c == SiireList::C商品名;
        const bool hidden = c == SiireList::C伝票区分 || c == SiireList::C行番号 || c == SiireList::C担当者 ||
                            c == SiireList::C出金額 || c == SiireList::C非課税;
        EXPECT_EQ(g->Column(c).desc.frozen, frozen) << c;
        EXPECT_EQ(g->Column(c).desc.hidden, hidden) << c;
    }

    // The read order is picked with the mouse only; the stationery takes no typing.
    s->cmb読込順->setFocus();
    // Arrow keys could also change a combo's choice, so they are tried along with Delete and a
    // letter.
    for (int k : {int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_Delete), int(Qt::Key_A)}) key(s->cmb読込順, k);
    EXPECT_EQ(s->cmb読込順->Text(), u"日付の新しいもの"_s);
    s->cmb仕入一覧用紙->setFocus();
    QTest::keyClicks(s->cmb仕入一覧用紙, u"x"_s);
    key(s->cmb仕入一覧用紙, Qt::Key_Delete);
    EXPECT_EQ(s->cmb仕入一覧用紙->Text(), u"LG-920"_s);
}

TEST_F(SiireListScreen, FormatsFollowTheEraAndTheDecimalsSettings) {
    struct Case {
        const char* era;
        const char* decimals;
        const char* box;
        const char* grid;
        const char* quantity;
        const char* price;
    };
    // 和暦 gives the era patterns; any other value, empty included, gives yy/mm/dd. When 仕入小数 names
    // 数量 or 単価 (half- or full-width plus), that column keeps standard and the other gets #,###.
    // The amount column is always #,###.
    const Case cases[] = {
        {"和暦", "数量+単価", "ggg ee年mm月dd日", "gee/mm/dd", "standard", "standard"},
        {"西暦", "数量＋単価", "yy/mm/dd", "yy/mm/dd", "standard", "standard"},
        {"", "単価", "yy/mm/dd", "yy/mm/dd", "#,###", "standard"},
        {"和暦", "数量", "ggg ee年mm月dd日", "gee/mm/dd", "standard", "#,###"},
        {"西暦", "使用しない", "yy/mm/dd", "yy/mm/dd", "#,###", "#,###"},
    };
    for (const Case& c : cases) {
        自社情報Settings.年号 = QString::fromUtf8(c.era);
        自社情報Settings.仕入小数 = QString::fromUtf8(c.decimals);
        SiireList* s = open();
        SCOPED_TRACE(c.decimals);
        EXPECT_EQ(s->txt開始->DisplayPattern(), QString::fromUtf8(c.box));
        EXPECT_EQ(s->txt終了->EntryPattern(), QString::fromUtf8(c.box));
        EXPECT_EQ(s->Grid明細->Column(SiireList::C日付).format, QString::fromUtf8(c.grid));
        EXPECT_EQ(s->Grid明細->Column(SiireList::C数量).format, QString::fromUtf8(c.quantity));
        EXPECT_EQ(s->Grid明細->Column(SiireList::C単価).format, QString::fromUtf8(c.price));
        EXPECT_EQ(s->Grid明細->Column(SiireList::C金額).format, u"#,###"_s);
        // The era boxes are wider, the period frame with them.
        EXPECT_EQ(s->txt開始->width(), TwipsToPixels(自社情報Settings.年号 == u"和暦" ? 2370 : 1305));
        // Each case unloads the screen so the next open applies its own settings.
        s->Unload();
        flush();
    }
}

TEST_F(SiireListScreen, RequestsAreTakenOverOnActivationOnce) {
    SiireList* s = openOn甲();
    // 1. A supplier and a day: the supplier's billing period, read.
    EXPECT_EQ(date(s->txt開始), day(2024, 4, 21));
    EXPECT_EQ(date(s->txt終了), day(2024, 5, 20));
    EXPECT_EQ(s->txt締日->text(), u"20"_s);
    EXPECT_EQ(s->cmb仕入先名->currentText(), u"甲"_s);
    EXPECT_EQ(s->Grid明細->RowCount(), 4);
    EXPECT_EQ(s->txt繰越->text(), u"1,000"_s);
    EXPECT_EQ(s->txt仕入合計->text(), u"250"_s);
    EXPECT_EQ(s->txt出金額->text(), u"300"_s);
    EXPECT_EQ(s->txt出金値引->text(), u"50"_s);
    EXPECT_EQ(s->txt残高->text(), u"900"_s);
    EXPECT_EQ(s->txt伝票枚数->text(), u"1"_s);
    EXPECT_TRUE(FormHandOver.List名称.isEmpty());
    EXPECT_FALSE(FormHandOver.List日付.isValid());
    EXPECT_EQ(FormHandOver.List締日, 20);

    // Deactivating first makes each call a fresh activation, which is when the list checks for a
    // request.
    auto activate = [&] {
        QApplication::setActiveWindow(nullptr);
        flush();
        QApplication::setActiveWindow(s);
        flush();
    };
    // 3. No request: the list stays as it is, even after the ledger changed.
    ledger({"2024-04-26 10:00:00", 121, 3, 1, u"甲"_s, u"なし"_s, 1, 10, 10, {}, {}, u"外税"_s, 910});
    activate();
    EXPECT_EQ(s->Grid明細->RowCount(), 4);

    // 1. A supplier with day 0: the explicit period as it stands.
    FormHandOver.List名称 = u"甲"_s;
    FormHandOver.List開始日 = Date(2024, 4, 1);
    FormHandOver.List終了日 = Date(2024, 4, 30);
    activate();
    EXPECT_EQ(date(s->txt開始), day(2024, 4, 1));
    EXPECT_EQ(date(s->txt終了), day(2024, 4, 30));
    EXPECT_EQ(s->Grid明細->RowCount(), 6);

    // 2. A day alone: that day for the supplier shown, whose closing day stays.
    FormHandOver.List日付 = Date(2024, 4, 26);
    activate();
    EXPECT_EQ(date(s->txt開始), day(2024, 4, 26));
    EXPECT_EQ(date(s->txt終了), day(2024, 4, 26));
    EXPECT_EQ(s->cmb仕入先名->currentText(), u"甲"_s);
    EXPECT_EQ(s->txt締日->text(), u"20"_s);
    EXPECT_EQ(s->Grid明細->RowCount(), 1);
    EXPECT_FALSE(FormHandOver.List日付.isValid());
}

TEST_F(SiireListScreen, ReadCompletesThePeriodAndTheMonthButtonsStep) {
    // Today 05-10 is on or before the 20th, so the period runs 04-21..05-20.
    setToday(QDate(2024, 5, 10));
    april();
    SiireList* s = open();
    s->cmb仕入先名->setEditText(u"甲"_s);
    s->Button(u"cmd読込"_s)->click();
    EXPECT_EQ(s->txt締日->text(), u"20"_s);
    EXPECT_EQ(date(s->txt開始), day(2024, 4, 21));
    EXPECT_EQ(date(s->txt終了), day(2024, 5, 20));
    EXPECT_EQ(s->Grid明細->RowCount(), 4);
    EXPECT_TRUE(messages().isEmpty());

    struct Case {
        QDate from, to;
        int closing, step;
        QDate wantFrom, wantTo;
    };
    // Closing day 30, step back from 03-01..03-30: February 2024 has no 30th, so that period ends
    // on its last day, the 29th, and starts the day after January's close, 01-31.
    const Case cases[] = {
        {{2024, 4, 21}, {2024, 5, 20}, 20, -1, {2024, 3, 21}, {2024, 4, 20}},
        {{2024, 5, 1}, {2024, 5, 31}, 0, -1, {2024, 4, 1}, {2024, 4, 30}},
        {{2024, 4, 1}, {2024, 4, 30}, 0, 1, {2024, 5, 1}, {2024, 5, 31}},
        // Closing day 30: 01/31 belongs to the period that ends in February.
        {{2024, 3, 1}, {2024, 3, 30}, 30, -1, {2024, 1, 31}, {2024, 2, 29}},
        {{2024, 1, 31}, {2024, 2, 29}, 30, 1, {2024, 3, 1}, {2024, 3, 30}},
    };
    for (const Case& c : cases) {
        s->txt開始->SetValue(Value(Date(c.from)));
        s->txt終了->SetValue(Value(Date(c.to)));
        s->txt締日->SetValue(c.closing);
        (c.step < 0 ? s->cmdMonBef : s->cmdMonNext)->click();
        EXPECT_EQ(date(s->txt開始), Value(Date(c.wantFrom))) << c.from.toString().toStdString() << c.step;
        EXPECT_EQ(date(s->txt終了), Value(Date(c.wantTo))) << c.from.toString().toStdString() << c.step;
    }
    // The month steps read: March 21 to April 20 holds slip 110.
    s->txt開始->SetValue(day(2024, 4, 21));
    s->txt終了->SetValue(day(2024, 5, 20));
    s->txt締日->SetValue(20);
    s->cmdMonBef->click();
    EXPECT_EQ(s->Grid明細->RowCount(), 1);
    EXPECT_EQ(s->txt残高->text(), u"1,000"_s);
    // One box empty: nothing moves.
    s->txt開始->SetValue(Value());
    s->cmdMonNext->click();
    EXPECT_TRUE(date(s->txt開始).isNull());
    EXPECT_EQ(date(s->txt終了), day(2024, 4, 20));

    // A box left empty takes this month's first or last day; nothing is read.
    s->txt開始->setFocus();
    s->txt終了->setFocus();
    EXPECT_EQ(date(s->txt開始), day(2024, 5, 1));
    s->txt終了->SetValue(Value());
    s->txt終了->setFocus();
    // Leaving the emptied end box fills it with 05-31, the last day of today's month.
    s->txt品名->setFocus();
    EXPECT_EQ(date(s->txt終了), day(2024, 5, 31));
    // Filling the boxes reads nothing, so the one row from before stays.
    EXPECT_EQ(s->Grid明細->RowCount(), 1);

    // Cleared (F9): closing day 0, so the calendar month, all suppliers, the
    // balances grey.
    key(s, Qt::Key_F9);
    EXPECT_TRUE(s->cmb仕入先名->hasFocus());
    EXPECT_EQ(s->txt締日->text(), u"0"_s);
    EXPECT_TRUE(date(s->txt開始).isNull());
    EXPECT_EQ(s->Grid明細->RowCount(), 0);
    s->Button(u"cmd読込"_s)->click();
    EXPECT_EQ(date(s->txt開始), day(2024, 5, 1));
    EXPECT_EQ(date(s->txt終了), day(2024, 5, 31));
    // Only the balance boxes turn grey; 仕入計 keeps its normal base colour.
    EXPECT_EQ(s->txt繰越->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_NE(s->txt仕入計->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(SiireListScreen, TheJumpOpensTheSlipOrThePaymentsAndBackComesHome) {
    SiireList* s = openOn甲();
    DataGrid* g = s->Grid明細;
    ASSERT_EQ(g->RowCount(), 4);
    struct Case {
        int row;
        const char* opens;  // nullptr: nothing
    };
    // Rows: slip 120 line 1, its line 2, the payment (date shown), the discount.
    const Case cases[] = {{1, nullptr}, {3, nullptr}, {0, "SiireDen"}, {2, "Oden"}};
    for (const Case& c : cases) {
        // "stale" goes in before each F8. A row that opens nothing must leave it, and a row that
        // opens must overwrite it.
        FormHandOver.Open仕入伝票番号 = u"stale"_s;
        FormHandOver.Open入出金日付 = Date();
        // The stack is cleared so slot 0 shows only this jump's push.
        FormStack.clear();
        g->SetCurrentRow(c.row);
        g->setFocus();
        key(g, Qt::Key_F8);
        flush();
        if (!c.opens) {
            EXPECT_EQ(Form::Find(u"SiireDen"_s), nullptr) << c.row;
            EXPECT_EQ(Form::Find(u"Oden"_s), nullptr) << c.row;
            EXPECT_EQ(FormHandOver.Open仕入伝票番号, u"stale"_s) << c.row;
            continue;
        }
        Form* shown = Form::Find(QString::fromLatin1(c.opens));
        ASSERT_NE(shown, nullptr) << c.row;
        if (c.row == 0) {
            EXPECT_EQ(FormHandOver.Open仕入伝票番号, u"120"_s);
        } else {
            // The jump to payments clears the slip number and hands over the day instead.
            EXPECT_EQ(FormHandOver.Open仕入伝票番号, QString());
            EXPECT_EQ(FormHandOver.Open入出金日付, Date(2024, 4, 25));
        }
        EXPECT_EQ(FormStack.slot[0], u"SiireList"_s);
        // Back on the opened screen uncovers the list as it was.
        shown->BackButton();
        flush();
        EXPECT_EQ(Form::Find(QString::fromLatin1(c.opens)), nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(FormStack.slot[0], QString());
        EXPECT_EQ(g->RowCount(), 4);
    }
    // A double-click opens the slip too.
    g->SetCurrentRow(0);
    // Emitting RowActivated directly stands in for the double-click.
    emit g->RowActivated(0);
    flush();
    EXPECT_NE(Form::Find(u"SiireDen"_s), nullptr);
}

TEST_F(SiireListScreen, TheRealSlipAndPaymentScreensOpenOnTheRowAndGoBack) {
    RegisterForm(u"SiireDen"_s, [] { return new SiireDen(); });
    RegisterForm(u"Oden"_s, [] { return new Oden(); });
    // This header row gives the real SiireDen a slip 120 to load.
    DataEnv.DataDB.execute(u"insert into 仕入元帳ヘッダ (伝票番号, 日付, 名称, 金額, 税抜計) "
                           u"values (120, '2024-04-25 00:00:00', '甲', 250, 250)"_s);
    SiireList* s = openOn甲();
    DataGrid* g = s->Grid明細;
    auto jump = [&](int row) {
        FormStack.clear();
        g->SetCurrentRow(row);
        g->setFocus();
        key(g, Qt::Key_F8);
        flush();
    };
    // The screen is activated before F1 so the key reaches it. Each return is checked to leave the
    // list as it was.
    auto back = [&](Form* f) {
        QApplication::setActiveWindow(f);
        flush();
        key(f, Qt::Key_F1);
        flush();
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(FormStack.slot[0], QString());
        EXPECT_EQ(g->RowCount(), 4);
    };

    jump(0);
    auto* slip = qobject_cast<SiireDen*>(Form::Find(u"SiireDen"_s));
    ASSERT_NE(slip, nullptr);
    QApplication::setActiveWindow(slip);
    flush();
    EXPECT_EQ(slip->txt伝票番号->text(), u"120"_s);
    EXPECT_EQ(slip->cmb仕入先名->Text(), u"甲"_s);
    // The real slip screen takes the number on activation and leaves the hand-over empty.
    EXPECT_EQ(FormHandOver.Open仕入伝票番号, QString());
    EXPECT_EQ(FormStack.slot[0], u"SiireList"_s);
    back(slip);
    EXPECT_EQ(Form::Find(u"SiireDen"_s), nullptr);

    jump(2);
    auto* money = qobject_cast<Oden*>(Form::Find(u"Oden"_s));
    ASSERT_NE(money, nullptr);
    QApplication::setActiveWindow(money);
    flush();
    EXPECT_EQ(money->txt日付->GetValue(), day(2024, 4, 25));
    // Oden takes the day on activation the same way and leaves it invalid.
    EXPECT_FALSE(FormHandOver.Open入出金日付.isValid());
    back(money);
    EXPECT_EQ(Form::Find(u"Oden"_s), nullptr);
    EXPECT_EQ(messages(), QStringList()) << "neither screen asks or warns";
}

TEST_F(SiireListScreen, NavigationKeysAndTheHint) {
    SiireList* s = open();
    // Back with an empty stack: the menu shows, the list stays loaded.
    FormStack.clear();
    key(s, Qt::Key_F1);
    flush();
    EXPECT_NE(Form::Find(u"SiireList"_s), nullptr);
    EXPECT_NE(Form::Find(u"MainMenu"_s), nullptr);
    // Menu: pushed, the list stays loaded.
    key(s, Qt::Key_F2);
    flush();
    EXPECT_EQ(FormStack.slot[0], u"SiireList"_s);
    EXPECT_NE(Form::Find(u"SiireList"_s), nullptr);
    // Back after coming from the menu: popped and unloaded.
    key(s, Qt::Key_F1);
    flush();
    EXPECT_EQ(Form::Find(u"SiireList"_s), nullptr);

    // The list was unloaded by F1, so it is opened again.
    s = open();
    s->cmdHint->click();
    flush();
    EXPECT_EQ(HintContext.HintFormName, u"SiireList"_s);
    EXPECT_EQ(HintContext.HintCtlName, u"cmdHint"_s);
    EXPECT_EQ(HintContext.HintFormTitle, u"仕入一覧"_s);
    EXPECT_NE(Form::Find(u"Hint"_s), nullptr);
    // F7 opens the print panel; Esc unloads at once.
    key(s, Qt::Key_F7);
    EXPECT_TRUE(s->SelEnt->isVisible());
    key(s, Qt::Key_Escape);
    flush();
    EXPECT_EQ(Form::Find(u"SiireList"_s), nullptr);
}

TEST_F(SiireListScreen, TheLookupsFillTheSupplierAndTheProductText) {
    supplier(u"山本商店"_s, 0, u"やまもと"_s);
    DataEnv.DataDB.execute(u"insert into 商品マスタ (名称, ふりがな) values ('ボルト', 'ぼると')"_s);
    SiireList* s = open();
    auto activate = [s] {
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s));
    };
    // The script runs when the supplier lookup appears: it types part of the name, searches and
    // selects.
    whenShown(u"FrmSiiresakiST"_s, [](Form* w) {
        ::type(w, u"txt仕入先名"_s, u"山本"_s);
        ::click(w, u"cmd検索"_s);
        ::click(w, u"cmd選択"_s);
    });
    key(s, Qt::Key_F3);
    // The choice shows in the combo once the list is active again.
    activate();
    EXPECT_EQ(s->cmb仕入先名->currentText(), u"山本商店"_s);
    EXPECT_EQ(s->Grid明細->RowCount(), 0) << "nothing is read until 読込";
    // Closed without a choice: the box is emptied.
    whenShown(u"FrmSiiresakiST"_s, [](Form* w) { ::key(w, Qt::Key_Escape); });
    key(s, Qt::Key_F3);
    activate();
    EXPECT_EQ(s->cmb仕入先名->currentText(), QString());

    // The product lookup is scripted to take its first hit for ボ, the only product, ボルト.
    whenProductLookupTakesFirst(u"ボ"_s);
    key(s, Qt::Key_F4);
    activate();
    EXPECT_EQ(s->txt品名->text(), u"ボルト"_s);
    // Closed without a choice: the text stays.
    whenShown(u"FrmSyohinSanST"_s, [](Form* w) { ::key(w, Qt::Key_Escape); });
    key(s, Qt::Key_F4);
    activate();
    EXPECT_EQ(s->txt品名->text(), u"ボルト"_s);
}

TEST_F(SiireListScreen, NamesAndProductTextsFindThemselvesOnly) {
    setToday(QDate(2024, 4, 30));
    // The names hold a quote, the LIKE wildcards % and _, upper case, and near misses for each:
    // 100x, axb and a doubled quote.
    const char* names[] = {"O'Brien", "100%", "a_b", "ABC", "100x", "axb", "O''Brien"};
    for (const char* n : names) {
        supplier(QString::fromUtf8(n), 0, QString::fromUtf8(n));
        ledger({"2024-04-05 10:00:00", 1, 3, 1, QString::fromUtf8(n), u"品"_s + QString::fromUtf8(n), 1, 1, 1, {}, {},
                u"外税"_s, 1});
    }
    SiireList* s = open();
    struct Case {
        const char* supplier;
        const char* product;
        int rows;
    };
    // "abc" finds ABC, so case is ignored, yet 100% and a_b find only themselves. Product "'"
    // finds both quoted names, so 2. "品a" finds 品a_b, 品ABC and 品axb, so 3. "品a?b" is expected to
    // find 品a_b and 品axb only. No case may raise a message.
    const Case cases[] = {
        {"O'Brien", "", 1}, {"100%", "", 1}, {"a_b", "", 1}, {"abc", "", 1}, {"abc'--", "", 0},
        {"", "%", 1},       {"", "_", 1},    {"", "'", 2},   {"", "品a", 3}, {"", "品a?b", 2},
    };
    for (const Case& c : cases) {
        s->cmb仕入先名->setEditText(QString::fromUtf8(c.supplier));
        s->txt品名->setText(QString::fromUtf8(c.product));
        boxes.Clear();
        s->Button(u"cmd読込"_s)->click();
        EXPECT_EQ(s->Grid明細->RowCount(), c.rows) << c.supplier << " / " << c.product;
        EXPECT_TRUE(boxes.Shown().isEmpty()) << c.supplier << " / " << c.product;
    }
    // The header of a name with a quote is its own.
    s->cmb仕入先名->setEditText(u"O'Brien"_s);
    s->txt品名->clear();
    s->Button(u"cmd読込"_s)->click();
    // Only O'Brien's own row, amount 1, makes up 仕入計.
    EXPECT_EQ(s->txt仕入計->text(), u"1"_s);
}

TEST_F(SiireListScreen, AMissingWorkTableIsReportedAndListsNothing) {
    april();
    SiireList* s = open();
    // Both work tables are dropped, so the read and the print must each fail at their first use.
    DataEnv.WorkDB.execute(u"drop table w仕入一覧印刷"_s);
    DataEnv.WorkDB.execute(u"drop table w仕入一覧"_s);
    s->cmb仕入先名->setEditText(u"甲"_s);
    s->txt開始->SetValue(day(2024, 4, 1));
    s->txt終了->SetValue(day(2024, 4, 30));
    boxes.Clear();
    s->Button(u"cmd読込"_s)->click();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().contains(u"仕入一覧の読み込み"_s)) << messages().first();
    EXPECT_EQ(s->Grid明細->RowCount(), 0);
    // The ledger card's table: the print data are reported, nothing prints.
    ToPdf pdf;
    boxes.Clear();
    key(s, Qt::Key_F7);
    s->cmb仕入一覧用紙->SetText(u"LG-910"_s);
    // cmd売上一覧印刷_Click is the purchase list's print button too.
    s->cmd売上一覧印刷_Click(0);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().contains(u"印刷データの作成"_s)) << messages().first();
    EXPECT_EQ(pdf.jobs, 0);
}

// A database failure at any statement of a read is reported as what was not
// done; the data file stays as it was, the list is never left half-read, and
// the next read lists everything again.
TEST_F(SiireListScreen, AFailureAtAnyStatementOfAReadIsReportedAndTheNextReadWorks) {
    SiireList* s = openOn甲();
    expectEachReadFailureReported([s] { s->Button(u"cmd読込"_s)->click(); }, [s] { return s->Grid明細->RowCount(); },
                                  {u"仕入一覧の読み込み"_s, u"仕入一覧の集計"_s, u"仕入先の読み込み"_s, u"一覧の消去"_s});
    EXPECT_EQ(s->txt残高->text(), u"900"_s);
}

// ---------------------------------------------------------------- printing

class SiireListPrint : public SiireListScreen {
protected:
    // n list rows 品1..品n of one day.
    static void listRows(int n) {
        // The table is emptied first so each call leaves exactly n rows, with no read involved.
        DataEnv.WorkDB.execute(u"delete from w仕入一覧"_s);
        for (int i = 1; i <= n; ++i)
            DataEnv.WorkDB.execute(u"insert into w仕入一覧 (日付, 伝票番号, 伝票名, 行番号, 商品名, 金額) "
                                   u"values ('2024-04-25 00:00:00', 1, '仕入伝票', ?, ?, 100)"_s,
                                   {i, u"品%1"_s.arg(i)});
    }
    // Prints (index 0) on the stationery from the start line.
    static void print(SiireList* s, const QString& paper, int startLine) {
        // The paper is set while its combo has focus, then focus leaves, so the start lines are
        // rebuilt before the start line is chosen.
        key(s, Qt::Key_F7);
        s->cmb仕入一覧用紙->setFocus();
        s->cmb仕入一覧用紙->SetText(paper);
        s->Dt印刷日->setFocus();
        s->cmb印刷開始行->SetText(QString::number(startLine));
        s->cmd売上一覧印刷_Click(0);
    }
};

TEST_F(SiireListPrint, StartLinesFollowTheStationeryShown) {
    setToday(QDate(2024, 5, 10));
    用紙Settings.仕入一覧用紙 = u"LG-910"_s;
    SiireList* s = open();
    // The user's stationery, not the setting's, gives the lines on opening.
    s->cmb仕入一覧用紙->SetText(u"LG-920"_s);
    key(s, Qt::Key_F7);
    ASSERT_TRUE(s->SelEnt->isVisible());
    // The print date defaults to today.
    EXPECT_EQ(date(s->Dt印刷日), day(2024, 5, 10));
    EXPECT_EQ(s->Dt印刷日->DisplayPattern(), u"yyyy/mm/dd"_s);
    EXPECT_TRUE(s->cmb印刷開始行->isEnabled());
    EXPECT_EQ(s->cmb印刷開始行->count(), 25);
    EXPECT_EQ(s->cmb印刷開始行->Text(), u"1"_s);
    // Leaving the combo on another stationery: its own lines (the list
    // builder is the sales list's too, tested there for every stationery).
    s->cmb仕入一覧用紙->setFocus();
    s->cmb仕入一覧用紙->SetText(u"A4白紙"_s);
    s->Dt印刷日->setFocus();
    EXPECT_FALSE(s->cmb印刷開始行->isEnabled());
    s->cmb仕入一覧用紙->setFocus();
    s->cmb仕入一覧用紙->SetText(u"LG-910"_s);
    s->Dt印刷日->setFocus();
    EXPECT_EQ(s->cmb印刷開始行->count(), 30);
    s->cmb仕入一覧用紙->SetText(u"LG-920"_s);
    // The start line takes no typing; ｷｬﾝｾﾙ only hides the panel.
    s->cmb印刷開始行->setFocus();
    QTest::keyClicks(s->cmb印刷開始行, u"9"_s);
    key(s->cmb印刷開始行, Qt::Key_Delete);
    EXPECT_EQ(s->cmb印刷開始行->Text(), u"1"_s);
    ToPdf pdf;
    // Index 2 cancels: the panel hides and no job is made.
    s->cmd売上一覧印刷_Click(2);
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_EQ(pdf.jobs, 0);
    // A clear keeps the stationery chosen.
    key(s, Qt::Key_F9);
    EXPECT_EQ(s->cmb仕入一覧用紙->Text(), u"LG-920"_s);
    // In the era calendar the print date shows its era.
    s->Unload();
    自社情報Settings.年号 = u"和暦"_s;
    s = open();
    key(s, Qt::Key_F7);
    EXPECT_EQ(s->Dt印刷日->DisplayPattern(), u"gee/mm/dd"_s);
    // 2024-05-10 is year 6 of the Reiwa era, shown as R06.
    EXPECT_EQ(s->Dt印刷日->text(), u"R06/05/10"_s);
}

TEST_F(SiireListPrint, LG920PrintsOneJobPerCardWithAMessageBetween) {
    SiireList* s = open();
    struct Case {
        int rows, startLine, jobs, messages, counted;
    };
    const Case cases[] = {{30, 1, 2, 1, 30}, {4, 22, 1, 0, 25}, {5, 22, 2, 1, 26}, {0, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        listRows(c.rows);
        ToPdf pdf;
        boxes.Clear();
        print(s, u"LG-920"_s, c.startLine);
        // LG-920 prints with no printer dialog at all.
        EXPECT_EQ(pdf.script.dialogs(), 0) << c.rows;
        EXPECT_EQ(pdf.jobs, c.jobs) << c.rows;
        EXPECT_EQ(pdf.names, QStringList(c.jobs, u"PrintLG920"_s)) << c.rows;
        EXPECT_EQ(messages().count(u"次ページを印刷します。用紙の準備を確認をしてください。"_s), c.messages) << c.rows;
        // 明細行数 counts the blank start lines as well as the list rows.
        EXPECT_EQ(請求書印刷データ.明細行数, c.counted) << c.rows;
        EXPECT_EQ(請求書印刷データ.TotalPage, c.jobs) << c.rows;
        EXPECT_FALSE(s->SelEnt->isVisible());
        if (c.startLine == 22) {
            // 21 blank rows numbered 1..21, then the list.
            EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w仕入一覧印刷 where 伝票番号 is null and 行番号 between 1 and 21"_s)
                          .toInt(),
                      21);
            // 21 blanks + 4 rows fill the 25 lines, so 品4 is still on the first card.
            EXPECT_TRUE(find(pdfWords(pdf.file(1)), u"品4"_s)) << c.rows;
        }
    }
}

TEST_F(SiireListPrint, LG910FromLineFiveLeavesFourLinesEmpty) {
    SiireList* s = open();
    s->cmb仕入先名->setEditText(u"甲商店"_s);
    listRows(3);
    ToPdf pdf;
    print(s, u"LG-910"_s, 1);
    print(s, u"LG-910"_s, 5);
    ASSERT_EQ(pdf.jobs, 2);
    EXPECT_EQ(pdf.script.dialogs(), 2) << "LG-910 prints after the printer dialog";
    const auto top = pdfWords(pdf.file(1)), continued = pdfWords(pdf.file(2));
    const Word *one = find(top, u"品1"_s), *two = find(top, u"品2"_s), *moved = find(continued, u"品1"_s);
    ASSERT_TRUE(one && two && moved);
    // The pitch is the line spacing, measured between 品1 and 品2 on the first sheet.
    const double pitch = two->yMin - one->yMin;
    EXPECT_GT(pitch, 5);
    EXPECT_NEAR(moved->yMin - one->yMin, 4 * pitch, 0.5);
    EXPECT_TRUE(find(top, u"甲商店"_s)) << "the supplier heads a new sheet";
    EXPECT_FALSE(find(continued, u"甲商店"_s)) << "a continued sheet has its heading already";
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w仕入一覧印刷 where 行番号 is null"_s).toInt(), 4)
        << "LG-910 blank rows carry no line number";
}

TEST_F(SiireListPrint, A4ListShowsTheHeaderBoxesAndTheLastReading) {
    SiireList* s = openOn甲();
    // The setting changes after open. print() sets A4白紙 on the combo itself.
    用紙Settings.仕入一覧用紙 = u"A4白紙"_s;
    ToPdf pdf;
    print(s, u"A4白紙"_s, 1);
    ASSERT_EQ(pdf.jobs, 1);
    EXPECT_EQ(pdf.script.dialogs(), 1);
    QStringList words;
    for (const Word& w : pdfWords(pdf.file(1))) words << w.text;
    const QString joined = words.join(u' ');
    // "-300" is the payment shown as a negative amount in the A4 list.
    for (const char* shown : {"甲", "1,000", "900", "りんご", "-300"})
        EXPECT_TRUE(joined.contains(QString::fromUtf8(shown))) << shown << ": " << joined;
    EXPECT_EQ(一覧印刷データ.名称, u"甲"_s);
    EXPECT_EQ(一覧印刷データ.入金額, u"300"_s);
    // The total handed to the print is the text the 仕入計 box shows.
    EXPECT_EQ(一覧印刷データ.合計, s->txt仕入計->text());
    // The preview opens a window and prints nothing.
    key(s, Qt::Key_F7);
    // Index 1 previews: a window opens and the job count stays at 1.
    s->cmd売上一覧印刷_Click(1);
    EXPECT_EQ(report::PreviewWindow::openWindows().size(), 1);
    EXPECT_EQ(pdf.jobs, 1);
}

}  // namespace
