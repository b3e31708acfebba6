/*
 * Moves a customer or product file into its master in stages that share the global ImportParams.
 * CheckImportForm checks the panel's texts and stores them in the parameters. A reader,
 * ReadTxtIntoTextInp or ReadExcelIntoTextInp, then copies the source through FillTextInp into the
 * work file's TextInp table and records its row count. ExecInpMaster writes TextInp's rows into
 * the master through the mapping table that ReadTableVKT2 builds. The order matters: the readers
 * use the path, sheet and range the check stored, and ExecInpMaster needs TextInp, row 2 of the
 * mapping table and InpRowTotal.
 */
#include "app/maintenance/Import.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedHelpers.h"
#include "app/base/SharedState.h"
#include "platform/db/Assign.h"
#include "platform/text/CsvReader.h"
#include "platform/xls/Workbook.h"

#include <QFileInfo>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Hands SharedStateReset a callback that puts every field of ImportParams back to its default,
// such as empty texts, zero rows and InpOverwrite false.
const SharedStateReset importReset([] { ImportParams = ImportParamsRec(); });

// The checks of the form, in order; "empty" is an exactly empty text.
struct FormCheck {
    QString ImportForm::* field;
    bool excelOnly;
    bool mustExist;  // the file must exist (the text being given)
    const char16_t* text;
    ImportField focus;
};
// The table is walked in order and the first failing entry wins, so an empty path is reported
// before a missing file, and the format is checked before the file at all.
const FormCheck kFormChecks[] = {
    {&ImportForm::format, false, false, u"データ形式を指定してください。", ImportField::データ形式},
    {&ImportForm::filePath, false, false, u"インポートするファイル名を指定してください。", ImportField::ファイル名},
    {&ImportForm::filePath, false, true, u"指定されたインポートデータは存在しません。", ImportField::ファイル名},
    {&ImportForm::kind, false, false, u"情報種別を指定してください。", ImportField::情報種別},
    // The range's checks send the focus to the format, not to the field.
    {&ImportForm::sheet, true, false, u"シート名を指定してください。", ImportField::データ形式},
    {&ImportForm::startRow, true, false, u"開始行を指定してください。", ImportField::データ形式},
    {&ImportForm::endRow, true, false, u"終了行を指定してください。", ImportField::データ形式},
    {&ImportForm::startCol, true, false, u"開始列を指定してください。", ImportField::データ形式},
    {&ImportForm::endCol, true, false, u"終了列を指定してください。", ImportField::データ形式},
};

// The checks of an Excel range's numbers, in order, once they are stored.
struct RangeCheck {
    bool (*refuses)(const ImportParamsRec&);
    const char16_t* text;
    ImportField focus;
};
// Runs only after the range's numbers are stored. Rows 5..3 fail the second entry and move the
// focus to 開始行, while rows 0..0 pass it and fail the third.
const RangeCheck kRangeChecks[] = {
    {[](const ImportParamsRec& p) { return p.InpStartCol > p.InpEndCol; }, u"開始列と終了列が無効です。", ImportField::開始列},
    {[](const ImportParamsRec& p) { return p.InpStartRow > p.InpEndRow; }, u"開始行と終了行が無効です。", ImportField::開始行},
    {[](const ImportParamsRec& p) { return p.InpStartRow == 0; }, u"開始行が無効です。", ImportField::開始行},
    {[](const ImportParamsRec& p) { return p.InpStartCol == 0; }, u"開始列が無効です。", ImportField::開始列},
    {[](const ImportParamsRec& p) { return p.InpEndRow == 0; }, u"終了行が無効です。", ImportField::終了行},
    {[](const ImportParamsRec& p) { return p.InpEndCol == 0; }, u"終了列が無効です。", ImportField::終了列},
};

// A whole number typed into a row box; the previous value when the text is none.
qint32 wholeNumberOr(const QString& text, qint32 previous) {
    // For example, " 12 " gives 12, while "abc" or an empty text keeps `previous`, which is the
    // row the last read stored.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : previous;
}

