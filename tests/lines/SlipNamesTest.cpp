// Names the masters hold, typed into the three slips that share the line
// grid (sales slip, purchase slip, quotation): a registered customer or
// supplier name is taken whole whatever the slip's own length limit, and so
// is a registered product name on a line; a name the master does not hold
// is still held to the slip's limit.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/money_slip.h"
#include "app/lines/LineGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/text/Cp932.h"
#include "platform/ui/TextBox.h"
#include "support/ScreenFixture.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace slip_names_test {
namespace {

// One slip screen as these tests drive it, found by the names of its
// controls: what the save writes, and where the partner's name goes.
struct SlipCase {
    const char16_t* form;
    const char16_t* nameBox;
    const PartySide* side;
    int lineLimit;               // CP932 bytes of an unregistered product name on a line
    const char16_t* saveButton;  // the register choice that saves without printing
    // Every column of the data file that the save fills with the partner's name.
    std::vector<std::pair<const char16_t*, const char16_t*>> named;
    const MoneySlipSide* money;  // the money slip of the side; none: the slip posts no ledger
};

const SlipCase kSlips[] = {
    {u"Uden", u"cmb顧客名", &kSales, 50, u"cmd登録サブ2",
     {{u"顧客元帳", u"顧客名"}, {u"顧客元帳", u"請求先名"}, {u"顧客元帳ヘッダ", u"名称"}, {u"顧客元帳ヘッダ", u"請求先名"},
      {u"商品売上実績", u"顧客名"}},
     &k入金伝票},
    {u"SiireDen", u"cmb仕入先名", &kPurchase, 50, u"cmd印刷なし登録",
     {{u"仕入元帳", u"仕入先名"}, {u"仕入元帳ヘッダ", u"仕入先名"}, {u"仕入元帳ヘッダ", u"名称"}, {u"商品仕入実績", u"仕入先名"}},
     &k出金伝票},
    {u"Mitumori", u"cmb顧客名", &kSales, 40, u"cmd登録サブ1", {{u"見積書", u"顧客名"}, {u"見積書ヘッダ", u"名称"}}, nullptr},
};

QString text(const char16_t* s) { return QString::fromUtf16(s); }

class SlipNames : public ScreenFixture<Form> {
protected:
    Form* s = nullptr;
    LineGrid* g = nullptr;

    void SetUp() override {
        RegisterMenuAndHintStandIns();
        ScreenFixture::SetUp();
        ensureCompanyRow();
        // Untaxed, so that a sale of 10,000 owes 10,000; every switch that
        // registers a name the master does not hold is on.
        DataEnv.DataDB.execute(
            u"update 自社情報 set 年号 = '西暦', 売上区分 = '売掛', 税区分 = '非課税', 税端数 = '切り捨て', 税処理 = '伝票', "
            u"仕入区分 = '買掛', 仕入税区分 = '非課税', 仕入税端数 = '切り捨て', 仕入税処理 = '伝票', 顧客登録 = 1, "
            u"仕入先登録 = 1, 商品登録 = 1, 売上実績 = 1, 仕入実績 = 1, 売上商品参照リスト = '全商品', "
            u"仕入商品参照リスト = '全商品', 入金予定管理 = 0, 支払予定管理 = 0, 完了メッセージ表示 = 0"_s);
        Load自社情報();
        Read用紙設定();
    }

