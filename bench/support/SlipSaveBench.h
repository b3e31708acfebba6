#pragma once
// Saving, loading and deleting a slip of 30 lines for either side on
// generated data: 1,000 partners named <prefix>0 to <prefix>999, 5,000
// products, 1,000,000 ledger rows of 30-line slips dated through 2024,
// 100,000 of them of the busy partner <prefix>0, whose balance is walked
// once; the clock at 2025/01/01 09:30. Each side's benchmark names its
// tables, settings and routines and its targets; the measured actions are
// the same for both sides.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "bench/support/Reference.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

template <class Slip>
struct SlipSaveSide {
    const char16_t* master;        // the partners' master
    const char16_t* prefix;        // a partner's name before its number
    const char16_t* ledger;        // the ledger the slips post to; its header table is ledger + "ヘッダ"
    const char16_t* partyColumns;  // the ledger's partner columns, each holding the partner's name
    int kind;                      // 伝票区分 of the ledger rows
    const char16_t* taxing;        // 税処理 of a generated row: an SQL expression over its partner c
    void (*settings)();            // the company settings the slips are saved under
    // Further generated rows from the series of 1..n rows; nullptr: none.
    void (*moreRows)(const Database& db, const QString& series);
    void (*balance)(const QString& partner);  // the balance walk from the first row on
    QString Slip::*partner;
    bool (*save)(Slip& slip);      // false: the save reports a failure
    bool (*remove)(std::int64_t number);
    void (*load)(std::int64_t number);
    // One more benchmark of the side, run before the load; nullptr: none.
    const char* extraName;
    void (*extra)(benchmark::State& state);
};

