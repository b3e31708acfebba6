// Each product's whole conversion on its fixture source into a fresh data
// file: every table of the data file against the expected dump kept in
// tests/fixtures/conversion/expected/<product>.txt, then a second run that
// must leave every table as it was.
//
// The dumps are read by hand against the conversion's rules; after a change
// that is meant to alter them, write them anew with
//   VKT_UPDATE_DUMPS=1 QT_QPA_PLATFORM=offscreen build/bin/conversion_tests --gtest_filter='*EndToEnd*'
// and read the difference (git diff) before committing it. A mismatch prints
// the differing lines per table and row: "-" expected, "+" found. The clock is the fixture's
// fixed day, so the "today" stamps (登録日 of the ZOH, ROV and ROV2 Pro
// customers and the TIG suppliers) are part of the comparison like any value.
#include "ConversionFixture.h"
#include "app/base/CompanySettings.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <map>
#include <ostream>
#include <set>

namespace {

using namespace conversion;

// One line per value: "<column> = <kind>(<value>)", line breaks shown as \n.
QString cellText(const QString& column, const Value& v) {
    QString text = debugString(v);
    text.replace(u'\\', u"\\\\"_s).replace(u'\n', u"\\n"_s).replace(u'\r', u"\\r"_s);
    return u"  "_s + column + u" = "_s + text;
}

// The columns a table's rows are ordered by: its key (the primary key or
// first unique index, else its widest index: the ledgers' five-column key),
// then every column by name, so that the order does not depend on the order
// rows were added in.
QStringList orderColumns(const Database& db, const QString& table, const QStringList& byName) {
    QStringList key;
    for (Cursor idx = db.openCursor(u"select l.name, (select count(*) from pragma_index_info(l.name)) as width "
                                     "from pragma_index_list(?) as l "
                                     "order by l.\"unique\" desc, l.origin = 'pk' desc, width desc, l.name"_s, {table});
         !idx.eof() && key.isEmpty(); idx.moveNext())
        for (Cursor col = db.openCursor(u"select name from pragma_index_info(?) order by seqno"_s, {idx.value(0)});
             !col.eof(); col.moveNext())
            if (!col.value(0).isNull()) key << col.value(0).toString();
    for (const QString& c : byName)
        if (!key.contains(c)) key << c;
    return key;
}

// Every table of the data file in name order; its rows in key order, each
// with its columns by name and values typed.
QStringList DumpDataFile(const Database& db) {
    QStringList out;
    QStringList tables = db.tableNames();
    std::sort(tables.begin(), tables.end());
    for (const QString& table : tables) {
        if (table.startsWith(u"sqlite_"_s)) continue;
        QStringList names;
        for (const ColumnInfo& c : db.columns(table)) names << c.name;
        std::sort(names.begin(), names.end());
        QStringList quoted;
        for (const QString& c : orderColumns(db, table, names)) quoted << quoteIdent(c);
        QStringList selected;
        for (const QString& c : names) selected << quoteIdent(c);
        QStringList rows;
        int n = 0;
        for (Cursor c = db.openCursor(u"select %1 from main.%2 order by %3"_s.arg(selected.join(u','), quoteIdent(table),
                                                                                 quoted.join(u',')));
             !c.eof(); c.moveNext()) {
            rows << u"-- %1"_s.arg(++n);
            for (int i = 0; i < c.fieldCount(); ++i) rows << cellText(names[i], c.value(i));
        }
        out << u"== %1 (%2)"_s.arg(table).arg(n) << rows;
    }
    return out;
}

// The lines of `want` and `got` that differ, table by table, with the row
// each falls in: "-" expected, "+" found.
std::string Difference(const QStringList& want, const QStringList& got) {
    auto sections = [](const QStringList& lines) {
        std::map<QString, QStringList> s;
        QString current;
        for (const QString& l : lines) {
            if (l.startsWith(u"== "_s)) current = l.mid(3).section(u' ', 0, 0);
            s[current] << l;
        }
        return s;
    };
    const auto a = sections(want), b = sections(got);
    std::set<QString> tables;
    for (const auto& [t, _] : a) tables.insert(t);
    for (const auto& [t, _] : b) tables.insert(t);
    QStringList out;
    for (const QString& t : tables) {
        const QStringList x = a.count(t) ? a.at(t) : QStringList(), y = b.count(t) ? b.at(t) : QStringList();
        if (x == y) continue;
        // Longest common subsequence of the table's lines.
        const qsizetype n = x.size(), m = y.size();
        std::vector<std::vector<int>> l(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
        for (qsizetype i = n - 1; i >= 0; --i)
            for (qsizetype j = m - 1; j >= 0; --j)
                l[i][j] = x[i] == y[j] ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
        QString row;
        auto mark = [&](const QString& sign, const QString& line) {
            out << sign + u' ' + t + u' ' + row + u' ' + line.trimmed();
        };
        qsizetype i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && x[i] == y[j]) {
                if (x[i].startsWith(u"-- "_s)) row = x[i].mid(3);
                ++i, ++j;
            } else if (i < n && (j == m || l[i + 1][j] >= l[i][j + 1])) {
                mark(u"-"_s, x[i++]);
            } else {
                mark(u"+"_s, y[j++]);
            }
        }
    }
    return out.join(u'\n').toStdString();
}

