#pragma once
// The workspace: one SQLite connection whose `main` database is the data file
// and to which the work file is attached as `work`, so that one transaction
// spans both files and stays atomic across them (rollback journal).
//
// Column types are declared with Jet's type words; a record set reads each
// column back into the matching Value kind:
//   TEXT(n), LONGTEXT (memo) -> Text      SHORT, LONG -> Int
//   DOUBLE -> Double   CURRENCY -> Money (stored REAL, rounded to 4 decimals)
//   DATETIME -> Date (stored "yyyy-MM-dd HH:mm:ss")   BIT -> Bool (stored 1/0)
// Outside text never becomes SQL text: pass it as a bound parameter.
//
// Statements are prepared once per SQL text and kept, reset, for the life of
// the connection; reopening the workspace starts afresh, and a statement that
// SQLite prepares again after a schema change has its columns read again.

#include "platform/db/Value.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;

// A database failure. One raised by SQLite keeps its result code (extended),
// SQLite's own reason, the file it concerns and the statement; the statement
// is for the developer only and never part of a text shown to the user. One
// raised by this layer itself carries its reason in the user's language.
class DbError : public std::runtime_error {
public:
    // Code of a handle whose file is not open (not an SQLite code).
    static constexpr int NotOpen = -1;

    explicit DbError(const QString& message) : DbError(0, message, QString()) {}
    DbError(int code, const QString& reason, const QString& file, const QString& sql = QString());

    int code() const { return code_; }            // 0: a failure of this layer
    const QString& reason() const { return reason_; }
    const QString& file() const { return file_; }  // empty when no file is concerned
    const QString& sql() const { return sql_; }
    // One sentence on what went wrong with the file, the file named by
    // `fileLabel` ("データファイル「…」"): "…に書き込めません（読み取り専用です）".
    // A failure of this layer without a file: its reason alone.
    QString sentence(const QString& fileLabel) const;
    // The sentence with the file named "ファイル「…」" and, for SQLite's
    // failures, its reason after a colon.
    const QString& message() const { return message_; }

private:
    int code_ = 0;
    QString reason_, file_, sql_, message_;
};

using Params = std::vector<Value>;

enum class ColumnType { Text, Memo, Short, Long, Double, Currency, DateTime, Bit, Unknown };
// The Jet type word of a declared column type ("TEXT(10)" -> Text).
ColumnType columnTypeOf(const QString& declared);
// The declaration for a column of the given kind ("TEXT(50)", "LONGTEXT", ...).
QString declarationOf(ColumnType type, int length = 255);

// Escapes a user's word for `LIKE ? ESCAPE '\'` so that %, _ and \ match literally.
QString likeEscape(const QString& word);
// A word with Jet's wildcards for `LIKE ? ESCAPE '\'`: * any text, ? one
// character; %, _ and \ match themselves (as # and [ already do).
QString jetLikePattern(const QString& word);
// Quotes an identifier for SQL text ("a""b"); used for table and column names
// that come from our own catalogue, never for values.
QString quoteIdent(const QString& name);

class Connection;
class Recordset;
class Cursor;
class Statement;
struct StatementLease;

struct ColumnInfo {
    QString name;
    QString declared;  // as declared: "TEXT(10)", "CURRENCY", ...
    ColumnType type = ColumnType::Unknown;
};
// The characters a text column holds: n of TEXT(n), 255 for TEXT without a
// width; 0 for any other kind.
int TextWidth(const ColumnInfo& column);

// The columns a statement gives, read once when it is prepared (and again
// when SQLite prepares it afresh after a schema change). A set is updatable
// when every column comes from one table; the rowid then leads the row.
struct StatementShape {
    std::vector<ColumnInfo> cols;
    std::vector<QString> origin;  // table column behind each field
    QString table;                // empty: not updatable
    QString schema;
    int offset = 0;               // 1 when column 0 is the rowid
    int indexOf(const QString& name) const;
};

// How often the workspace's connection prepared and ran statements. A
// statement is prepared once per SQL text and kept while the workspace is
// open; tests read these figures to see it reused.
struct StatementStats {
    std::int64_t prepared = 0;  // statements compiled by SQLite
    std::int64_t run = 0;       // statements run: execute, scalar, record sets, cursors
    int cached = 0;             // statements held ready now
};

// Test seam, process-wide: every statement the workspaces run (execute,
// reads, begin, commit, rollback) is numbered from 1. A test sets failAt to
// make that statement fail with DbError before it runs (SQLite's I/O error),
// or exitAfter to end the process at once, without any clean-up, right after
// that statement ran, as a power cut would. 0 leaves both off. `seen`,
// when set, is given the SQL text of each statement before it runs.
struct StatementSeam {
    std::int64_t count = 0;
    std::int64_t failAt = 0;
    std::int64_t exitAfter = 0;
    std::function<void(const QString& sql)> seen;
};
StatementSeam& TestStatementSeam();

