#pragma once
// The one description of how a plain record maps onto table columns and
// screen controls: a constant table of fields, each a name, a member of the
// record, the column it is stored in and the control that shows it.
//
//     const Field<自社情報Fields> kFields[] = {
//         {u"自社名", &自社情報Fields::自社名, u"自社名", u"txt自社名"},
//         {u"fax", &自社情報Fields::fax, u"fax", u"txtFAX"},
//     };
//     constexpr FieldTable<自社情報Fields> k自社情報{kFields};
//
// readRow / writeRow move the record to and from the current row of a
// Recordset; Get / Set reach a field by name; the screens bind the controls
// through bindControls (platform/ui/BoundControls.h).
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <span>
#include <type_traits>
#include <variant>

template <class R>
using FieldMember = std::variant<QString R::*, int R::*, bool R::*, double R::*, Money R::*, Date R::*, Value R::*>;

template <class R>
struct Field {
    const char16_t* name = nullptr;
    FieldMember<R> member;
    const char16_t* column = nullptr;   // nullptr: not stored in a table
    const char16_t* control = nullptr;  // nullptr: shown by no control
    // The column's declared kind, for the tests that hold the table against
    // the schema; Unknown when nobody checks it.
    ColumnType type = ColumnType::Unknown;
    // What a Null column reads as; Empty: the member type's own conversion
    // (Null reads as "", 0, false, no date).
    Value nullReadsAs = Value::empty();
};

// False for a field that is described (a column the record does not hold)
// but has no member.
template <class R>
bool HasMember(const FieldMember<R>& member) {
    return std::visit([](auto m) { return m != nullptr; }, member);
}

// A member's value as a Value; an invalid date is Null.
template <class R>
Value FieldValue(const R& rec, const FieldMember<R>& member) {
    return std::visit([&](auto m) -> Value { return Value(rec.*m); }, member);
}

// Stores a Value into a member, converted to the member's type.
template <class R>
void SetFieldValue(R& rec, const FieldMember<R>& member, const Value& v) {
    std::visit(
        [&](auto m) {
            auto& f = rec.*m;
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, QString>) f = v.toString();
            else if constexpr (std::is_same_v<T, int>) f = int(v.toInt());
            else if constexpr (std::is_same_v<T, bool>) f = v.toBool();
            else if constexpr (std::is_same_v<T, double>) f = v.toDouble();
            else if constexpr (std::is_same_v<T, Money>) f = v.toMoney();
            else if constexpr (std::is_same_v<T, Date>) f = v.toDate();
            else f = v;
        },
        member);
}

// ::Field throughout: a source compiled together with others (unity build)
// may have made another Field visible by a using-directive.
template <class R>
class FieldTable {
public:
    template <size_t N>
    constexpr FieldTable(const ::Field<R> (&fields)[N]) : fields_(fields) {}
    explicit FieldTable(std::span<const ::Field<R>> fields) : fields_(fields) {}

    std::span<const ::Field<R>> fields() const { return fields_; }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    QStringList names() const {
        QStringList out;
        for (const ::Field<R>& f : fields_) out << QString::fromUtf16(f.name);
        return out;
    }
    const ::Field<R>* find(const QString& name) const {
        for (const ::Field<R>& f : fields_)
            if (QString::fromUtf16(f.name) == name) return &f;
        return nullptr;
    }
    const ::Field<R>* findColumn(const QString& column) const {
        for (const ::Field<R>& f : fields_)
            if (f.column && QString::fromUtf16(f.column).compare(column, Qt::CaseInsensitive) == 0) return &f;
        return nullptr;
    }

    // The named field's value; Null for a name the table does not know.
    Value Get(const R& rec, const QString& name) const {
        const ::Field<R>* f = find(name);
        return f ? FieldValue(rec, f->member) : Value();
    }
    // False for a name the table does not know.
    bool Set(R& rec, const QString& name, const Value& v) const {
        const ::Field<R>* f = find(name);
        if (!f) return false;
        SetFieldValue(rec, f->member, v);
        return true;
    }

    // The stored fields from the current row, Null as nullReadsAs. A column
    // the row lacks leaves its field as it is.
    void readRow(const Recordset& rs, R& rec) const {
        for (const ::Field<R>& f : fields_) {
            if (!f.column || !HasMember(f.member)) continue;
            const QString column = QString::fromUtf16(f.column);
            if (!rs.hasField(column)) continue;
            const Value v = rs.value(column);
            SetFieldValue(rec, f.member, v.isNull() && !f.nullReadsAs.isEmpty() ? f.nullReadsAs : v);
        }
    }
    // The stored fields into the row being edited or added; every other
    // column keeps its value.
    void writeRow(Recordset& rs, const R& rec) const {
        for (const ::Field<R>& f : fields_)
            if (f.column && HasMember(f.member)) rs.set(QString::fromUtf16(f.column), FieldValue(rec, f.member));
    }

private:
    std::span<const ::Field<R>> fields_;
};