QString expectedPath(const char* product) {
    return QStringLiteral(VKT_FIXTURES_DIR "/conversion/expected/") + QString::fromLatin1(product) + u".txt"_s;
}

// A figure worked out by hand from a product's source file, checked apart
// from the dump, so that a dump written anew cannot hide a wrong conversion.
struct Figure {
    const char* sql;   // one text from the converted data file
    const char* want;
};

// The customer side of ZOH, ROV, WUX and VKT: slip 12 of A商店 (顧客コード 1
// where the source has codes; ZOH lists ゼット商会, code 2, first) is 100 plus
// 10 tax, paid on the slip: 入金 110 on the header's 入金日 2003-04-10 15:30.
const std::vector<Figure> kSalesSlip12 = {
    {"select group_concat(残高) from (select 残高 from 顧客元帳 where 伝票番号 = 12 order by 行番号)", "110,0"},
    {"select 税抜計 || '+' || 消費税 || '=' || 金額 from 顧客元帳ヘッダ where 伝票番号 = 12", "100+10=110"},
    {"select group_concat(d) from (select substr(入金日付, 1, 10) as d from 顧客元帳 where 伝票番号 = 12 order by 行番号)",
     "2003-04-01,2003-04-10"},
    {"select group_concat(顧客名) from (select 顧客名 from 顧客元帳 where 伝票番号 = 12 order by 行番号)", "A商店,A商店"},
    {"select 売上伝票番号MAX from 自社情報", "120"},
};
// The supplier side of WUX, VKT and TIG: purchase slip 31 from X物産 is 80
// plus 8 tax, paid out on the slip (出金 88); one header of the slip's own
// day; the counter 40 is above 31.
const std::vector<Figure> kPurchaseSlip31 = {
    {"select group_concat(残高) from (select 残高 from 仕入元帳 where 伝票番号 = 31 order by 行番号)", "88,0"},
    {"select 税抜計 || '+' || 消費税 || '=' || 金額 from 仕入元帳ヘッダ where 伝票番号 = 31", "80+8=88"},
    {"select count(*) || ' ' || 日付 from 仕入元帳ヘッダ where 伝票番号 = 31", "1 2003-04-01 14:20:05"},
    {"select 仕入伝票番号MAX from 自社情報", "40"},
};

