/*
 * Gives the sales tests a fixture on AppFixture whose SetUp writes fixed values into the shared
 * 自社情報Settings: outer tax, slip-level tax processing, round-down, credit sales, all registration
 * switches on, and 税率 5, 税率2 8, 税実施 2014/04/01. Static helpers then work on DataEnv.DataDB. They
 * insert 顧客元帳 rows by SQL, read balances back in ledger order, and read a master balance. They
 * also build lines and slips whose tax fields match those settings, and save a slip through
 * Entry売上伝票, which must report Saved.
 */
#pragma once
// The started program with helpers for the customer ledger: rows put in by
// SQL, balances read back, and a slip record ready to save.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/ledger.h"
#include "app/sales/SalesSlip.h"
#include "support/AppFixture.h"

#include <ostream>
#include <vector>

#include "support/QtPrinters.h"

class SalesTest : public AppFixture {
protected:
    void SetUp() override {
        // The base setup runs first, so the company values written below replace whatever it
        // leaves in 自社情報Settings.
        AppFixture::SetUp();
        自社情報Rec& s = 自社情報Settings;
        // Comma operators chain several assignments into one statement.
        s.税区分 = QStringLiteral("外税"), s.税処理 = QStringLiteral("伝票"), s.税端数 = QStringLiteral("切り捨て");
        s.売上区分 = QStringLiteral("売掛"), s.売上内税消費税表示 = QStringLiteral("(消費税相当額)");
        s.在庫管理 = true, s.売上実績 = true, s.顧客登録 = true, s.商品登録 = true;
        s.税率 = 5, s.税率2 = 8, s.税実施 = Date(2014, 4, 1);
    }
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
    // A ledger row of bill-to `name`.
    static void row(const QString& name, const QString& when, Value slip, int kind, int line, Value amount,
                    Value paid = {}, Value tax = {}, bool memo = false, Value balance = {}) {
        // Both 請求先名 and 顧客名 take `name`, so every row made here is billed to its own customer.
        exec(QStringLiteral("insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 入金額, 税区分, メモ, 残高) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {name, name, Value(Date::parse(when)), slip, kind, line, amount, paid, tax, memo, balance});
    }
    // 残高 of the bill-to's rows in ledger order.
    static std::vector<std::int64_t> balances(const QString& name) {
        std::vector<std::int64_t> out;
        Recordset r = DataEnv.DataDB.openRecordset(
            QStringLiteral("select 残高 from 顧客元帳 where 請求先名 = ? order by 日付, 伝票番号, 伝票区分, 行番号"), {name});
        // A Null 残高 reads as -999999, so a row without a balance still has its place in the vector
        // and differs from any real balance.
        for (; !r.eof(); r.moveNext()) out.push_back(r.value(0).isNull() ? -999999 : r.value(0).toInt());
        return out;
    }
    static Value master残高(const QString& name) {
        return scalar(QStringLiteral("select 残高 from 顧客マスタ where 名称 = ?"), {name});
    }
    static 売上明細 line(const QString& name, Value qty, Value price, Value amount = {}) {
        売上明細 l;
        l.商品名 = name, l.数量 = qty, l.単価 = price, l.単位 = QStringLiteral("個");
        // The amount is worked out only when none is given and both quantity and price are
        // present: quantity 3 at 150 gives Money::fromDouble(450). Otherwise `amount` is used as
        // passed, Null included.
        l.金額 = amount.isNull() && !qty.isNull() && !price.isNull() ? Value(Money::fromDouble(qty.toDouble() * price.toDouble())) : amount;
        return l;
    }
    static 売上明細 memo(const QString& text) {
        売上明細 l;
        // A memo line carries only its text and the メモ flag, with no quantity, price or amount.
        l.商品名 = text, l.メモ = true;
        return l;
    }
    static 売上伝票 slip(const QString& number, QDate day, const QString& customer) {
        売上伝票 s;
        s.伝票番号 = number, s.日付 = Value(Date(day)), s.顧客名 = customer;
        // The slip's tax and sales fields match the values SetUp writes into the company settings.
        s.税区分 = QStringLiteral("外税"), s.税処理 = QStringLiteral("伝票"), s.税端数 = QStringLiteral("切り捨て");
        s.売上区分 = QStringLiteral("売掛");
        return s;
    }
    static void save(売上伝票& s) {
        const SaveOutcome o = Entry売上伝票(s);
        // ASSERT_EQ inside a void helper only leaves this helper. The calling test goes on, and
        // the failure message is the error's text when there is one.
        ASSERT_EQ(o.kind, SaveOutcome::Kind::Saved) << (o.error ? o.error->message() : QString());
    }
    static int count(const QString& sql, const Params& p = {}) { return int(scalar(sql, p).toInt()); }
};