// The shape of a statement that has given nothing yet.
const std::shared_ptr<const StatementShape>& emptyStatementShape();

// A kept statement lent to one run; giving it back resets it, so that no
// statement stays busy (and holds a read lock) once its run is over.
struct LeaseRelease { void operator()(StatementLease* l) const; };
using LeaseHandle = std::unique_ptr<StatementLease, LeaseRelease>;

// A handle on one of the workspace's files. Copyable; a handle whose file is
// not open throws DbError naming the file on every use.
class Database {
    friend class Recordset;
    friend class Cursor;
public:
    Database() = default;
    bool isOpen() const;
    // Which opening of the workspace the handle belongs to: every open or
    // reopen gives a new number, so that what was read through an older one
    // is known as such; 0 for a handle never opened.
    std::uint64_t openSerial() const;
    QString schema() const { return schema_; }   // "main" or "work"
    QString filePath() const { return path_; }

    // Runs one statement; returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {}) const;
    Recordset openRecordset(const QString& sql, const Params& params = {}) const;
    // A forward-only walk over the rows, read as it reaches them.
    Cursor openCursor(const QString& sql, const Params& params = {}) const;
    // First column of the first row, Null when there is no row.
    Value scalar(const QString& sql, const Params& params = {}) const;
    // One statement held ready for many runs (see Statement).
    Statement prepare(const QString& sql) const;
    // Figures of the connection both handles share.
    StatementStats statementStats() const;

    // Table definitions of this file.
    QStringList tableNames() const;
    bool hasTable(const QString& table) const;
    std::vector<ColumnInfo> columns(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    void addColumn(const QString& table, const QString& column, const QString& declaration) const;

private:
    friend class Workspace;
    std::shared_ptr<Connection> conn_;
    QString schema_;
    QString path_;
    QString openError_;
};

// Result of Workspace::open: each file is opened on its own; an error names
// the file and the reason, and leaves that handle unopened.
struct OpenResult {
    QString dataError;
    QString workError;
    bool ok() const { return dataError.isEmpty() && workError.isEmpty(); }
};

class Workspace {
public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Opens (or reopens) the connection on these files; an existing file is
    // never created or overwritten, and a file that is not a database is
    // reported as such. Either path may be empty to leave that handle closed.
    // A read-only workspace refuses every write to both files.
    OpenResult open(const QString& dataPath, const QString& workPath, bool readOnly = false);
    void close();
    Database data() const { return data_; }
    Database work() const { return work_; }

    // Nested transactions over both files (savepoints below the outermost).
    // The outermost one takes the files' locks as it reads and writes, or,
    // with `write`, the data file's write lock at once: what it reads there
    // then cannot change under it before it commits, since every other
    // writer waits (busy time-out) or fails. The work file, which no other
    // program writes, is locked as it is written. A nested one joins its outer.
    enum class Lock { Deferred, Write };
    void beginTrans(Lock lock = Lock::Deferred);
    void commitTrans();
    void rollback();
    int transactionDepth() const;

    // A commit over both files first writes a super-journal beside the data
    // file ("<data file>-mj…") listing the two journals, then records its
    // name in each; SQLite removes it only when it rolls back a journal that
    // names it, so a process ended in between leaves it behind. Removes each
    // super-journal of the data file that none of the journals it lists
    // names, while holding the write lock of every open file (no commit of
    // another program is then under way), and only outside a transaction.
    // One that cannot be read is kept; nothing is done while another
    // program writes. Returns how many were removed.
    int removeStaleSuperJournals();

private:
    std::shared_ptr<Connection> conn_;
    Database data_, work_;
};

// Rolls back unless committed: the save routines hold one of these.
class Transaction {
public:
    explicit Transaction(Workspace& ws, Workspace::Lock lock = Workspace::Lock::Deferred) : ws_(ws) { ws_.beginTrans(lock); }
    ~Transaction() { if (!done_) try { ws_.rollback(); } catch (...) {} }
    void commit() { ws_.commitTrans(); done_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Workspace& ws_;
    bool done_ = false;
};

// While it lives, commits that write only the file of `db` do not wait for
// the disk (synchronous OFF for that file; FULL again at its end). For work
// tables that serve the running program alone, such as the scratch lines of
// a screen and the backup that the recovery window of this run reads: a
// crash of the program loses nothing of them, but a power cut meanwhile may
// lose or damage what the file was being given, so nothing else may be
// written under it. Inside a transaction the setting cannot change, and the
// scope then leaves it as it is.
class UnsyncedWrites {
public:
    UnsyncedWrites(Workspace& ws, const Database& db);
    ~UnsyncedWrites();
    UnsyncedWrites(const UnsyncedWrites&) = delete;
    UnsyncedWrites& operator=(const UnsyncedWrites&) = delete;

private:
    Database db_;
    bool on_ = false;
};

// A database file held under an exclusive lock from construction to
// destruction, so that it is never compacted from under another connection
// (another program on a shared folder). The file is compacted into a copy and
// the copy is put back into the same file in one transaction: the file keeps
// its identity, its permission bits, owner and group, and other programs that
// have it open read the new content at their next transaction.
class ExclusiveFile {
public:
    // Takes the lock without waiting. busy() tells when another connection
    // reads or writes the file; any other failure throws DbError naming it.
    explicit ExclusiveFile(const QString& path);
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;
    bool busy() const { return busy_; }

