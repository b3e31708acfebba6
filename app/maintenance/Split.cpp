#include "app/maintenance/Split.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/PartySide.h"
#include "app/maintenance/DataFiles.h"
#include "platform/os/Services.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The six slip tables the split trims, in the order of their deletions;
// a ledger's rows carry a time of day, so its day ends at 23:59:59.
struct SplitTable {
    const char16_t* table;
    bool timed;
};
constexpr SplitTable kSplitTables[] = {
    {u"顧客元帳ヘッダ", false}, {u"顧客元帳", true}, {u"仕入元帳ヘッダ", false},
    {u"仕入元帳", true},         {u"見積書ヘッダ", false}, {u"見積書", false},
};

// One side's ledger as the balance collection reads it.
struct SplitSide {
    const char16_t* ledger;
    const char16_t* name;    // the column that names the balance's owner
    const char16_t* master;
    const char16_t* item;    // 商品名 of the opening row
};
constexpr SplitSide kCustomers{u"顧客元帳", u"請求先名", u"顧客マスタ", u"分割売上期首"};
constexpr SplitSide kSuppliers{u"仕入元帳", u"仕入先名", u"仕入先マスタ", u"分割仕入期首"};

void deleteDated(const Database& db, QDate d, const QString& op) {
    for (const SplitTable& t : kSplitTables) {
        const Date bound = t.timed ? Date(d, QTime(23, 59, 59)) : Date(d);
        db.execute(u"delete from %1 where 日付 %2 ?"_s.arg(quoteIdent(QString::fromUtf16(t.table)), op), {Value(bound)});
    }
}

using Balance = std::pair<QString, Value>;

// The owners of one side with a balance to carry, in the order of their
// master's ふりがな, those without a master last.
std::vector<Balance> carried(const SplitSide& s) {
    const Database& db = DataEnv.DataDB;
    const QString ledger = QString::fromUtf16(s.ledger), col = QString::fromUtf16(s.name);
    // The column compares without regard to case, so case variants are one
    // owner, as the walk takes them.
    const QString names = u"select l.n from (select distinct %1 as n from %2 where %1 is not null and %1 <> '') l "
                          u"left join %3 m on m.名称 = l.n collate nocase order by m.名称 is null, m.ふりがな, l.n"_s
                              .arg(col, ledger, QString::fromUtf16(s.master));
    const QString last = u"select 残高 from %2 where %1 = ? order by %3 limit 1"_s.arg(col, ledger, QString::fromUtf16(元帳順::直前));
    std::vector<Balance> out;
    for (Cursor c = db.openCursor(names); !c.eof(); c.moveNext()) {
        const QString name = c.value(0).toString();
        const Value balance = db.scalar(last, {Value(name)});
        if (!balance.isNull() && balance.toInt() != 0) out.emplace_back(name, balance);
    }
    return out;
}

QString undoPath() { return DataEnv.DataFolder + QString::fromUtf16(k分割UndoName); }

// DataDB closed, WorkDB open: the split's data files are handled whole.
void closeDataFile() {
    const OpenResult r = OpenDatabases(QString(), DataEnv.WorkFilePath);
    if (!r.workError.isEmpty()) throw DbError(r.workError);
}

void openDataFile(const QString& path) {
    if (const QString why = OpenDataFileAs(path); !why.isEmpty()) throw DbError(why);
}

void compact(const QString& path) {
    QString why;
    if (!ExecDataFile最適化(path, &why)) throw DbError(QStringLiteral("%1を最適化できません: %2").arg(FileLabel(path), why));
}

}  // namespace

QString 分割ファイルPath(const QString& name) { return DataEnv.DataFolder + name + u".mdb"_s; }

std::optional<SplitRefusal> Check分割(const Value& date, const QString& name) {
    if (date.isNull() || !date.toDate().isValid()) return SplitRefusal{u"分割日付を指定してください。"_s, SplitField::Date};
    // A plain file name of the data folder, naming none of the program's
    // own files.
    bool plain = !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u".."_s);
    for (const QChar c : name) plain = plain && c.category() != QChar::Other_Control;
    const QString archive = 分割ファイルPath(name);
    if (plain)
        for (const QString& own : {DataEnv.DataFilePath, DataEnv.WorkFilePath, DataEnv.YubinFilePath, undoPath(),
                                   DataEnv.DataFolder + QString::fromUtf16(kCompactBackName),
                                   DataEnv.DataFolder + QString::fromUtf16(kCompactTempName)})
            plain = plain && !SameFile(archive, own);
    if (!plain) return SplitRefusal{u"分割ファイル名を指定してください。"_s, SplitField::Name};
    // Four times the file: the undo copy, the archive, and their compactions.
    const qint64 size = std::max<qint64>(GetFileLength(DataEnv.DataFilePath), 0);
    if (GetDiskFree(DataEnv.DataFolder) < 4 * size)
        return SplitRefusal{u"ディスクの空き容量が不足のため作業を進めることができません。"_s, SplitField::None};
    return std::nullopt;
}

void Exec日付削除After(const Database& db, QDate d) { deleteDated(db, d, u">"_s); }
void Exec日付前削除(const Database& db, QDate d) { deleteDated(db, d, u"<="_s); }

