#pragma once
// The source database of one conversion run: the file of an earlier product,
// read only. Steps ask three things of it: whether a table or column is
// there, a table's rows in the order of given columns, and the first row in
// which given columns hold given values. Column names are matched without
// regard to ASCII case, as Jet matches them.
//
// One order for every source: Null first, then numbers (and yes/no) by value,
// dates by time, texts without regard to ASCII case and then by code point;
// rows that tie keep the order the file stores them in.
#include "platform/db/Value.h"

#include <QHash>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// One row of a source table: values in the table's column order.
class SrcRow {
public:
    SrcRow() = default;
    SrcRow(std::shared_ptr<const QStringList> columns, std::vector<Value> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}
    bool has(const QString& column) const { return indexOf(column) >= 0; }
    // Null when the row has no such column (ask has() to tell the two apart).
    Value value(const QString& column) const;
    Value operator[](const QString& column) const { return value(column); }
    const std::vector<Value>& values() const { return values_; }
    int indexOf(const QString& column) const;

private:
    std::shared_ptr<const QStringList> columns_;
    std::vector<Value> values_;
};

// Orders two source values: < 0, 0, > 0.
int CompareSrcValues(const Value& a, const Value& b);

class SrcDB {
public:
    virtual ~SrcDB();
    virtual QStringList tables() const = 0;
    bool hasTable(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    QStringList columns(const QString& table) const;
    // Every row of the table, ordered by the columns (each ascending); an
    // absent table gives none. A sort column the table lacks sorts as Null.
    std::vector<SrcRow> rows(const QString& table, const QStringList& orderBy) const;
    // The first row, in stored order, whose columns equal the values (the
    // order above says 0); nullopt when none. The first lookup on a table and
    // set of columns builds a map that later lookups reuse.
    std::optional<SrcRow> firstWhere(const QString& table, const QStringList& columns,
                                     const std::vector<Value>& values) const;

protected:
    struct Table {
        std::shared_ptr<const QStringList> columns;
        std::vector<std::vector<Value>> rows;   // stored order
    };
    // Reads a whole table once; the base keeps it for the run.
    virtual Table load(const QString& table) const = 0;
    QString canonicalTable(const QString& table) const;

private:
    const Table& table(const QString& name) const;
    mutable std::optional<QStringList> tableNames_;
    mutable std::map<QString, Table> tables_;
    mutable std::map<QString, QHash<QString, size_t>> lookups_;
};

class JetFile;

// A Jet .mdb file of an earlier product; JetError when it cannot be opened.
class JetSrcDB : public SrcDB {
public:
    explicit JetSrcDB(const QString& path);
    ~JetSrcDB() override;
    QStringList tables() const override;
protected:
    Table load(const QString& table) const override;
private:
    std::unique_ptr<JetFile> file_;
};

class Workspace;

// A SQLite file holding an earlier product's tables with Jet's type words
// (the test fixtures), opened read-only on a workspace of its own. Throws
// DbError when it cannot be opened.
class SqliteSrcDB : public SrcDB {
public:
    explicit SqliteSrcDB(const QString& path);
    ~SqliteSrcDB() override;
    QStringList tables() const override;
protected:
    Table load(const QString& table) const override;
private:
    std::unique_ptr<Workspace> ws_;
};