    // Writes a compacted copy of the file into `to`, which must not exist; it
    // is made with the file's permission bits (and owner and group where the
    // process may), so the copy is never readable by more people.
    void compactInto(const QString& to);
    // Whether `copy` is a sound database holding the same tables with as many
    // rows: an empty text, or what differs.
    QString differencesFrom(const QString& copy);
    // Replaces the file's content by that of `copy` in one transaction; a
    // failure (full disk, read-only folder) leaves the file as it was.
    void replaceWith(const QString& copy);

private:
    QString path_;
    sqlite3* db_ = nullptr;
    bool busy_ = false;
};

// Gives `to` the permission bits of `from` and, where the process may, its
// owner and group. Returns false when the bits could not be set.
bool copyFileAccess(const QString& from, const QString& to);
// Copies the database file at `from` into `to` as one consistent snapshot,
// while other connections (this program's own among them) keep it open: an
// online backup under a read lock held from the first page to the last, so a
// writer waits rather than leaving a copy of two moments. The copy is written
// beside `to` under a temporary name with the access of `from`, synced, and
// renamed over `to`, which so holds its old content or the whole copy.
// `progress` (when given) hears the percentage copied, 0 to 100. Throws
// DbError naming the file; no temporary remains.
void backupDatabase(const QString& from, const QString& to, const std::function<void(int percent)>& progress = {});
// A statement with bound values run after the schema text, in its transaction.
struct SeedStatement {
    QString sql;
    Params params;
};
// Makes a new database file from SQL text and the seed statements: written
// under a temporary name and renamed into place only when complete, so the
// file never exists without its seed rows. Throws DbError naming the file.
void createDatabaseFile(const QString& path, const QString& sql, const std::vector<SeedStatement>& seeds = {});
// Checks a file is a readable SQLite database, opened read-only, holding the
// table requiredTable when one is named; returns an empty text when it is,
// else the reason.
QString checkDatabaseFile(const QString& path, const QString& requiredTable = QString());

// A forward-only, read-only walk over the rows of one statement, in the
// manner of a DAO forward-only record set: each row is read from SQLite as the
// walk reaches it and nothing is kept, so a walk over a million ledger rows
// holds one row at a time. Writes during a walk go through
// Database::execute. The statement is busy until the walk passes its last
// row or the cursor is dropped; a statement that fails raises DbError.
class Cursor {
public:
    Cursor() = default;
    Cursor(Cursor&&) noexcept = default;
    Cursor& operator=(Cursor&& o) noexcept;
    ~Cursor();
    bool eof() const { return !lease_; }
    void moveNext();
    int fieldCount() const { return int(shape_->cols.size()); }
    QString fieldName(int i) const { return shape_->cols.at(size_t(i)).name; }
    bool hasField(const QString& name) const { return shape_->indexOf(name) >= 0; }
    // Values of the current row; DbError at the end.
    Value value(int index) const;
    Value value(const QString& field) const;
    Value operator[](const QString& field) const { return value(field); }
    Value operator[](int index) const { return value(index); }
    // Whether the field of the current row is Null, without reading it.
    bool isNull(int index) const;

private:
    friend class Database;
    friend class Recordset;
    friend class Statement;
    std::int64_t rowid() const;
    void step();
    std::shared_ptr<Connection> conn_;  // declared before the lease: outlives it
    std::shared_ptr<const StatementShape> shape_ = emptyStatementShape();
    LeaseHandle lease_;                 // empty once the walk has ended
    QString sql_, file_;                // for the error of a failed step
};

// What the row functions of one statement remember from row to row, so that
// a statement copying rows inside SQLite (insert … select) can show a value
// only where it changes, as a list shows a day or a slip number on the first
// of its rows. The SQL functions, defined on every connection of the
// workspace, take it as their first argument, bound with
// Statement::bind(index, RowMemory&):
//   shown_day(m, date, label)  the day of `date` in its storage form
//       ("yyyy-MM-dd 00:00:00", the date read as a DATETIME field reads it;
//       Null when it is no date) where `date` or `label` differs from the
//       previous call's, else Null;
//   shown_once(m, skip, value)  `value` where it differs from the value of
//       the previous call that did not skip, else Null; a true `skip` gives
//       Null and is not remembered;
//   row_count(m)  1 at its first call, then 2, 3, ….
// Values compare as stored: Nulls are alike, a whole number and a float are
// alike when equal, a text is alike only to the same bytes.
// The functions see the rows in the order the select hands them over: read
// the rows from a subquery that orders them and that SQLite runs on its own
// (one with an OFFSET is never merged into the outer select), not through an
// outer ORDER BY, which SQLite applies after the functions ran. One memory
// serves one run of one statement.
class RowMemory {
public:
    RowMemory();
    ~RowMemory();
    RowMemory(const RowMemory&) = delete;
    RowMemory& operator=(const RowMemory&) = delete;
    struct State;  // the functions' own

private:
    friend struct RowMemoryAccess;
    std::unique_ptr<State> state_;
};

// One statement run many times with fresh values, or once with a value
// execute() cannot bind (a RowMemory): it is prepared (or taken from the
// kept ones) once and held while the object lives, so that a run costs the
// binding and the stepping alone, with no look-up of the statement and no
// vector of values per run. Parameters are numbered from 0 (the first "?",
// or ?1); a value stays bound until it is bound again.
// Every run counts as a statement run (StatementStats, StatementSeam); a
// failed run raises DbError and leaves the statement ready for the next.
class Statement {
public:
    Statement() = default;
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) = delete;
    ~Statement();
    int parameterCount() const;
    void bind(int index, const Value& v);
    // Binds the memory of the row functions; it must outlive the runs.
    void bind(int index, RowMemory& memory);
    // Runs the statement once; returns the number of rows changed.
    int run();

private:
    friend class Database;
    void check(int rc) const;
    std::shared_ptr<Connection> conn_;  // declared before the lease: outlives it
    LeaseHandle lease_;
    QString sql_, file_;
    int parameters_ = 0;  // "?" in the statement
};

// A record set in the manner of a DAO dynaset: rows are read when it is
// opened; edit / addNew / update / remove write through to the table when the
// set reads a single table, identified by rowid.
class Recordset {
public:
    Recordset() = default;
    bool eof() const { return pos_ >= int(rows_.size()) || rows_.empty(); }
    bool bof() const { return pos_ < 0 || rows_.empty(); }
    int recordCount() const { return int(rows_.size()); }
    int absolutePosition() const { return pos_; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int absolute);
    // DAO FindFirst: moves to the first row that matches; noMatch() tells.
    bool findFirst(const QString& field, const Value& v);
    template <class Pred> bool findFirst(Pred pred) {
        for (int i = 0; i < int(rows_.size()); ++i) {
            pos_ = i;
            if (pred(*this)) { noMatch_ = false; return true; }
        }
        pos_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
        noMatch_ = true;
        return false;
    }
    bool noMatch() const { return noMatch_; }