namespace slip_save_bench {

constexpr int kPartners = 1000;
constexpr int kProducts = 5000;
constexpr int kLedgerRows = 1000000;
constexpr int kBusyRows = 100000;  // rows of the busy partner <prefix>0

inline const QString kSeries = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

inline QString text(const char16_t* s) { return QString::fromUtf16(s); }

template <class Slip>
bool prepare(const SlipSaveSide<Slip>& s) {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
    s.settings();
    const Database db = DataEnv.DataDB;
    const QString prefix = text(s.prefix), partyColumns = text(s.partyColumns);
    const QStringList partyValues(int(partyColumns.count(u',')) + 1, QStringLiteral("c"));
    Transaction t(DataEnv.Ws);
    db.execute(kSeries.arg(kPartners - 1) +
               QStringLiteral("INSERT INTO %1 (名称) SELECT '%2' || i FROM n").arg(text(s.master), prefix));
    db.execute(kSeries.arg(kProducts - 1) +
               QStringLiteral("INSERT INTO 商品マスタ (名称, 単位, 単価, 仕入単価, 在庫管理, 在庫数, 在庫単価) "
                              "SELECT '商品' || i, '個', 100, 60, 1, 1000, 60 FROM n"));
    // One slip of 30 lines per 30 rows, dated through 2024.
    db.execute(kSeries.arg(kLedgerRows - 1) +
               QStringLiteral("INSERT INTO %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 数量, 単価, 金額, 税区分, 税処理) "
                              "SELECT %3, strftime('%Y-%m-%d %H:%M:%S', '2024-01-01', (i / 30 % 366) || ' days', "
                              "(i / 30 % 36000) || ' seconds'), 100000 + i / 30, %4, i % 30, '商品' || (i % %5), 1, 100, 100, "
                              "'外税', %6 FROM (SELECT i, CASE WHEN i < %7 THEN '%8' || 0 ELSE '%8' || (1 + i / 30 % 999) END c "
                              "FROM n)")
                   .arg(text(s.ledger), partyColumns, partyValues.join(QStringLiteral(", ")))
                   .arg(s.kind)
                   .arg(kProducts)
                   .arg(text(s.taxing))
                   .arg(kBusyRows)
                   .arg(prefix));
    if (s.moreRows) s.moreRows(db, kSeries);
    t.commit();
    Transaction w(DataEnv.Ws);
    s.balance(prefix + QStringLiteral("0"));
    w.commit();
    done = true;
    return true;
}

// A slip of 30 lines of 2 at `price`, taxed outside per slip, rounded down.
template <class Slip>
Slip slip(const SlipSaveSide<Slip>& side, const QString& number, QDate day, const QString& partner, int price) {
    Slip s;
    s.伝票番号 = number, s.日付 = Value(Date(day)), s.*side.partner = partner;
    s.税区分 = QStringLiteral("外税"), s.税処理 = QStringLiteral("伝票"), s.税端数 = QStringLiteral("切り捨て");
    for (int i = 0; i < 30; ++i) {
        typename decltype(s.明細)::value_type l;
        l.商品名 = QStringLiteral("商品%1").arg(i * 7), l.数量 = 2, l.単価 = price, l.金額 = 2 * price, l.単位 = QStringLiteral("個");
        s.明細.push_back(l);
    }
    s.税計 = 30 * 2 * price / 10;
    return s;
}

template <class Slip>
QString partner(const SlipSaveSide<Slip>& s, int n) {
    return text(s.prefix) + QString::number(n);
}

template <class Slip>
void saveToday(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    int number = 8000000;
    for (auto _ : state) {
        Slip v = slip(s, QString::number(++number), QDate(2025, 1, 1), partner(s, number % kPartners), 100);
        if (!s.save(v)) return state.SkipWithError("save failed");
    }
}

// The floor: the same 30 line rows, tax row and header by prepared inserts in one transaction.
template <class Slip>
void saveTodayFloor(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    const Database db = DataEnv.DataDB;
    const QString ledger = text(s.ledger), partyColumns = text(s.partyColumns), name = partner(s, 1);
    const int names = int(partyColumns.count(u',')) + 1;
    const QString line = QStringLiteral("insert into %1 (伝票番号, %2, 日付, 行番号, 伝票区分, 単価, 数量, 金額, 商品名) values (?%3)")
                             .arg(ledger, partyColumns, QStringLiteral(", ?").repeated(names + 7));
    const QString header = QStringLiteral("insert into %1ヘッダ (伝票番号, 日付, 名称) values (?, ?, ?)").arg(ledger);
    // The numbers go on over every run of the function (the library runs it
    // several times): a header's 伝票番号 may be unique.
    static int number = 9000000;
    for (auto _ : state) {
        ++number;
        Transaction t(DataEnv.Ws);
        for (int i = 0; i < 31; ++i) {
            Params p{number};
            for (int k = 0; k < names; ++k) p.push_back(name);
            p.insert(p.end(), {QStringLiteral("2025-01-01 09:30:00"), i, s.kind, 100, 2, 200, QStringLiteral("商品1")});
            db.execute(line, p);
        }
        db.execute(header, {number, QStringLiteral("2025-01-01 00:00:00"), name});
        t.commit();
    }
}

// A slip a year back of the busy partner: saved again unchanged (no later
// balance changes), and with another amount (every later row rewritten).
template <class Slip>
void resaveYearBack(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    const bool change = state.range(0) != 0;
    int price = 100;
    for (auto _ : state) {
        if (change) price = price == 100 ? 101 : 100;
        Slip v = slip(s, QStringLiteral("7000000"), QDate(2024, 1, 2), partner(s, 0), price);
        v.時刻 = QStringLiteral("10:00:00");
        v.読込済 = true;  // the slip as loaded, replacing its stored self
        if (!s.save(v)) return state.SkipWithError("save failed");
    }
}

template <class Slip>
void deleteYearBack(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        Slip v = slip(s, QStringLiteral("7000001"), QDate(2024, 1, 2), partner(s, 0), 100);
        v.時刻 = QStringLiteral("11:00:00");
        s.save(v);
        state.ResumeTiming();
        s.remove(7000001);
    }
}

// The reference of saveLaterBalances: a copy of the data file whose ledger
// keeps only the indexes of the walk's order and of the slip number, and the
// save's essential statements on it through a connection of its own.
template <class Slip>
struct RawSave {
    QTemporaryDir dir;
    std::unique_ptr<RawSqlite> raw;
    sqlite3_stmt *delLines = nullptr, *delHeader = nullptr, *line = nullptr, *header = nullptr, *before = nullptr,
                 *walk = nullptr, *write = nullptr;

