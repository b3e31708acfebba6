#include "app/base/SchemaUpgrade.h"

#include <QRegularExpression>

#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "app/base/PartySide.h"
#include "platform/db/TypeWords.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <optional>

namespace {

// Slip number of every receipt and payment-out row of the ledgers.
constexpr qint64 入出金伝票番号 = 9999999;
// The print-layout table came with version 2.05.
constexpr double 印刷フォームVersion = 2.05;

std::vector<CatalogueTable> loadCatalogue(const QString& resource) {
    std::vector<CatalogueTable> out;
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QJsonArray tables = QJsonDocument::fromJson(f.readAll()).object().value(u"tables").toArray();
    for (const auto& tv : tables) {
        const QJsonObject t = tv.toObject();
        CatalogueTable table;
        table.name = t.value(u"name").toString();
        for (const auto& s : t.value(u"create").toArray()) table.create << s.toString();
        for (const auto& iv : t.value(u"indexes").toArray()) {
            const QJsonObject i = iv.toObject();
            table.indexes.push_back({i.value(u"name").toString(), i.value(u"sql").toString()});
        }
        for (const auto& cv : t.value(u"columns").toArray()) {
            const QJsonObject c = cv.toObject();
            table.columns.push_back({c.value(u"name").toString(), c.value(u"type").toString(), c.value(u"size").toInt()});
        }
        out.push_back(std::move(table));
    }
    return out;
}

const CatalogueTable* programTable(const QString& name) {
    for (const auto& t : ProgramCatalogue())
        if (t.name == name) return &t;
    return nullptr;
}

// Whether the data file lacks any table or column that the work file's
// catalogue names (column names compared without regard to case, as the
// engine does).
bool lacksCatalogued() {
    const Database data = DataEnv.DataDB;
    Recordset rs = DataEnv.WorkDB.openRecordset(
        QStringLiteral("select テーブル名, フィールド名 from テーブル更新情報 order by rowid"));
    QHash<QString, QSet<QString>> present;
    for (; !rs.eof(); rs.moveNext()) {
        const QString table = rs.value(0).toString();
        auto it = present.find(table);
        if (it == present.end()) {
            if (!data.hasTable(table)) return true;
            QSet<QString> names;
            for (const auto& c : data.columns(table)) names.insert(c.name.toLower());
            it = present.insert(table, names);
        }
        if (!it->contains(rs.value(1).toString().toLower())) return true;
    }
    return false;
}

// The catalogue pass: for each catalogued table, mark in 存在 the columns that
// the data file has and add the others. A table that the data file lacks is
// created from the program's own declaration when it has one. Returns the
// columns it added, as "table.column"; problems are collected for one report.
QSet<QString> cataloguePass(QStringList& problems) {
    QSet<QString> added;
    const Database work = DataEnv.WorkDB;
    const Database data = DataEnv.DataDB;
    work.execute(QStringLiteral("delete from 更新テーブル名"));
    work.execute(QStringLiteral("insert into 更新テーブル名 (テーブル名) select distinct テーブル名 from テーブル更新情報"));
    Recordset tables = work.openRecordset(QStringLiteral("select テーブル名 from 更新テーブル名 order by rowid"));
    for (; !tables.eof(); tables.moveNext()) {
        const QString table = tables.value(0).toString();
        work.execute(QStringLiteral("update テーブル更新情報 set 存在 = ?"), {false});

        if (!data.hasTable(table)) {
            const CatalogueTable* declared = programTable(table);
            if (!declared) {
                problems << QStringLiteral("テーブル「%1」がデータファイルにありません").arg(table);
                continue;
            }
            try {
                for (const auto& sql : declared->create) data.execute(sql);
            } catch (const DbError& e) {
                problems << QStringLiteral("テーブル「%1」を作成できません: %2").arg(table, e.message());
                continue;
            }
        }

        for (const auto& c : data.columns(table))
            work.execute(QStringLiteral("update テーブル更新情報 set 存在 = ? where rowid = "
                                        "(select rowid from テーブル更新情報 where テーブル名 = ? and フィールド名 = ? collate nocase "
                                        "order by rowid limit 1)"),
                         {true, table, c.name});

        Recordset absent = work.openRecordset(
            QStringLiteral("select フィールド名, 型, 長さ from テーブル更新情報 where テーブル名 = ? and 存在 = ? order by rowid"),
            {table, false});
        for (; !absent.eof(); absent.moveNext()) {
            const QString column = absent.value(0).toString();
            const QString word = absent.value(1).toString();
            const auto type = columnTypeOfWord(word);
            if (!type) {
                problems << QStringLiteral("テーブル「%1」の列「%2」: 型「%3」は使えません").arg(table, column, word);
                continue;
            }
            try {
                data.addColumn(table, column, declarationOf(*type, int(absent.value(2).toInt())));
                added.insert(table + u'.' + column);
            } catch (const DbError& e) {
                problems << QStringLiteral("テーブル「%1」の列「%2」を追加できません: %3").arg(table, column, e.message());
            }
        }
    }
    return added;
}

// The program's declaration of a column of a table, by name without regard to case.
const CatalogueColumn* declaredColumn(const CatalogueTable& table, const QString& name) {
    for (const auto& c : table.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The kind that the program declares for a column of the data file, when it
// declares a different one than the file has (both kinds known).
std::optional<ColumnType> changedKind(const CatalogueTable& table, const ColumnInfo& have) {
    const CatalogueColumn* declared = declaredColumn(table, have.name);
    if (!declared || have.type == ColumnType::Unknown) return std::nullopt;
    const auto want = columnTypeOfWord(declared->word);
    if (!want || *want == have.type) return std::nullopt;
    return want;
}

// The program's tables that the data file has with a column of another kind.
std::vector<const CatalogueTable*> tablesToRetype() {
    std::vector<const CatalogueTable*> out;
    const Database data = DataEnv.DataDB;
    for (const auto& t : ProgramCatalogue()) {
        if (!data.hasTable(t.name)) continue;
        for (const auto& c : data.columns(t.name))
            if (changedKind(t, c)) {
                out.push_back(&t);
                break;
            }
    }
    return out;
}

bool hasIndex(const QString& name) {
    return !DataEnv.DataDB.scalar(QStringLiteral("select 1 from main.sqlite_master where type = 'index' and name = ? collate nocase"),
                                  {name}).isNull();
}

// An index statement without its spacing and letter case, so that only a
// change of its columns or table tells.
QString indexShape(QString sql) {
    sql.remove(QRegularExpression(QStringLiteral("\\s+")));
    return sql.toLower();
}

// Whether the file's index of that name is declared otherwise than the program declares it.
bool indexDiffers(const CatalogueIndex& index) {
    const Value stored = DataEnv.DataDB.scalar(
        QStringLiteral("select sql from main.sqlite_master where type = 'index' and name = ? collate nocase"), {index.name});
    return !stored.isNull() && indexShape(stored.toString()) != indexShape(index.sql);
}

// The program's indexes that the data file lacks, or holds with other
// columns, on tables that it has.
std::vector<std::pair<const CatalogueTable*, const CatalogueIndex*>> missingIndexes() {
    std::vector<std::pair<const CatalogueTable*, const CatalogueIndex*>> out;
    for (const auto& t : ProgramCatalogue()) {
        if (!DataEnv.DataDB.hasTable(t.name)) continue;
        for (const auto& i : t.indexes)
            if (!hasIndex(i.name) || indexDiffers(i)) out.push_back({&t, &i});
    }
    return out;
}

std::vector<QString> retiredIndexesHeld() {
    std::vector<QString> out;
    for (const QString& name : RetiredIndexes())
        if (hasIndex(name)) out.push_back(name);
    return out;
}

void dropRetiredIndexes() {
    for (const QString& name : retiredIndexesHeld())
        DataEnv.DataDB.execute(QStringLiteral("drop index main.%1").arg(quoteIdent(name)));
}

// Rebuilds a table with the kinds that the program declares: SQLite cannot
// change a column's type in place. Every column, row and rowid is kept (a
// column the program does not declare keeps its own type), and the table's
// indexes are made again. A SHORT size column that becomes DOUBLE keeps 11 as
// 11 and from then on holds 10.5 as 10.5.
void rebuildTable(const CatalogueTable& declared) {
    const Database data = DataEnv.DataDB;
    const QString table = declared.name;
    QStringList indexSql;
    Recordset ix = data.openRecordset(
        QStringLiteral("select sql from main.sqlite_master where type = 'index' and tbl_name = ? collate nocase "
                       "and sql is not null order by rowid"), {table});
    for (; !ix.eof(); ix.moveNext()) indexSql << ix.value(0).toString();

    QStringList definitions, names;
    for (const auto& c : data.columns(table)) {
        QString declaration = c.declared;
        if (const auto kind = changedKind(declared, c))
            declaration = declarationOf(*kind, declaredColumn(declared, c.name)->size);
        definitions << quoteIdent(c.name) + u' ' + declaration;
        names << quoteIdent(c.name);
    }
    const QString quoted = quoteIdent(table);
    const QString rebuilt = quoteIdent(table + QStringLiteral("_型変更"));
    data.execute(QStringLiteral("create table main.%1 (%2)").arg(rebuilt, definitions.join(QStringLiteral(", "))));
    data.execute(QStringLiteral("insert into main.%1 (rowid, %2) select rowid, %2 from main.%3")
                     .arg(rebuilt, names.join(QStringLiteral(", ")), quoted));
    data.execute(QStringLiteral("drop table main.%1").arg(quoted));
    data.execute(QStringLiteral("alter table main.%1 rename to %2").arg(rebuilt, quoted));
    for (const auto& sql : indexSql) data.execute(sql);
}

// Each step below runs in a savepoint of its own, so that one that fails
// leaves nothing half done and the others still run.
void retypeTables(QStringList& problems) {
    for (const CatalogueTable* t : tablesToRetype()) {
        try {
            Transaction step(DataEnv.Ws);
            rebuildTable(*t);
            step.commit();
        } catch (const DbError& e) {
            problems << QStringLiteral("テーブル「%1」の列の型を変更できません: %2").arg(t->name, e.message());
        }
    }
}

void createMissingIndexes(QStringList& problems) {
    for (const auto& [table, index] : missingIndexes()) {
        try {
            Transaction step(DataEnv.Ws);
            // An index declared with other columns is replaced; the name stays.
            if (hasIndex(index->name))
                DataEnv.DataDB.execute(QStringLiteral("drop index main.%1").arg(quoteIdent(index->name)));
            DataEnv.DataDB.execute(index->sql);
            step.commit();
        } catch (const DbError& e) {
            if (e.message().contains(QLatin1String("UNIQUE constraint failed")))
                problems << QStringLiteral("テーブル「%1」には同じ値の行があるため、重複のない索引「%2」を作成できません")
                                .arg(table->name, index->name);
            else
                problems << QStringLiteral("テーブル「%1」の索引「%2」を作成できません: %3").arg(table->name, index->name, e.message());
        }
    }
}

// Whether the company row's Version is the program's.
bool atProgramVersion() {
    try {
        const Value v = DataEnv.DataDB.scalar(QStringLiteral("select Version from 自社情報 order by rowid limit 1"));
        return !v.isNull() && v.toString() == AppVersion;
    } catch (const DbError&) {
        return false;  // no such table or column: the upgrade looks at it
    }
}

void stampVersion() {
    const Database data = DataEnv.DataDB;
    // The column may be spelt in another case ("version"); the stamp goes into it all the same.
    if (!data.hasColumn(QStringLiteral("自社情報"), QStringLiteral("Version"))) return;
    Recordset rs = data.openRecordset(QStringLiteral("select * from 自社情報"));
    rs.editFirstOrAddNew();  // a row added here holds nothing but the version until the settings are saved
    rs.set(QStringLiteral("Version"), AppVersion);
    rs.update();
}

// The calendar date of a value, the time of day dropped; invalid when the value is not a date.
Date calendarDate(const Value& v) {
    const Date d = v.toDate();
    return d.isValid() ? Date(d.date()) : Date();
}

// One backfill serves both ledgers.
void backfill(const PartySide& side) {
    const Database data = DataEnv.DataDB;
    const QString ledger = quoteIdent(QString::fromUtf16(side.ledger));
    const QString column = QString::fromUtf16(side.paidOn);

    // Receipt and payment-out rows: the day of the row itself.
    Recordset rs = data.openRecordset(QStringLiteral("select * from %1 where 伝票番号 = ?").arg(ledger), {入出金伝票番号});
    for (; !rs.eof(); rs.moveNext()) {
        const Date d = calendarDate(rs.value(QStringLiteral("日付")));
        if (!d.isValid()) continue;
        rs.edit();
        rs.set(column, d);
        rs.update();
    }

    // Payments entered on a slip: the payment day of the slip's header, when it has one.
    const QString headerSql = QStringLiteral("select %1 from %2 where 伝票番号 = ? order by rowid")
                                  .arg(quoteIdent(QString::fromUtf16(side.headerPaidOn)), quoteIdent(QString::fromUtf16(side.ledgerHeader)));
    rs = data.openRecordset(QStringLiteral("select * from %1 where 伝票区分 = ?").arg(ledger), {side.slipPaymentKind});
    for (; !rs.eof(); rs.moveNext()) {
        const Date d = calendarDate(data.scalar(headerSql, {rs.value(QStringLiteral("伝票番号"))}));
        if (!d.isValid()) continue;
        rs.edit();
        rs.set(column, d);
        rs.update();
    }
}

}  // namespace

const std::vector<CatalogueTable>& ProgramCatalogue(SchemaFile which) {
    static const std::vector<CatalogueTable> data = loadCatalogue(QStringLiteral(":/schema/data-catalogue.json"));
    static const std::vector<CatalogueTable> work = loadCatalogue(QStringLiteral(":/schema/work-catalogue.json"));
    static const std::vector<CatalogueTable> none;
    switch (which) {
    case SchemaFile::Data: return data;
    case SchemaFile::Work: return work;
    case SchemaFile::Yubin: break;
    }
    return none;
}

void UpgradeWorkFile() {
    const Database work = DataEnv.WorkDB;
    if (!work.isOpen()) return;
    // Only what is missing is written: a current work file is not touched.
    std::vector<std::pair<const CatalogueTable*, const CatalogueColumn*>> missing;
    for (const auto& t : ProgramCatalogue(SchemaFile::Work)) {
        if (!work.hasTable(t.name)) {
            missing.push_back({&t, nullptr});
            continue;
        }
        for (const auto& c : t.columns)
            if (!work.hasColumn(t.name, c.name)) missing.push_back({&t, &c});
    }
    if (missing.empty()) return;

    Transaction tr(DataEnv.Ws);
    for (const auto& [table, column] : missing) {
        try {
            if (!column) {
                for (const auto& sql : table->create) work.execute(sql);
            } else {
                const auto type = columnTypeOfWord(column->word);
                work.addColumn(table->name, column->name, declarationOf(type.value_or(ColumnType::Unknown), column->size));
            }
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("作業ファイル「%1」のテーブル「%2」を更新できません: %3")
                              .arg(QDir::toNativeSeparators(DataEnv.WorkFilePath), table->name, e.message()));
        }
    }
    tr.commit();
}

bool Refreshテーブル更新情報() {
    const Database work = DataEnv.WorkDB;
    if (!work.isOpen()) return false;

    struct Row { QString table, column, word; qint64 size; bool operator==(const Row&) const = default; };
    std::vector<Row> wanted, have;
    for (const auto& t : ProgramCatalogue())
        for (const auto& c : t.columns) wanted.push_back({t.name, c.name, c.word, c.size});
    Recordset rs = work.openRecordset(QStringLiteral("select テーブル名, フィールド名, 型, 長さ from テーブル更新情報 order by rowid"));
    for (; !rs.eof(); rs.moveNext())
        have.push_back({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toInt()});
    if (have == wanted) return false;

    Transaction t(DataEnv.Ws);
    work.execute(QStringLiteral("delete from テーブル更新情報"));
    for (const auto& r : wanted)
        work.execute(QStringLiteral("insert into テーブル更新情報 (テーブル名, フィールド名, 型, 長さ, 存在) values (?, ?, ?, ?, ?)"),
                     {r.table, r.column, r.word, r.size, false});
    t.commit();
    return true;
}

// Indexes that earlier builds made and this one no longer keeps: another
// index of the table serves every statement each served, while every row
// written to the ledger had to update it too. The two customer indexes are
// leading parts of 顧客元帳_顧客; the supplier slip index shares its leading
// 伝票番号 with 仕入元帳_出金, and a statement that gives a slip number reads
// one slip's few rows, or the payments out of one day by their 日付.
QStringList RetiredIndexes() {
    return {QStringLiteral("顧客元帳_顧客名"), QStringLiteral("顧客元帳_顧客名日付"), QStringLiteral("仕入元帳_伝票")};
}

qint32 StampOf(const StampInputs& in) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each input ends with a zero byte, so that no two lists of them run together alike.
    auto add = [&hash](const QByteArray& part) {
        hash.addData(part);
        hash.addData(QByteArrayView("\0", 1));
    };
    add(in.version.toUtf8());
    add(in.declaration);
    for (const QString& name : in.retiredIndexes) add(name.toUtf8());
    add(QByteArray::number(in.schemaVersion));
    const QByteArray digest = hash.result();
    qint32 v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | quint8(digest[i]);
    v &= 0x7fffffff;
    return v == 0 ? 1 : v;
}

