// Build-time tool: reads schema/data.sql, the one declaration of the data file,
// and writes the schema catalogue that the program compiles in: for every
// table its creating statements (table and indexes, as declared), its indexes
// by name, and for every column its DAO type word and size. SQLite itself
// parses the declaration, so the catalogue can only say what a fresh data
// file really has.
//
//   vkt_catalogue_gen <data.sql> <catalogue.json>
//
// A column whose type is not one of the layer's type words fails the build.
#include "platform/db/Database.h"
#include "platform/db/TypeWords.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>
#include <sqlite3.h>

namespace {

int fail(const QString& why) {
    std::fprintf(stderr, "vkt_catalogue_gen: %s\n", why.toLocal8Bit().constData());
    return 1;
}

QString text(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? QString::fromUtf8(p) : QString();
}

struct Query {
    sqlite3_stmt* s = nullptr;
    Query(sqlite3* db, const char* sql, const QString& arg = {}) {
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (s && !arg.isNull()) {
            const QByteArray b = arg.toUtf8();
            sqlite3_bind_text(s, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    ~Query() { sqlite3_finalize(s); }
    bool next() { return s && sqlite3_step(s) == SQLITE_ROW; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail(QStringLiteral("usage: vkt_catalogue_gen <data.sql> <catalogue.json>"));
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(in.fileName()));
    const QByteArray sql = in.readAll();

    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    char* err = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString why = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        return fail(QStringLiteral("%1: %2").arg(in.fileName(), why));
    }

    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    QJsonArray tables;
    {
        Query t(db, "select name, sql from sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\' order by rowid");
        while (t.next()) {
            const QString name = text(t.s, 0);
            QJsonArray create{text(t.s, 1)};
            QJsonArray indexes;
            Query ix(db, "select name, sql from sqlite_master where type = 'index' and tbl_name = ? and sql is not null order by rowid", name);
            while (ix.next()) {
                create.append(text(ix.s, 1));
                indexes.append(QJsonObject{{QStringLiteral("name"), text(ix.s, 0)}, {QStringLiteral("sql"), text(ix.s, 1)}});
            }

            QJsonArray columns;
            Query c(db, "select name, type from pragma_table_info(?) order by cid", name);
            while (c.next()) {
                const QString column = text(c.s, 0), declared = text(c.s, 1);
                const QString word = typeWordOf(columnTypeOf(declared));
                if (word.isEmpty())
                    return fail(QStringLiteral("%1.%2: type \"%3\" is not one of the schema's type words").arg(name, column, declared));
                int size = 0;
                if (columnTypeOf(declared) == ColumnType::Text) {
                    const auto m = sizeRe.match(declared);
                    size = m.hasMatch() ? m.captured(1).toInt() : 255;
                }
                columns.append(QJsonObject{{QStringLiteral("name"), column}, {QStringLiteral("type"), word}, {QStringLiteral("size"), size}});
            }
            tables.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("create"), create},
                                      {QStringLiteral("indexes"), indexes}, {QStringLiteral("columns"), columns}});
        }
    }
    sqlite3_close(db);

    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    out.write(QJsonDocument(QJsonObject{{QStringLiteral("tables"), tables}}).toJson(QJsonDocument::Indented));
    if (!out.commit()) return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    return 0;
}
