#include "platform/ui/DateBox.h"

#include "platform/text/Format.h"

#include <QRegularExpression>

namespace {

QDate firstEraDay() { return JapaneseEras().front().start; }

}  // namespace

DateBox::DateBox(QWidget* parent, const QString& name) : TextBox(parent, name) {
    connect(this, &QLineEdit::editingFinished, this, &DateBox::commitText);
}

void DateBox::SetPatterns(const QString& entry, const QString& display, const QString& yearMonth) {
    entry_ = entry;
    display_ = display;
    yearMonth_ = yearMonth;
    SetValue(value_);
}

void DateBox::SetValue(const Value& v) {
    const Date d = v.toDate();
    value_ = d.isValid() && d.date() >= firstEraDay() ? Value(Date(d.date())) : Value();
    setText(value_.isNull() ? QString() : FormatDate(value_.toDate(), display_));
}

Date DateBox::Parse(const QString& input) {
    const QString t = input.trimmed();
    if (t.isEmpty()) return Date();
    static const QRegularExpression digits8(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression gregorian(QStringLiteral("^(\\d{4})\\s*[/.\\-年]\\s*(\\d{1,2})\\s*[/.\\-月]\\s*(\\d{1,2})\\s*日?$"));
    static const QRegularExpression era(QStringLiteral(
        "^(明治|大正|昭和|平成|令和|[MTSHRmtshr])\\s*(\\d{1,2}|元)\\s*[/.年]\\s*(\\d{1,2})\\s*[/.月]\\s*(\\d{1,2})\\s*日?$"));
    QDate d;
    if (auto m = digits8.match(t); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (m = gregorian.match(t); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (m = era.match(t); m.hasMatch()) {
        const Era* e = FindEra(m.captured(1));
        const int year = m.captured(2) == QStringLiteral("元") ? 1 : m.captured(2).toInt();
        if (!e) return Date();
        d = EraToDate(*e, year, m.captured(3).toInt(), m.captured(4).toInt());
    }
    if (!d.isValid() || d < firstEraDay()) return Date();
    return Date(d);
}

QString DateBox::FormatDate(const Date& date, const QString& pattern) {
    if (!date.isValid() || (pattern.contains(u'g', Qt::CaseInsensitive) && !EraOf(date.date()))) return QString();
    return Format(Value(Date(date.date())), pattern);
}

void DateBox::commitText() {
    if (text().trimmed().isEmpty()) {
        SetValue(Value());
        return;
    }
    const Date d = Parse(text());
    // A text that is no date is refused: the box shows its last date again.
    SetValue(d.isValid() ? Value(d) : value_);
}

void DateBox::focusOutEvent(QFocusEvent* e) {
    commitText();
    TextBox::focusOutEvent(e);
}