// Both the work file's schema and the table name are quoted, so a name with spaces or odd
// characters still forms one identifier.
QString inWork(const Database& work, const QString& table) { return quoteIdent(work.schema()) + u'.' + quoteIdent(table); }

}  // namespace

const ImportKindDesc* FindImportKind(const QString& kind) {
    // The comparison is exact and case-sensitive, and the first kind in kImportKinds that matches
    // is returned.
    for (const ImportKindDesc& k : kImportKinds)
        if (kind == QStringView(k.kind)) return &k;
    return nullptr;
}

std::optional<ImportRefusal> CheckImportForm(const ImportForm& form, ImportParamsRec& params) {
    // Only the exact text of kExcelFormat counts as Excel; any other format skips the excelOnly
    // checks and clears the range.
    const bool excel = form.format == QStringView(kExcelFormat);
    for (const FormCheck& c : kFormChecks) {
        if (c.excelOnly && !excel) continue;
        const QString& value = form.*c.field;
        // isFile is false for a directory as well as for a missing path, so a folder name is
        // refused the same way.
        const bool refused = c.mustExist ? !QFileInfo(value).isFile() : value.isEmpty();
        if (refused) return ImportRefusal{QString::fromUtf16(c.text), c.focus};
    }
    // These are stored before the range checks, so a refused range still leaves the new format,
    // path and kind in `params`, while InpOverwrite keeps its previous value.
    params.InpFormat = form.format;
    params.InpFilePath = form.filePath;
    params.InpKind = form.kind;
    if (excel) {
        params.InpSheet = form.sheet;
        params.InpStartRow = wholeNumberOr(form.startRow, params.InpStartRow);
        params.InpEndRow = wholeNumberOr(form.endRow, params.InpEndRow);
        params.InpStartCol = Get列番号(form.startCol);
        params.InpEndCol = Get列番号(form.endCol);
        for (const RangeCheck& c : kRangeChecks)
            if (c.refuses(params)) return ImportRefusal{QString::fromUtf16(c.text), c.focus};
    } else {
        params.InpSheet.clear();
        // A text file has no range, so all four numbers go back to the 0 that stands for "no
        // range".
        params.InpStartRow = params.InpEndRow = params.InpStartCol = params.InpEndCol = 0;
    }
    params.InpOverwrite = form.overwrite;
    return std::nullopt;
}

QString CutToTextInp(const QString& value) {
    // Sizes are counted in UTF-16 units, so a text of 250 units or fewer is returned untouched
    // without scanning it.
    if (value.size() <= kTextInpWidth) return value;
    qsizetype end = 0;
    for (int n = 0; n < kTextInpWidth && end < value.size(); ++n)
        end += (value[end].isHighSurrogate() && end + 1 < value.size() && value[end + 1].isLowSurrogate()) ? 2 : 1;
    return value.left(end);
}