    explicit RawSave(const SlipSaveSide<Slip>& s) {
        const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
        const QString ledger = text(s.ledger), partyColumns = text(s.partyColumns);
        const QString party = partyColumns.section(u',', 0, 0).trimmed();
        {
            RawSqlite from(DataEnv.DataDB.filePath());
            sqlite3_stmt* v = from.prepare(QStringLiteral("vacuum into ?"));
            const QByteArray c = QFile::encodeName(copy);
            sqlite3_bind_text(v, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            sqlite3_step(v);
            sqlite3_finalize(v);
        }
        raw = std::make_unique<RawSqlite>(copy, false);
        QStringList drops;
        sqlite3_stmt* list = raw->prepare(
            QStringLiteral("select name from sqlite_master where type = 'index' and tbl_name = '%1' and sql is not null").arg(ledger));
        while (sqlite3_step(list) == SQLITE_ROW)
            drops << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
        for (const QString& d : drops) raw->exec(QStringLiteral("drop index \"%1\"").arg(d).toUtf8().constData());
        raw->exec(QStringLiteral("create index raw_walk on %1 (%2, 日付, 伝票番号, 伝票区分, 行番号); "
                                 "create index raw_slip on %1 (伝票番号, 伝票区分, 行番号)")
                      .arg(ledger, party).toUtf8().constData());
        const int names = int(partyColumns.count(u',')) + 1;
        delLines = raw->prepare(QStringLiteral("delete from %1 where 伝票番号 = ?").arg(ledger));
        delHeader = raw->prepare(QStringLiteral("delete from %1ヘッダ where 伝票番号 = ?").arg(ledger));
        line = raw->prepare(QStringLiteral("insert into %1 (伝票番号, %2, 日付, 行番号, 伝票区分, 単価, 数量, 金額, 商品名, 税区分) "
                                           "values (?%3)").arg(ledger, partyColumns, QStringLiteral(", ?").repeated(names + 8)));
        header = raw->prepare(QStringLiteral("insert into %1ヘッダ (伝票番号, 日付, 名称) values (?, ?, ?)").arg(ledger));
        before = raw->prepare(QStringLiteral("select 残高 from %1 where %2 = ? and 日付 < ? order by %2 desc, 日付 desc, "
                                             "伝票番号 desc, 伝票区分 desc, 行番号 desc limit 1").arg(ledger, party));
        walk = raw->prepare(QStringLiteral("select rowid, 金額, 残高 from %1 where %2 = ? and 日付 >= ? "
                                           "order by %2, 日付, 伝票番号, 伝票区分, 行番号").arg(ledger, party));
        write = raw->prepare(QStringLiteral("update %1 set 残高 = ? where rowid = ?").arg(ledger));
    }
    ~RawSave() {
        for (sqlite3_stmt* st : {delLines, delHeader, line, header, before, walk, write}) sqlite3_finalize(st);
    }

    static void bindText(sqlite3_stmt* st, int i, const QByteArray& b) {
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    static void done(sqlite3_stmt* st) {
        sqlite3_step(st);
        sqlite3_reset(st);
    }

    // The slip `number` of `partner` at `when` with 30 lines at `price` and
    // a tax row, then its partner's later balances.
    void save(const SlipSaveSide<Slip>& s, int number, const QString& partner, const QString& when, int price) {
        const int names = int(QString::fromUtf16(s.partyColumns).count(u',')) + 1;
        const QByteArray p = partner.toUtf8(), w = when.toUtf8(), product = QStringLiteral("商品1").toUtf8();
        raw->exec("begin immediate");
        for (sqlite3_stmt* st : {delLines, delHeader}) {
            sqlite3_bind_int(st, 1, number);
            done(st);
        }
        for (int i = 0; i < 31; ++i) {
            int k = 1;
            sqlite3_bind_int(line, k++, number);
            for (int n = 0; n < names; ++n) bindText(line, k++, p);
            bindText(line, k++, w);
            sqlite3_bind_int(line, k++, i);
            sqlite3_bind_int(line, k++, i < 30 ? s.kind : 5);
            sqlite3_bind_int(line, k++, price);
            sqlite3_bind_int(line, k++, 2);
            sqlite3_bind_int(line, k++, i < 30 ? 2 * price : 6 * price);
            bindText(line, k++, product);
            bindText(line, k++, QByteArrayLiteral("外税"));
            done(line);
        }
        sqlite3_bind_int(header, 1, number);
        bindText(header, 2, w);
        bindText(header, 3, p);
        done(header);
        bindText(before, 1, p);
        bindText(before, 2, w);
        std::int64_t b = sqlite3_step(before) == SQLITE_ROW ? sqlite3_column_int64(before, 0) : 0;
        sqlite3_reset(before);
        bindText(walk, 1, p);
        bindText(walk, 2, w);
        while (sqlite3_step(walk) == SQLITE_ROW) {
            b += std::int64_t(sqlite3_column_double(walk, 1));
            if (sqlite3_column_type(walk, 2) == SQLITE_NULL || sqlite3_column_int64(walk, 2) != b) {
                sqlite3_bind_int64(write, 1, b);
                sqlite3_bind_int64(write, 2, sqlite3_column_int64(walk, 0));
                done(write);
            }
        }
        sqlite3_reset(walk);
        raw->exec("commit");
    }
};

// The busy partner's slip four days before the year's end, saved again with
// another amount at each run: its later rows (about 1,060) take new balances.
template <class Slip>
void saveLaterBalances(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    const QDate day(2024, 12, 28);
    RawSave<Slip> raw(s);
    int price = 100, rawPrice = 100;
    MeasureBeside(
        state,
        [&] {
            price = price == 100 ? 101 : 100;
            Slip v = slip(s, QStringLiteral("7000003"), day, partner(s, 0), price);
            v.時刻 = QStringLiteral("10:00:00");
            if (!s.save(v)) state.SkipWithError("save failed");
        },
        [&] {
            rawPrice = rawPrice == 100 ? 101 : 100;
            raw.save(s, 7000003, partner(s, 0), QStringLiteral("2024-12-28 10:00:00"), rawPrice);
        });
    state.counters["later_rows"] = double(DataEnv.DataDB.scalar(
        QStringLiteral("select count(*) from %1 where %2 = ? and 日付 > '2024-12-28 10:00:00'")
            .arg(text(s.ledger), QString::fromUtf16(s.partyColumns).section(u',', 0, 0).trimmed()),
        {partner(s, 0)}).toInt());
}

// The delete of a slip a year back of the busy partner (saved before each
// run, untimed), beside saving that slip again: unchanged (argument 0; the
// walk reads every later row and writes none), or with another amount each
// time (argument 1; every later balance is written, as the delete writes them).
template <class Slip>
void deleteBesideResave(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    auto make = [&](int price) {
        Slip v = slip(s, QStringLiteral("7000004"), QDate(2024, 1, 2), partner(s, 0), price);
        v.時刻 = QStringLiteral("11:00:00");
        return v;
    };
    std::vector<Sample> mine, ref;
    for (auto _ : state) {
        state.PauseTiming();
        Slip v = make(100);
        s.save(v);
        state.ResumeTiming();
        mine.push_back(TimeMs([&] { s.remove(7000004); }));
    }
    Slip first = make(100);
    s.save(first);
    const bool change = state.range(0) != 0;
    int price = 100;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (change) price = price == 100 ? 101 : 100;
        Slip v = make(price);
        v.読込済 = true;  // the stored slip saved again, not a new one under the next number
        ref.push_back(TimeMs([&] { s.save(v); }));
    }
    s.remove(7000004);
    SetBeside(state, mine, ref);
}

template <class Slip>
void load(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    Slip v = slip(s, QStringLiteral("7000002"), QDate(2024, 6, 1), partner(s, 5), 100);
    s.save(v);
    for (auto _ : state) s.load(7000002);
}

}  // namespace slip_save_bench