std::vector<Figure> joined(std::initializer_list<std::vector<Figure>> parts) {
    std::vector<Figure> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<Figure> kZoh = joined({kSalesSlip12,
                                         {// Quotation 5: 2 × 120 plus 24 tax.
                                          {"select 金額 from 見積書ヘッダ where 伝票番号 = 5", "264"},
                                          {"select 見積書番号MAX from 自社情報", "30"}}});
const std::vector<Figure> kRov = kSalesSlip12;
const std::vector<Figure> kRov2Pro = {
    // One line: the sale of 100 + 10 left owing, due on the line's own 2003-04-20.
    {"select 残高 || ' ' || substr(入金日付, 1, 10) from 顧客元帳 where 伝票番号 = 12", "110 2003-04-20"},
    {"select 金額 from 顧客元帳ヘッダ where 伝票番号 = 12", "110"},
    // The balance brought forward: A商店 15,000, B商店 none.
    {"select group_concat(残高) from (select 残高 from 顧客マスタ order by ふりがな)", "15000,0"},
    {"select 売上伝票番号MAX from 自社情報", "120"},
};
const std::vector<Figure> kWux = joined({kSalesSlip12, kPurchaseSlip31});
const std::vector<Figure> kVkt = joined({kSalesSlip12, kPurchaseSlip31,
                                         {// Stock of りんご: 12.5 units at 95 are 1,187.5.
                                          {"select 在庫単価 || ' ' || 在庫金額 from 商品マスタ where 名称 = 'りんご'",
                                           "95 1187.5"}}});
const std::vector<Figure> kTig = kPurchaseSlip31;

struct Product {
    const char* entry;
    const char* product;
    const std::vector<Figure>* figures;
};
void PrintTo(const Product& p, std::ostream* os) { *os << p.entry; }

class EndToEnd : public ConversionFixture, public ::testing::WithParamInterface<Product> {
protected:
    bool run(const QString& path) {
        DriverUi ui;
        ui.label = [this](const QString& t) { label = t; };
        return RunDriver(*FindDriver(QString::fromLatin1(GetParam().entry)), path, DataEnv.Ws, DataEnv.DataDB, ui).ran;
    }
    // The dump of the data file, led by the label's last text.
    QStringList dump() { return QStringList{u"# lblコンバート2 = "_s + label} + DumpDataFile(DataEnv.DataDB); }
};

TEST_P(EndToEnd, EveryTableEqualsTheExpectedDumpAndARerunChangesNothing) {
    const QString expected = expectedPath(GetParam().product);
    const QString src = source(GetParam().product);
    ASSERT_TRUE(run(src));
    EXPECT_EQ(messages(), QStringList({u"コンバートが終了しました"_s}));
    // The settings in use are the converted ones.
    EXPECT_EQ(自社情報Settings.税率, cell(u"select 税率 from 自社情報"_s).toDouble());
    for (const Figure& f : *GetParam().figures)
        EXPECT_EQ(cell(QString::fromUtf8(f.sql)).toString().toStdString(), f.want) << f.sql;
    const QStringList got = dump();
    if (qEnvironmentVariableIsSet("VKT_UPDATE_DUMPS")) {
        QDir().mkpath(QFileInfo(expected).path());
        QSaveFile out(expected);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((got.join(u'\n') + u'\n').toUtf8());
        ASSERT_TRUE(out.commit());
    }
    QFile f(expected);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << expected.toStdString() << " is missing; VKT_UPDATE_DUMPS=1 writes it";
    QStringList want = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!want.isEmpty() && want.last().isEmpty()) want.removeLast();
    EXPECT_TRUE(got == want) << "the data file differs from " << expected.toStdString() << ":\n" << Difference(want, got);

    // The same source again: nothing asked, nothing changed, so every table
    // still equals the dump.
    boxes.Clear();
    ASSERT_TRUE(run(src));
    EXPECT_EQ(messages(), QStringList({u"コンバートが終了しました"_s}));
    const QStringList again = dump();
    EXPECT_TRUE(again == got) << "the second run changed the data file:\n" << Difference(got, again);
}

INSTANTIATE_TEST_SUITE_P(Products, EndToEnd,
                         ::testing::Values(Product{"ZOH Pro", "zoh", &kZoh}, Product{"ROV Pro", "rov", &kRov},
                                           Product{"ROV2 Pro", "rov2pro", &kRov2Pro}, Product{"WUX Pro", "wux", &kWux},
                                           Product{"VKT Pro", "vkt", &kVkt}, Product{"TIG Pro", "tig", &kTig}),
                         [](const auto& info) { return std::string(info.param.product); });

}  // namespace