std::optional<int> FillTextInp(Workspace& ws, const Database& work,
                               const std::function<bool(const TextInpColumns&, const TextInpRow&)>& source) {
    const QString table = inWork(work, QString::fromUtf16(kTextInp));
    // TextInp serves this run alone: its commit need not wait for the disk.
    UnsyncedWrites unsynced(ws, work);
    Transaction t(ws);
    work.execute(u"drop table if exists "_s + table);
    int n = 0, rows = 0;
    QString insert;
    Params values;
    std::optional<DbError> failed;
    // The reader reports the column count here before any row. The count fixes the table's width
    // for the whole fill.
    const TextInpColumns columns = [&](int count) { n = count; };
    const TextInpRow row = [&](const QStringList& fields) {
        // Returning true lets the reader go on past rows that cannot be stored, and those rows are
        // not counted.
        if (n < 1) return true;  // no columns: nothing to keep
        try {
            // The table and the insert text are made once, at the first row. A source with no rows
            // therefore never makes TextInp.
            if (rows == 0) {
                QStringList defs, names, marks;
                for (int k = 0; k < n; ++k) {
                    defs << u"Field%1 TEXT(250)"_s.arg(k);
                    names << u"Field%1"_s.arg(k);
                    marks << u"?"_s;
                }
                work.execute(u"create table %1 (%2)"_s.arg(quoteIdent(QString::fromUtf16(kTextInp)), defs.join(u", ")));
                insert = u"insert into %1 (%2) values (%3)"_s.arg(table, names.join(u", "), marks.join(u", "));
                values.resize(size_t(n));
            }
            for (int k = 0; k < n; ++k) {
                // A shorter row is padded with null texts, which become Null, and fields beyond n
                // are ignored. With n = 3 and fields ("a"), the row stored is "a", Null, Null.
                const QString v = k < fields.size() ? fields[k] : QString();
                values[size_t(k)] = v.isNull() ? Value() : Value(CutToTextInp(v));
            }
            work.execute(insert, values);
            ++rows;
            return true;
        } catch (const DbError& e) {
            // The error is kept rather than thrown through the reader. Returning false stops the
            // reader, and the error is thrown again once `source` has returned.
            failed = e;
            return false;
        }
    };
    const bool ok = source(columns, row);
    if (failed) throw *failed;
    // A failed source returns before commit, so the drop and all inserts in the transaction are
    // never committed.
    if (!ok) return std::nullopt;
    t.commit();
    return rows;
}

namespace {

// The steps every reader takes first.
void startRead(ImportParamsRec& params) {
    SplitPath(params.InpFilePath, params.InpFolder, params.InpFileName);
    params.InpSourceTable = QString::fromUtf16(kTextInp);
}

}  // namespace

QString ReadTxtIntoTextInp(ImportParamsRec& params) {
    startRead(params);
    CsvReadResult read;
    const auto rows = FillTextInp(DataEnv.Ws, DataEnv.WorkDB, [&](const TextInpColumns& columns, const TextInpRow& row) {
        read = ReadCsvFile(params.InpFilePath, columns, row);
        return read.ok;
    });
    // The CSV reader reports the column count itself. When it refuses the file, InpRowTotal is not
    // touched and its reason is passed on.
    if (!rows) return read.reason;
    params.InpRowTotal = *rows;
    return {};
}

XlsReadResult ReadExcelIntoTextInp(ImportParamsRec& params) {
    startRead(params);
    const XlsRange range{params.InpStartRow, params.InpEndRow, params.InpStartCol, params.InpEndCol};
    XlsReadResult read;
    const auto rows = FillTextInp(DataEnv.Ws, DataEnv.WorkDB, [&](const TextInpColumns& columns, const TextInpRow& row) {
        // The column count is the width of the range: columns 2..5 give 5 − 2 + 1 = 4 fields per
        // row.
        columns(params.InpEndCol - params.InpStartCol + 1);
        read = ReadSheetRange(params.InpFilePath, params.InpSheet, range, row);
        return read.ok;
    });
    // The read result is returned whether or not it succeeded, but InpRowTotal changes only when
    // TextInp was filled.
    if (rows) params.InpRowTotal = *rows;
    return read;
}

QString ReadTableVKT2(const QString& kind) {
    const ImportKindDesc* k = FindImportKind(kind);
    if (!k) return {};
    const QString name = QString::fromUtf16(k->mapTable);
    const Database work = DataEnv.WorkDB;
    const std::vector<ColumnInfo> master = DataEnv.DataDB.columns(QString::fromUtf16(k->master));
    QStringList defs;
    // One text column per master column, in the master's order. This is why ExecInpMaster can take
    // cell i of row 2 as the source for master column i.
    for (const ColumnInfo& c : master) defs << quoteIdent(c.name) + u" TEXT(250)"_s;
    Transaction t(DataEnv.Ws);
    work.execute(u"drop table if exists "_s + inWork(work, name));
    work.execute(u"create table %1 (%2)"_s.arg(quoteIdent(name), defs.join(u", ")));
    // The two rows are inserted with default values so that row 1, the sample, and row 2, the
    // source numbers, exist before anyone edits them.
    for (int i = 0; i < 2; ++i) work.execute(u"insert into %1 default values"_s.arg(inWork(work, name)));
    t.commit();
    return name;
}