// Registers the side's benchmarks in their order and runs them.
template <class Slip>
int RunSlipSaveBenchmarks(int argc, char** argv, const SlipSaveSide<Slip>& s) {
    using namespace slip_save_bench;
    QCoreApplication app(argc, argv);
    auto ms = [](benchmark::internal::Benchmark* b) {
        return b->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    };
    ms(benchmark::RegisterBenchmark("BM_SaveToday", [&s](benchmark::State& st) { saveToday(st, s); }));
    ms(benchmark::RegisterBenchmark("BM_SaveTodayFloor", [&s](benchmark::State& st) { saveTodayFloor(st, s); }));
    ms(benchmark::RegisterBenchmark("BM_ResaveYearBack", [&s](benchmark::State& st) { resaveYearBack(st, s); }))
        ->Arg(0)
        ->Arg(1);
    ms(benchmark::RegisterBenchmark("BM_DeleteYearBack", [&s](benchmark::State& st) { deleteYearBack(st, s); }));
    benchmark::RegisterBenchmark("BM_SaveLaterBalances", [&s](benchmark::State& st) { saveLaterBalances(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(9);
    benchmark::RegisterBenchmark("BM_DeleteBesideResave", [&s](benchmark::State& st) { deleteBesideResave(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Arg(0)
        ->Arg(1);
    if (s.extra) ms(benchmark::RegisterBenchmark(s.extraName, s.extra));
    ms(benchmark::RegisterBenchmark("BM_Load", [&s](benchmark::State& st) { load(st, s); }));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