    static Value scalar(const QString& sql, const Params& p = {}) { return DataEnv.DataDB.scalar(sql, p); }
    static QStringList column(const QString& table, const QString& col) {
        QStringList out;
        for (Recordset rs = DataEnv.DataDB.openRecordset(u"select distinct %1 from %2"_s.arg(col, table)); !rs.eof();
             rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    static void product(const QString& name) {
        DataEnv.DataDB.execute(u"insert into 商品マスタ (名称, 単位, 単価, 仕入単価) values (?, '個', 10000, 10000)"_s, {name});
    }
    // A partner of the side's master with an address and terms to fill the slip from.
    static void partner(const SlipCase& c, const QString& name) {
        DataEnv.DataDB.execute(u"insert into %1 (名称, 住所1, 電話番号, 締日, 支払日, 支払月, %2) "
                               u"values (?, '東京都千代田区一番町', '03-1234-5678', 31, 10, '翌月', ?)"_s
                                   .arg(text(c.side->master), text(c.side->取引区分)),
                               {name, Value(c.side == &kSales ? u"売掛"_s : u"買掛"_s)});
    }

    void openSlip(const SlipCase& c) {
        s = ShowForm(text(c.form));
        ASSERT_TRUE(s);
        QApplication::setActiveWindow(s);
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        g = s->findChild<LineGrid*>(u"Grid明細"_s);
        ASSERT_TRUE(g);
    }
    int gridColumn(const QString& field) const {
        for (int c = 0; c < g->ColumnCount(); ++c)
            if (g->Column(c).field == field) return c;
        ADD_FAILURE() << field.toStdString();
        return 0;
    }
    // The user types the partner's name into its box and leaves it with Enter.
    ComboBox* typePartner(const SlipCase& c, const QString& name) {
        auto* box = s->findChild<ComboBox*>(text(c.nameBox));
        box->setFocus(Qt::MouseFocusReason);
        typeText(name);
        press(Qt::Key_Return);
        return box;
    }
    // The user types a product name into the first line, then a quantity.
    void typeLine(const QString& name, const QString& quantity) {
        g->setFocus();
        g->SetCurrentCell(0, gridColumn(u"商品名"_s));
        typeText(name);
        press(Qt::Key_Return);
        g->setFocus();
        g->SetCurrentCell(0, gridColumn(u"数量"_s));
        typeText(quantity);
        press(Qt::Key_Return);
    }
    void save(const SlipCase& c) {
        boxes.Answer(R::Yes);
        QTest::keyClick(s, Qt::Key_F5);
        auto* button = s->findChild<QPushButton*>(text(c.saveButton));
        ASSERT_TRUE(button);
        button->click();
        flush();
    }
    // Money received from a customer or paid to a supplier, posted as the
    // money slip posts its lines.
    static void postMoney(const MoneySlipSide& m, const QString& name, int amount) {
        Clear入出金明細(m, 3);
        DataEnv.WorkDB.execute(u"update work.%1 set 名称 = ?, 金種 = '現金', %2 = ? where 行番号 = 1"_s.arg(text(m.work), text(m.amount)),
                               {name, amount});
        Transaction t(DataEnv.Ws);
        Post入出金明細(m, today());
        t.commit();
    }
    // The running balance the side's ledger carries for the partner last.
    static Value balance(const PartySide& side, const QString& name) {
        return scalar(u"select 残高 from %1 where %2 = ? order by %3 limit 1"_s.arg(text(side.ledger), text(side.ledgerParty),
                                                                                   text(元帳順::直前)),
                      {name});
    }
};

// A registered name longer than the slip's limit (20 characters on the
// purchase slip and the quotation, 25 on the sales slip), typed and saved:
// the slip fills the partner's address, every row the save writes carries
// the whole name, no master row is added, and the money received or paid
// afterwards settles the same balance.
class SlipPartnerNames : public SlipNames, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(SlipPartnerNames, ARegisteredNameIsTakenWholeAndBooked) {
    const SlipCase& c = kSlips[std::get<0>(GetParam())];
    const int length = std::get<1>(GetParam());
    const QString name = u"株式会社"_s + QString(length - 4, QChar(u'長'));
    partner(c, name);
    product(u"ペン"_s);
    openSlip(c);
    ComboBox* box = typePartner(c, name);
    EXPECT_EQ(box->Text(), name);
    EXPECT_EQ(s->findChild<TextBox*>(u"txt住所1"_s)->text(), u"東京都千代田区一番町"_s) << "the master's address";
    typeLine(u"ペン"_s, u"1"_s);
    save(c);
    for (const auto& [table, col] : c.named)
        EXPECT_EQ(column(text(table), text(col)), QStringList{name})
            << text(table).toStdString() << "." << text(col).toStdString() << "\n"
            << messages().join(u'\n').toStdString();
    EXPECT_EQ(column(text(c.side->master), u"名称"_s), QStringList{name}) << "no master row for a cut name";
    if (!c.money) return;
    postMoney(*c.money, name, 500);
    EXPECT_EQ(balance(*c.side, name).toInt(), 9500);
    if (c.side->masterKeepsBalance) EXPECT_EQ(scalar(u"select 残高 from 顧客マスタ where 名称 = ?"_s, {name}).toInt(), 9500);
}

INSTANTIATE_TEST_SUITE_P(EverySlip, SlipPartnerNames,
                         ::testing::Combine(::testing::Range(0, int(std::size(kSlips))), ::testing::Values(25, 30)),
                         [](const auto& info) {
                             return QString(text(kSlips[std::get<0>(info.param)].form) + u'_' +
                                            QString::number(std::get<1>(info.param)))
                                 .toStdString();
                         });

// The same length typed for a partner the master does not hold is still cut
// to the slip's limit, with the beep, and the user stays in the box.
TEST_F(SlipNames, AnUnregisteredPartnerNameIsStillCut) {
    const struct {
        int slip;
        int kept;
    } cases[] = {{0, 25}, {1, 20}, {2, 20}};
    for (const auto& k : cases) {
        const SlipCase& c = kSlips[k.slip];
        SCOPED_TRACE(text(c.form).toStdString());
        openSlip(c);
        const QString name = u"未登録"_s + QString(27, QChar(u'長'));
        ComboBox* box = typePartner(c, name);
        EXPECT_EQ(box->Text(), name.left(k.kept));
        EXPECT_EQ(QApplication::focusWidget(), box);
        s->Unload();
        flush();
    }
}

// A product name of 40 characters that the product master holds stays
// whole on a line of every slip, typed in another letter case too; the
// same length unregistered is cut to the slip's limit.
TEST_F(SlipNames, ARegisteredProductNameIsNotCutOnALine) {
    const QString registered = u"Registered "_s + QString(29, QChar(u'品'));
    product(registered);
    for (const SlipCase& c : kSlips) {
        SCOPED_TRACE(text(c.form).toStdString());
        openSlip(c);
        const int name = gridColumn(u"商品名"_s);
        const struct {
            QString typed, kept;
        } lines[] = {
            {registered, registered},
            {registered.toUpper(), registered.toUpper()},
            {u"Unknown    "_s + QString(29, QChar(u'品')), Cp932Left(u"Unknown    "_s + QString(29, QChar(u'品')), c.lineLimit)},
        };
        for (const auto& l : lines) {
            g->setFocus();
            g->SetCurrentCell(0, name);
            typeText(l.typed);
            press(Qt::Key_Return);
            EXPECT_EQ(g->Cell(0, name).toString(), l.kept);
        }
        s->Unload();
        flush();
    }
}

}  // namespace
}  // namespace slip_names_test
