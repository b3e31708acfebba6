/*
 * Converts between the values stored in 印刷フォーム columns and what a layout editor's boxes show, and
 * reads and writes one 型番's row of that table. ShownValue and BoxRange prepare a box when a row is
 * loaded. ParseSize, SizeText and StoredOffset turn the boxes back into stored values. Read印刷設定Row
 * returns the row by column name, and Write印刷設定Row saves the columns that the editor description
 * lists.
 */
#include "app/editors/LayoutValues.h"

#include "app/base/DataEnv.h"
#include "app/printing/PrintValues.h"

#include <cmath>

Value ShownValue(const EditorField& f, const Value& stored) {
    switch (f.kind) {
    case EdKind::Size: {
        bool ok = false;
        // A text is parsed as a number, and any other value is read as one directly; a text that
        // does not parse is shown unchanged.
        const double v = stored.isText() ? stored.toString().toDouble(&ok) : (ok = true, stored.toDouble());
        if (!ok) return stored.toString();
        // With zeroIsNull, a stored 0 shows the field's ifNull value instead of "0".
        if (v == 0 && f.zeroIsNull) return f.ifNull;
        // Fifteen significant digits drop trailing zeros: 12.0 shows "12" and 10.5 shows "10.5".
        return QString::number(v, 'g', 15);
    }
    case EdKind::Offset:
        if (f.unit == EdUnit::TenthMm) return qint64(ConvLength(stored, QStringLiteral("m")));
        // llround rounds halves away from zero, so 2.5 shows 3 and -2.5 shows -3.
        return qint64(std::llround(stored.toDouble()));
    case EdKind::Colour: {
        const double v = stored.toDouble();
        // A NaN fails both comparisons and also shows as 0.
        return v >= 0 && v <= 16777215 ? Value(qint64(v)) : Value(qint64(0));
    }
    case EdKind::Switch:
    case EdKind::LogoZoom:
        return stored.toBool();
    default:
        return stored.toString();
    }
}

std::pair<double, double> BoxRange(const EditorField& f) {
    // 16777215 is 2^24 - 1, the largest value that fits in 24 bits.
    if (f.kind == EdKind::Colour) return {0, 16777215};
    // The largest 0.1 mm value whose twips a SHORT still holds: 5779 × 5.67 = 32767.
    if (f.unit == EdUnit::TenthMm) return {-5779, 5779};
    return {-32768, 32767};
}

// Rounding to float first hides double noise: 10.1 held as a float is 10.100000381…, and seven
// digits print it as "10.1".
QString SizeText(double points) { return QString::number(double(float(points)), 'g', 7); }

std::optional<double> ParseSize(const QString& text) {
    // NFKC maps full-width digits and dots to ASCII, so "１２．５" is checked as "12.5".
    const QString t = text.normalized(QString::NormalizationForm_KC);
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.') return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0 || v > 999) return std::nullopt;
    return v;
}

Value StoredOffset(const EditorField& f, const Value& shown, const std::optional<std::pair<qint64, Value>>& loaded) {
    if (shown.isNull() || shown.isEmpty()) return qint64(0);
    if (f.unit != EdUnit::TenthMm) return shown.toInt();
    // An unchanged box writes back exactly the value it was loaded with, so the value does not go
    // through two unit conversions.
    if (loaded && loaded->first == shown.toInt()) return loaded->second;
    return qint64(ConvLength(shown, QStringLiteral("T")));
}

QString 自社情報Block(const 自社情報Rec& c) {
    const QString crlf = QStringLiteral("\r\n");
    QString t;
    if (!c.郵便番号.isEmpty()) t += u"〒"_qs + Format郵便番号(c.郵便番号) + crlf;
    if (!c.住所1.isEmpty()) t += c.住所1 + crlf;
    // The fax continues the telephone's line.
    if (!c.電話番号.isEmpty()) t += u"TEL "_qs + c.電話番号 + (c.fax.isEmpty() ? crlf : QString());
    // Without a telephone number, the fax starts its own line with a leading space.
    if (!c.fax.isEmpty()) t += u" FAX "_qs + c.fax + crlf;
    if (!c.取引銀行1.isEmpty()) t += u"取引銀行 "_qs + c.取引銀行1 + crlf;
    const QString indent(8, u' ');
    // The second and third bank lines are indented with eight spaces instead of the "取引銀行 "
    // prefix.
    if (!c.取引銀行2.isEmpty()) t += indent + c.取引銀行2 + crlf;
    if (!c.取引銀行3.isEmpty()) t += indent + c.取引銀行3 + crlf;
    return t;
}

int 印刷フォームTextWidth(const QString& column) {
    for (const ColumnInfo& c : DataEnv.DataDB.columns(QStringLiteral("印刷フォーム")))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return TextWidth(c);
    return 0;
}

std::optional<QHash<QString, Value>> Read印刷設定Row(const QString& 型番) {
    Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 印刷フォーム where 型番 = ?"), {Value(型番)});
    // Only the first matching row is read; the map's keys are the recordset's field names.
    if (rs.eof()) return std::nullopt;
    QHash<QString, Value> row;
    for (int i = 0; i < rs.fieldCount(); ++i) row.insert(rs.fieldName(i), rs.value(i));
    return row;
}

void Write印刷設定Row(const LayoutEditorDesc& desc, const 印刷フォームRec& row) {
    std::vector<std::pair<QString, Value>> values;
    // Values are saved in the order of desc.fields, each taken from the record member that the
    // field's store names.
    for (const EditorField& f : desc.fields) values.emplace_back(f.column, FieldValue(row, f.store->member));
    Save印刷フォーム(desc.型番, values);
}
