#pragma once
// What the tests of the money screens share, for money received (Nden,
// NyukinList) and paid (Oden, OdenList): a started program whose menu is a
// stand-in, the side's ledger rows of money, the rows of its list table, a
// user's edit of a grid cell and the text of a printed list.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/money_slip.h"
#include "platform/ui/DataGrid.h"
#include "support/ScreenFixture.h"

#include <QProcess>
#include <utility>

// The side's ledger as the tests fill and read it.
struct MoneyLedger {
    const char16_t* ledger;   // 顧客元帳 / 仕入元帳
    const char16_t* parties;  // the columns naming the partner, each given the same name
    int partyColumns;
    const char16_t* paidOn;   // the day of the money, at midnight
    const char16_t* amount;   // the money received or paid, in yen
    const char16_t* list;     // the list table of a period's money
};
inline constexpr MoneyLedger kReceiptLedger{u"顧客元帳", u"請求先名, 顧客名", 2, u"入金日付", u"入金額", u"w入金一覧"};
inline constexpr MoneyLedger kPaymentLedger{u"仕入元帳", u"仕入先名", 1, u"出金日付", u"出金額", u"w出金一覧"};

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
                 QStringLiteral("select %1 from %2 order by rowid").arg(expr, qs(L.list)));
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
