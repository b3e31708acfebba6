/*
 * Builds the postal-code database from a folder of JSON files. A fresh file with the Yubin schema
 * is created at outPath plus ".building" and filled, in one transaction, from every file of the
 * folder named with three digits, taken in name order. Only after the commit is the finished file
 * renamed over outPath. readRows takes the bytes between the first '(' and the last ')' of a file
 * and parses them as one JSON array of rows.
 */
#include "app/core/YubinDictionary.h"

#include "app/base/Schema.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace {

// The JSON array inside "jQuery_jpostal_callback( ... )".
QJsonArray readRows(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(u"郵便番号データ「%1」を読めません"_s.arg(path));
    const QByteArray all = f.readAll();
    // For `cb([["_1000001",...]])` the slice runs from just after the first '(' to just before the
    // last ')'; a file with no such pair parses to an empty document and throws below.
    const qsizetype open = all.indexOf('(');
    const qsizetype close = all.lastIndexOf(')');
    QJsonParseError err{};
    const QJsonDocument doc =
        open >= 0 && close > open ? QJsonDocument::fromJson(all.mid(open + 1, close - open - 1), &err) : QJsonDocument();
    if (!doc.isArray()) throw DbError(u"郵便番号データ「%1」の形式が違います"_s.arg(path));
    return doc.array();
}

}  // namespace

int BuildYubinDictionary(const QString& jsonFolder, const QString& outPath) {
    const QString part = outPath + u".building"_s;
    // Clears any partial file left by an earlier build that stopped before its rename.
    QFile::remove(part);
    createDatabaseFile(part, SchemaSql(SchemaFile::Yubin));
    int count = 0;
    {
        // The workspace and transaction live inside these braces, so both are out of scope before
        // the file is removed and renamed.
        Workspace ws;
        const OpenResult r = ws.open(part, QString());
        if (!r.dataError.isEmpty()) throw DbError(r.dataError);
        Transaction t(ws);
        const QDir dir(jsonFolder);
        const QStringList files =
            dir.exists() ? dir.entryList({u"[0-9][0-9][0-9].json"_s}, QDir::Files, QDir::Name) : QStringList();
        for (const QString& name : files) {
            for (const QJsonValue& row : readRows(dir.filePath(name))) {
                const QJsonArray a = row.toArray();
                QString code = a.at(0).toString();
                // "_1000001" becomes "1000001"; a row whose first cell is missing or empty is
                // skipped and not counted.
                if (code.startsWith(u'_')) code.remove(0, 1);
                if (code.isEmpty()) continue;
                ws.data().execute(u"insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values (?, ?, ?, ?)"_s,
                                  {code, a.at(1).toString(), a.at(2).toString(), a.at(3).toString()});
                ++count;
            }
        }
        t.commit();
    }
    // QFile::rename fails when the target exists, so the old dictionary is removed first.
    QFile::remove(outPath);
    if (!QFile::rename(part, outPath)) throw DbError(u"「%1」を作れません"_s.arg(outPath));
    return count;
}