void Get残高for期首() {
    const Database& work = DataEnv.WorkDB;
    work.execute(u"delete from w分割期首"_s);
    const std::vector<Balance> customers = carried(kCustomers), suppliers = carried(kSuppliers);
    // A row may carry a customer and a supplier that have nothing to do
    // with each other.
    for (size_t i = 0; i < std::max(customers.size(), suppliers.size()); ++i) {
        const Balance c = i < customers.size() ? customers[i] : Balance{};
        const Balance s = i < suppliers.size() ? suppliers[i] : Balance{};
        work.execute(u"insert into w分割期首 (請求先名, 残高, 仕入先名, 仕入残高) values (?, ?, ?, ?)"_s,
                     {c.first.isNull() ? Value() : Value(c.first), c.second,
                      s.first.isNull() ? Value() : Value(s.first), s.second});
    }
}

void Create期首(const QString& date) {
    const Value day(Date(Date::parse(date).date()));
    struct Row {
        Value customer, balance, supplier, supplierBalance;
    };
    std::vector<Row> rows;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 請求先名, 残高, 仕入先名, 仕入残高 from w分割期首 order by rowid"_s);
         !c.eof(); c.moveNext())
        rows.push_back({c.value(0), c.value(1), c.value(2), c.value(3)});
    for (const Row& r : rows)
        if (!r.customer.isNull())
            DataEnv.DataDB.execute(u"insert into 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 顧客名, 請求先名, 商品名, 金額, 残高) "
                                   u"values (?, 0, 0, 0, ?, ?, ?, ?, ?)"_s,
                                   {day, r.customer, r.customer, QString::fromUtf16(kCustomers.item), r.balance, r.balance});
    for (const Row& r : rows)
        if (!r.supplier.isNull())
            DataEnv.DataDB.execute(u"insert into 仕入元帳 (日付, 伝票番号, 伝票区分, 行番号, 仕入先名, 商品名, 金額, 残高) "
                                   u"values (?, 0, 0, 0, ?, ?, ?, ?)"_s,
                                   {day, r.supplier, QString::fromUtf16(kSuppliers.item), r.supplierBalance,
                                    r.supplierBalance});
}

bool Exec分割実行(QDate date, const QString& archive, const std::function<void(int)>& meter) {
    const QString data = DataEnv.DataFilePath;
    auto step = [&](int percent) {
        if (meter) meter(percent);
    };
    bool dataChanged = false;
    try {
        closeDataFile();
        step(10);
        backupDatabase(data, undoPath());
        step(20);
        backupDatabase(data, archive);
        openDataFile(archive);
        {
            Transaction t(DataEnv.Ws);
            Exec日付削除After(DataEnv.DataDB, date);
            t.commit();
        }
        step(30);
        {
            Transaction t(DataEnv.Ws);
            Get残高for期首();
            t.commit();
        }
        closeDataFile();
        step(40);
        compact(archive);
        step(60);
        // The data file in use, as it was opened at the start: no check
        // or upgrade again.
        if (const QString why = ReopenDataFile(); !why.isEmpty()) throw DbError(why);
        {
            // The old rows go and the opening rows come in one transaction:
            // the data file is either as before or wholly split.
            Transaction t(DataEnv.Ws);
            Exec日付前削除(DataEnv.DataDB, date);
            Create期首(date.toString(u"yyyy/MM/dd"_s));
            t.commit();
            dataChanged = true;
        }
        step(70);
        step(90);
        closeDataFile();
        compact(data);
        if (const QString why = ReopenDataFile(); !why.isEmpty()) throw DbError(why);
        QFile::remove(DataEnv.DataFolder + QString::fromUtf16(kCompactBackName));
        step(100);
        return true;
    } catch (const DbError& e) {
        QString advice;
        // A file that will not close is said in the report; the undo and the
        // reopening below go on all the same.
        QString closeFailure;
        try {
            closeDataFile();
        } catch (const DbError& closeError) {
            closeFailure = closeError.message();
        }
        QFile::remove(archive);
        if (dataChanged) {
            if (const QString why = ReplaceDataFile(undoPath()); why.isEmpty())
                advice = u"データファイルは分割前の状態に戻しました。"_s;
            else
                advice = u"データファイルを分割前の状態に戻せませんでした。\n"_s + why;
        } else {
            advice = u"データファイルは分割前のままです。"_s;
        }
        if (!DataEnv.DataDB.isOpen() || OpenDataFilePath() != data)
            if (const QString why = ReopenDataFile(); !why.isEmpty()) advice += u'\n' + why;
        if (!closeFailure.isEmpty()) advice += u'\n' + closeFailure;
        ReportDbFailure(e, u"データの分割"_s, advice);
        return false;
    }
}

std::optional<QDateTime> 分割UndoTime() {
    const QFileInfo fi(undoPath());
    if (!fi.isFile()) return std::nullopt;
    return fi.lastModified().toLocalTime();
}

QString 分割戻すText(const QDateTime& when) {
    const QDate d = when.date();
    return u"元に戻せるファイルは %1/%2/%3  %4 のものです"_s.arg(d.year()).arg(d.month()).arg(d.day()).arg(when.toString(u"HH:mm"_s));
}

QString Exec分割戻す() {
    QString why = ReplaceDataFile(undoPath());
    if (OpenDataFilePath() != DataEnv.DataFilePath)
        if (const QString reopen = ReopenDataFile(); !reopen.isEmpty()) why += (why.isEmpty() ? u""_s : u"\n"_s) + reopen;
    return why;
}
