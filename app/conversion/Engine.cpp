/*
 * Carries one step's source rows into its target table and counts what happened to each. For every
 * row it builds the written values, skips a row whose key is missing, Null or refused, and checks
 * each value against its target column. It then finds the stored row by its key, drops guarded
 * columns that must not change, and updates or inserts. A table constraint skips only the row; any
 * other DbError leaves RunStep so the caller's transaction can roll back. SummaryLines turns the
 * counts into lines for the user.
 */
#include "app/conversion/Engine.h"

#include "app/base/Clock.h"
#include "platform/db/Assign.h"

#include <sqlite3.h>

namespace conversion {

namespace {

const QString kNullKey = QStringLiteral("キーが空です");
const QString kMissing = QStringLiteral("元のデータにありません");
const QString kNoColumn = QStringLiteral("列がありません");

// A constraint of the table (a unique name, a required value) refuses the
// row; any other failure is the data file's and ends the run.
bool refusedByTable(const DbError& e) {
    // SQLite extended result codes keep the primary code in the low byte, so
    // SQLITE_CONSTRAINT_UNIQUE (2067) masks to 19, SQLITE_CONSTRAINT, and counts as a refused row.
    const int primary = e.code() & 0xFF;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG;
}

}  // namespace

// Adds up the counts of every (column, reason) pair; for example {(税率, a): 2, (メモ, b): 1} gives 3.
int StepCounts::refusedValues() const {
    int n = 0;
    for (const auto& [k, v] : refused) n += v;
    return n;
}

// Each key becomes "column = ?" and the parts are joined with AND, so keys {伝票番号, 行番号} bind two
// values in that order; ORDER BY rowid LIMIT 1 picks the lowest rowid when several rows match.
QString LookupSql(const StepDesc& step) {
    QString where;
    for (const QString& k : step.keys)
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + quoteIdent(k) + QStringLiteral(" = ?");
    return QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1").arg(quoteIdent(step.targetTable), where);
}

StepCounts RunStep(const StepDesc& step, const SrcDB& src, const Database& data, const StepCallbacks& cb) {
    StepCounts counts;
    counts.step = step.name;
    counts.table = step.targetTable;

    // The target's columns, read once per step.
    std::map<QString, ColumnInfo> columns;
    for (const ColumnInfo& c : data.columns(step.targetTable)) columns.emplace(c.name, c);

    // A settings row has no keys: it always takes the first target row, and `key` stays empty.
    const QString lookup = step.settingsRow
        ? QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(quoteIdent(step.targetTable))
        : LookupSql(step);
    // Only guarded targets are recorded; if a target is written more than once, its last guarded
    // write decides.
    std::map<QString, Guard> guards;
    for (const Write& w : step.writes)
        if (w.guard != Guard::Always) guards[w.target] = w.guard;

    std::vector<SrcRow> rows = src.rows(step.sourceTable, step.order);
    // A settings step copies only the first source row.
    if (step.settingsRow && rows.size() > 1) rows.resize(1);

    // Today is read once, so every row of the step gets the same date even across midnight.
    const QDate today = Today();
    for (const SrcRow& row : rows) {
        ++counts.read;
        // Values of the writes, in the step's order; a missing source column
        // leaves its write out.
        std::vector<std::pair<QString, Value>> values;
        values.reserve(step.writes.size());
        for (const Write& w : step.writes) {
            switch (w.from) {
            case From::Column:
                // Only this write is dropped; the count is kept under "sourceTable.column".
                if (!row.has(w.source)) { ++counts.missing[step.sourceTable + u'.' + w.source]; continue; }
                values.emplace_back(w.target, row.value(w.source));
                break;
            case From::EmptyText: values.emplace_back(w.target, Value(QString(""))); break;
            case From::True: values.emplace_back(w.target, Value(true)); break;
            case From::Zero: values.emplace_back(w.target, Value(0)); break;
            case From::Null: values.emplace_back(w.target, Value()); break;
            case From::Today: values.emplace_back(w.target, Value(today)); break;
            case From::Derived: values.emplace_back(w.target, w.derive(row, src)); break;
            case From::DerivedIfAny:
                if (std::optional<Value> v = w.deriveIf(row, src)) values.emplace_back(w.target, std::move(*v));
                break;
            }
        }
        // The pointer points into `values`, which is not changed after this point, so it stays
        // valid for the row.
        auto valueOf = [&](const QString& target) -> const Value* {
            const Value* found = nullptr;   // the last write to a column decides
            for (const auto& [t, v] : values) if (t == target) found = &v;
            return found;
        };

        // A key with no value at all, such as an absent source column or a DerivedIfAny that
        // returned nullopt, counts as Null.
        bool nullKey = false;
        for (const QString& k : step.keys) {
            const Value* v = valueOf(k);
            if (!v || v->isNull()) { nullKey = true; break; }
        }
        if (nullKey) {
            ++counts.skipped;
            ++counts.skippedBy[kNullKey];
            continue;
        }

        // Each value on its own: a refused one is left out of the row.
        std::vector<QString> cols;
        Params params;
        std::vector<std::pair<QString, QString>> refusals;
        for (const auto& [target, v] : values) {
            const auto c = columns.find(target);
            if (c == columns.end()) { refusals.emplace_back(target, kNoColumn); continue; }
            Assignment a = AssignChecked(c->second, v);
            if (!a.accepted()) { refusals.emplace_back(target, a.refusal); continue; }
            // When a target is accepted twice, the later value overwrites the earlier slot, so no
            // column is named twice in the statement.
            const auto at = std::find(cols.begin(), cols.end(), target);
            if (at != cols.end()) params[size_t(at - cols.begin())] = *a.value;
            else { cols.push_back(target); params.push_back(*a.value); }
        }
        // The row is found by the values as they are stored, so that 12.0
        // finds 12 and a rerun finds its rows; a key value the column refuses
        // finds no row and would be stored without it: the row is skipped.
        Params key;
        QString keyRefused;
        for (const QString& k : step.keys) {
            const auto at = std::find(cols.begin(), cols.end(), k);
            // The key uses the converted value, the same form the stored row holds.
            if (at != cols.end()) { key.push_back(params[size_t(at - cols.begin())]); continue; }
            for (const auto& [t, why] : refusals)
                if (t == k) keyRefused = k + u'：' + why;
            if (keyRefused.isEmpty()) key.push_back(*valueOf(k));
        }
        if (!keyRefused.isEmpty()) {
            ++counts.skipped;
            ++counts.skippedBy[QStringLiteral("キーを保存できません：") + keyRefused];
            continue;
        }
        // Refusals are counted only for rows that go on to be written.
        for (const auto& r : refusals) ++counts.refused[r];
        const QString note = step.noteOf ? step.noteOf(row, src) : QString();

        if (step.labelOf && cb.label) cb.label(step.labelOf(row, src));
        else if (!step.labelColumn.isEmpty() && cb.label) {
            const Value* v = valueOf(step.labelColumn);
            if (v && !v->isNull()) cb.label(v->toString());
            else if (step.nullShowsEmpty) cb.label(QString());
        }

        // A Null result means that no row matched, so the row is inserted.
        const Value found = data.scalar(lookup, key);
        if (!found.isNull() && !guards.empty()) {
            // `i` advances only when the column is kept, because erasing shifts the next column
            // into slot `i`. `cols` and `params` are erased together so they stay aligned.
            for (size_t i = 0; i < cols.size();) {
                const auto g = guards.find(cols[i]);
                bool keep = true;
                if (g != guards.end()) {
                    const Value stored = data.scalar(
                        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quoteIdent(cols[i]), quoteIdent(step.targetTable)),
                        {found});
                    // Raises keeps the new value where the stored one is Null or lower: with 120
                    // stored, 150 is written and 100 is dropped. IntoNull keeps it only over a
                    // Null.
                    keep = stored.isNull() ||
                           (g->second == Guard::Raises && !params[i].isNull() && params[i].toDouble() > stored.toDouble());
                }
                if (keep) { ++i; continue; }
                cols.erase(cols.begin() + std::ptrdiff_t(i));
                params.erase(params.begin() + std::ptrdiff_t(i));
            }
        }
        try {
            if (!found.isNull()) {
                // When the guards dropped every column, nothing is updated, but the row still
                // counts as overwritten.
                if (!cols.empty()) {
                    QString set;
                    for (const QString& c : cols)
                        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + quoteIdent(c) + QStringLiteral(" = ?");
                    Params p = params;
                    p.push_back(found);
                    data.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdent(step.targetTable), set), p);
                }
                ++counts.overwritten;
            } else {
                QStringList names, marks;
                for (const QString& c : cols) { names << quoteIdent(c); marks << QStringLiteral("?"); }
                // With no accepted column, DEFAULT VALUES still adds the row.
                data.execute(cols.empty()
                                 ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(step.targetTable))
                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(quoteIdent(step.targetTable), names.join(u", "), marks.join(u", ")),
                             params);
                ++counts.added;
            }
            if (!note.isEmpty()) ++counts.notedBy[note];
        } catch (const DbError& e) {
            // Any failure other than a constraint leaves the step.
            if (!refusedByTable(e)) throw;
            ++counts.skipped;
            ++counts.skippedBy[QStringLiteral("保存できません：") + e.reason()];
        }
    }
    return counts;
}

QStringList SummaryLines(const std::vector<StepCounts>& all, int limit) {
    QStringList lines;
    // Lines past `limit` are dropped. The order is each step in turn, then within it skipped
    // reasons, notes, missing columns and refused values.
    auto add = [&](const QString& line) { if (lines.size() < limit) lines << line; };
    for (const StepCounts& c : all) {
        for (const auto& [reason, n] : c.skippedBy)
            add(QStringLiteral("%1：%2 行（%3）").arg(c.table).arg(n).arg(reason));
        for (const auto& [reason, n] : c.notedBy)
            add(QStringLiteral("%1：%2 行（%3）").arg(c.table).arg(n).arg(reason));
        for (const auto& [col, n] : c.missing) {
            // Missing keys read "sourceTable.column"; the part after the first dot is shown under
            // the target table's name.
            const QString column = col.section(u'.', 1);
            add(QStringLiteral("%1.%2：%3 件（%4）").arg(c.table, column).arg(n).arg(kMissing));
        }
        for (const auto& [key, n] : c.refused)
            add(QStringLiteral("%1.%2：%3 件（%4）").arg(c.table, key.first).arg(n).arg(key.second));
    }
    return lines;
}

}  // namespace conversion