    int fieldCount() const { return int(shape_->cols.size()); }
    QString fieldName(int i) const { return shape_->cols.at(size_t(i)).name; }
    bool hasField(const QString& name) const { return shape_->indexOf(name) >= 0; }
    Value value(const QString& field) const;
    Value value(int index) const;
    Value operator[](const QString& field) const { return value(field); }
    Value operator[](int index) const { return value(index); }

    bool updatable() const { return !shape_->table.isEmpty(); }
    QString tableName() const { return shape_->table; }
    void edit();
    void addNew();
    // For a table that holds one row (settings, company information): edits
    // the first row, or adds one when the set is empty.
    void editFirstOrAddNew();
    void set(const QString& field, const Value& v);
    void update();
    void cancelUpdate();
    void remove();

private:
    friend class Database;
    int indexOf(const QString& name) const { return shape_->indexOf(name); }
    void requireCurrent() const;
    std::vector<Value> reread(std::int64_t rowid) const;
    std::shared_ptr<Connection> conn_;
    std::shared_ptr<const StatementShape> shape_ = emptyStatementShape();
    std::vector<std::vector<Value>> rows_;
    std::vector<std::int64_t> rowids_;
    int pos_ = 0;
    bool removed_ = false;
    bool noMatch_ = false;
    enum class Mode { None, Edit, Add } mode_ = Mode::None;
    std::vector<Value> buffer_;
    std::vector<bool> dirty_;
};