StampInputs ProgramStampInputs(qint64 schemaVersion) {
    // The build's digests of both catalogues and of both files' statements
    // (the stationery rows that Fill専用伝票 writes; the data file's indexes):
    // a build that changes any of them has another stamp. The indexes
    // dropped likewise, so that stamped files get the change.
    static const QByteArray declaration = [] {
        QFile f(QStringLiteral(":/schema/declaration-digest.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return {AppVersion, declaration, RetiredIndexes(), schemaVersion};
}

qint32 CatalogueStamp(qint64 schemaVersion) { return StampOf(ProgramStampInputs(schemaVersion)); }

namespace {

qint64 schemaVersionOf(const Database& db) {
    return db.scalar(QStringLiteral("pragma %1.schema_version").arg(quoteIdent(db.schema()))).toInt();
}

}  // namespace

bool CarriesCatalogueStamp(const Database& db) {
    if (!db.isOpen()) return false;
    try {
        const qint64 stamp = db.scalar(QStringLiteral("pragma %1.user_version").arg(quoteIdent(db.schema()))).toInt();
        return stamp == CatalogueStamp(schemaVersionOf(db));
    } catch (const DbError&) {
        return false;
    }
}

void StampCatalogue(const Database& db) {
    // A pragma takes no bound parameter; the value is the program's own number.
    db.execute(QStringLiteral("pragma %1.user_version = %2").arg(quoteIdent(db.schema())).arg(CatalogueStamp(schemaVersionOf(db))));
}

void BringWorkFileUpToDate() {
    const Database work = DataEnv.WorkDB;
    if (!work.isOpen() || CarriesCatalogueStamp(work)) return;
    // Each step runs even when an earlier one failed; the first failure is told.
    std::optional<DbError> failed;
    // The catalogue rows are refreshed before the stamp is written: a build
    // with another catalogue has another stamp, so a work file that carries
    // this one holds this program's catalogue.
    for (void (*step)() : {&UpgradeWorkFile, &Fill専用伝票, +[] { Refreshテーブル更新情報(); }}) {
        try {
            step();
        } catch (const DbError& e) {
            if (!failed) failed = e;
        }
    }
    if (failed) throw *failed;
    StampCatalogue(work);
}

double VersionNumber(const QString& version) {
    bool ok = false;
    const double v = QLocale::c().toDouble(version.trimmed(), &ok);
    return ok ? v : -1.0;
}

void Create印刷フォームテーブル() {
    const Database data = DataEnv.DataDB;
    if (data.hasTable(QStringLiteral("印刷フォーム"))) return;
    // Only the key column: the catalogue pass adds the others. The engine sees
    // the new table at once, so the data file need not be reopened.
    data.execute(QStringLiteral("create table 印刷フォーム (型番 %1)").arg(declarationOf(ColumnType::Text, 10)));
}

void Change入金日付_顧客元帳() { backfill(kSales); }
void Change出金日付_仕入元帳() { backfill(kPurchase); }

void CreateNewTable() {
    // An unopened data file has been reported by the start-up already.
    if (!DataEnv.DataDB.isOpen()) return;
    // Brought up to date by this very program, and neither its schema nor its
    // version changed since: nothing to look at.
    if (CarriesCatalogueStamp(DataEnv.DataDB) && atProgramVersion()) return;

    // A file without the company table is not a data file of this system (a
    // dictionary or another program's file named by mistake): tables are
    // created only in a file recognised as ours.
    if (!DataEnv.DataDB.hasTable(QStringLiteral("自社情報"))) {
        MsgBoxDesc box;
        box.title = QStringLiteral("データファイルの確認");
        box.text = QStringLiteral("ファイル「%1」には「自社情報」テーブルがありません。\n"
                                  "このシステムのデータファイルではないため、構成を更新しません。")
                       .arg(QDir::toNativeSeparators(DataEnv.DataFilePath));
        box.icon = MsgBoxDesc::Icon::Exclamation;
        PresentMsg(box);
        return;
    }

    // The stamp: no column named exactly "Version", no row, Null, or a text.
    enum class Stamp { NoColumn, NoRow, Null, Text } state = Stamp::NoColumn;
    QString version;
    for (const auto& c : DataEnv.DataDB.columns(QStringLiteral("自社情報"))) {
        if (c.name != u"Version") continue;
        Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報"));
        if (rs.eof()) {
            state = Stamp::NoRow;
        } else {
            const Value v = rs.value(QStringLiteral("Version"));
            state = v.isNull() ? Stamp::Null : Stamp::Text;
            version = v.toString();
        }
        break;
    }

    const double program = VersionNumber(AppVersion);
    if (state == Stamp::Text && VersionNumber(version) > program) {
        // Stamping it back would tell a newer program that its own changes were never made.
        MsgBoxDesc box;
        box.title = QStringLiteral("データファイルの確認");
        box.text = QStringLiteral("データファイル「%1」は、新しいバージョン（Ver %2）のプログラムで書き込まれています。\n"
                                  "このプログラム（Ver %3）は、データファイルの構成を変更しません。")
                       .arg(QDir::toNativeSeparators(DataEnv.DataFilePath), version, AppVersion);
        box.icon = MsgBoxDesc::Icon::Exclamation;
        PresentMsg(box);
        return;
    }
    const bool older = state == Stamp::Text && VersionNumber(version) < program;
    // The pass also runs on a file at the program's version when it lacks
    // something that the catalogue names: a column declared by a later build of
    // the same version reaches it that way.
    const bool workOpen = DataEnv.WorkDB.isOpen();
    const bool pass = workOpen && (state == Stamp::NoColumn || state == Stamp::NoRow || older || lacksCatalogued());
    const bool stamp = state != Stamp::Text || older || pass;
    // What the program declares beyond columns reaches every file, whatever
    // its stamp: the kinds of columns and the indexes, made or dropped.
    const bool declared = !tablesToRetype().empty() || !missingIndexes().empty() || !retiredIndexesHeld().empty();
    // Only a file checked against the work file's catalogue is known to be complete.
    if (!pass && !stamp && !declared) {
        if (workOpen) StampCatalogue(DataEnv.DataDB);  // the catalogue's flags in the work file stay untouched
        return;
    }

    QStringList problems;
    QSet<QString> added;
    {
        // Columns, their backfill and the stamp commit together: an upgrade
        // cut short leaves the old stamp, and the next start does it again.
        Transaction t(DataEnv.Ws);
        if (older && VersionNumber(version) < 印刷フォームVersion) Create印刷フォームテーブル();
        if (pass) added = cataloguePass(problems);
        retypeTables(problems);
        createMissingIndexes(problems);
        dropRetiredIndexes();
        if (stamp) stampVersion();
        if (added.contains(QStringLiteral("顧客元帳.入金日付"))) Change入金日付_顧客元帳();
        if (added.contains(QStringLiteral("仕入元帳.出金日付"))) Change出金日付_仕入元帳();
        // A file with something left out is checked again at the next start.
        if (workOpen && problems.isEmpty()) StampCatalogue(DataEnv.DataDB);
        t.commit();
    }

    if (!problems.isEmpty()) {
        MsgBoxDesc box;
        box.title = QStringLiteral("データファイルの更新");
        box.text = QStringLiteral("データファイルの構成を更新しましたが、次の項目は追加できませんでした。\n\n") + problems.join(u'\n');
        box.icon = MsgBoxDesc::Icon::Exclamation;
        PresentMsg(box);
    }
}

void Fill専用伝票() {
    const Database work = DataEnv.WorkDB;
    if (!work.isOpen() || !work.hasTable(QStringLiteral("専用伝票"))) return;
    if (work.scalar(QStringLiteral("select count(*) from 専用伝票")).toInt() > 0) return;
    Transaction tr(DataEnv.Ws);
    for (const QString& statement : SchemaSql(SchemaFile::Work).split(QStringLiteral(";\n")))
        if (statement.trimmed().startsWith(QStringLiteral("INSERT INTO 専用伝票 "))) work.execute(statement.trimmed());
    tr.commit();
}