namespace {

const QString k名称 = u"名称"_s;

// A row-2 cell of the mapping: the source column it names, nothing for an
// unmapped column, -1 for a text that names no column of TextInp.
std::optional<int> mappedField(const Value& cell, int fieldCount) {
    if (cell.isNull() || cell.isEmpty()) return std::nullopt;
    const QString t = cell.toString().trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const int k = t.toInt(&ok);
    // For example, with fieldCount 5, "3" gives 3, while "7" or "-1" gives -1 and " " gives
    // nothing.
    return ok && k >= 0 && k < fieldCount ? k : -1;
}

QString refusedRow(int row, const QString& column, int field, const QString& value, const QString& reason) {
    // The value and the reason are filled in a single arg call, so a '%' inside the value is not
    // taken as a place marker.
    return u"インポートを中止しました。マスタは元のままです。\n"
           u"取込元の %1 行目、%2（Field%3）の値「%4」：%5"_s.arg(row).arg(column).arg(field).arg(value, reason);
}

}  // namespace

ImportOutcome ExecInpMaster(const ImportKindDesc& kind, const ImportParamsRec& params, const ImportProgress& progress) {
    const Database work = DataEnv.WorkDB, data = DataEnv.DataDB;
    const QString mapTable = QString::fromUtf16(kind.mapTable);
    // A missing mapping table or one with fewer than two rows ends with Nothing, and no
    // transaction is opened.
    if (!work.hasTable(mapTable)) return {};
    Recordset map = work.openRecordset(u"select * from %1 order by rowid"_s.arg(inWork(work, mapTable)));
    if (map.recordCount() < 2) return {};
    map.move(1);  // row 2: the source column numbers

    // Falls back to TextInp when no reader has set the source table.
    const QString source = params.InpSourceTable.isEmpty() ? QString::fromUtf16(kTextInp) : params.InpSourceTable;
    if (!work.hasTable(source))
        return {ImportOutcome::Refused, u"インポートするデータがありません。形式読取をやり直してください。"_s};
    // The number of TextInp columns sets the valid range for the numbers in the mapping,
    // 0..fieldCount−1.
    const int fieldCount = int(work.columns(source).size());
    const QString masterName = QString::fromUtf16(kind.master);
    const std::vector<ColumnInfo> master = data.columns(masterName);

    // The mapped columns in the master's order: master position and source column.
    struct Mapped {
        int column;
        int field;
    };
    std::vector<Mapped> mapped;
    int keyColumn = -1;
    for (int i = 0; i < int(master.size()); ++i)
        if (master[size_t(i)].name.compare(k名称, Qt::CaseInsensitive) == 0) keyColumn = i;
    int keyField = 0;
    bool keyMapped = false;
    for (int i = 0; i < map.fieldCount(); ++i) {
        const std::optional<int> k = mappedField(map.value(i), fieldCount);
        if (!k) continue;
        // A number outside TextInp's columns, or a mapping cell beyond the master's columns,
        // refuses the whole import before any row is read.
        if (*k < 0 || i >= int(master.size()))
            return {ImportOutcome::Refused, u"列「%1」の割り当て「%2」は取込元の列の番号（0～%3）ではありません。"_s
                                                .arg(map.fieldName(i), map.value(i).toString().trimmed())
                                                .arg(fieldCount - 1)};
        mapped.push_back({i, *k});
        if (i == keyColumn) {
            keyField = *k;
            keyMapped = true;
        }
    }
    // In 追加 each row is a new master row, so 名称 must be one of the written columns.
    if (!params.InpOverwrite && !keyMapped)
        return {ImportOutcome::Refused, u"名称の列が割り当てられていません。追加では名称を割り当ててください。"_s};

    QStringList sets, names, marks;
    for (const Mapped& m : mapped) {
        const QString c = quoteIdent(master[size_t(m.column)].name);
        sets << c + u" = ?"_s;
        names << c;
        marks << u"?"_s;
    }
    const QString table = u"main."_s + quoteIdent(masterName);
    const QString lookup = u"select rowid from %1 where 名称 = ? limit 1"_s.arg(table);
    const QString update = u"update %1 set %2 where rowid = ?"_s.arg(table, sets.join(u", "));
    const QString insert = mapped.empty() ? u"insert into %1 default values"_s.arg(table)
                                          : u"insert into %1 (%2) values (%3)"_s.arg(table, names.join(u", "), marks.join(u", "));

    Transaction t(DataEnv.Ws);
    // The update's values end with the rowid of the row written over.
    Params inserted(mapped.size()), updated(mapped.size() + 1);
    int count = 0;
    for (Cursor rows = work.openCursor(u"select * from %1 order by rowid"_s.arg(inWork(work, source))); !rows.eof(); rows.moveNext()) {
        ++count;
        const Value key = rows.value(keyField);
        // The key is Field0 when 名称 is not mapped, so an empty Field0 also refuses the row.
        if (key.isNull() || key.toString().isEmpty())
            return {ImportOutcome::Refused, refusedRow(count, k名称, keyField, QString(), u"名称が空です"_s)};
        std::optional<qint64> found;
        if (params.InpOverwrite || keyMapped) {
            const Value id = data.scalar(lookup, {key});
            if (!id.isNull()) found = id.toInt();
        }
        if (!params.InpOverwrite && found)
            return {ImportOutcome::Refused, refusedRow(count, k名称, keyField, key.toString(), u"同じ名称がすでに登録されています"_s)};
        // With 上書き and an unmapped 名称, a new row could not get its 名称, so an unknown key is
        // refused instead of being added.
        if (params.InpOverwrite && !found && !keyMapped)
            return {ImportOutcome::Refused,
                    refusedRow(count, k名称, keyField, key.toString(), u"マスタにない名称です（名称の列が割り当てられていないため追加できません）"_s)};

        Params& values = found ? updated : inserted;
        Value shown;
        for (size_t j = 0; j < mapped.size(); ++j) {
            const ColumnInfo& c = master[size_t(mapped[j].column)];
            Value v = rows.value(mapped[j].field);
            const bool text = c.type == ColumnType::Text || c.type == ColumnType::Memo;
            // An empty text in a non-text column becomes Null before the conversion, so a blank
            // numeric cell is not refused as a bad number.
            if (!text && v.isText() && v.toString().isEmpty()) v = Value();
            const Assignment a = AssignChecked(c, v);
            if (!a.accepted()) return {ImportOutcome::Refused, refusedRow(count, c.name, mapped[j].field, v.toString(), a.refusal)};
            values[j] = *a.value;
            // The meter shows the last mapped column's converted value for this row.
            shown = *a.value;
        }
        if (!found) {
            data.execute(insert, inserted);
        } else if (!mapped.empty()) {
            updated.back() = Value(*found);
            data.execute(update, updated);
        }
        if (progress) {
            // For example, row 3 of an InpRowTotal of 8 gives lround(37.5) = 38. A total of 0
            // always shows 100.
            const int percent = params.InpRowTotal > 0 ? int(std::lround(100.0 * count / params.InpRowTotal)) : 100;
            progress(percent, shown);
        }
    }
    // Any refusal returns before this point. The master changes only after every source row has
    // been accepted.
    t.commit();
    return {ImportOutcome::Written, QString(), count};
}
