#pragma once
// A statement's text put together from the program's own SQL fragments by
// name: each "{name}" of the text becomes the fragment of that name, so that
// the statement reads as it will run. A fragment's text goes in as it is and
// is never looked at again: a "{name}" or "%1" inside it stays. Only
// constant fragments (table and column names of our own catalogue, kinds,
// expressions) go in here; a value from outside is a bound parameter.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <utility>
#include <initializer_list>

struct SqlPart {
    SqlPart(QStringView name, QString text) : name(name), text(std::move(text)) {}
    SqlPart(QStringView name, const char16_t* text) : name(name), text(QString::fromUtf16(text)) {}
    // A number of the program (a kind, a constant): its decimal digits.
    SqlPart(QStringView name, std::int64_t number) : name(name), text(QString::number(number)) {}
    SqlPart(QStringView name, int number) : SqlPart(name, std::int64_t(number)) {}
    QStringView name;
    QString text;
};

// The text with each "{name}" naming one of `parts` replaced by that part's
// text; braces that name no part stay as written.
QString SqlText(QStringView text, std::initializer_list<SqlPart> parts);
