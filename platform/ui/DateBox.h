#pragma once
// A date input box that may be empty, shown in the Gregorian calendar
// ("yyyy/mm/dd") or in the Japanese era calendar ("ggg ee年mm月dd日"). Either
// form can be typed, and "yyyymmdd" too; a text that is no date, or a date
// before the first era, is refused when the box is left: the box goes back to
// its last date.
#include "platform/db/Value.h"
#include "platform/ui/TextBox.h"

class DateBox : public TextBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr, const QString& name = QString());

    // Patterns in the date-box words: y year, m month, d day, g era name,
    // e year of the era. The year-month pattern is kept for month entry.
    void SetPatterns(const QString& entry, const QString& display, const QString& yearMonth);
    QString EntryPattern() const { return entry_; }
    QString DisplayPattern() const { return display_; }
    QString YearMonthPattern() const { return yearMonth_; }

    // Null when empty, else the Date.
    Value GetValue() const { return value_; }
    void SetValue(const Value& v);

    // The date a text stands for; invalid when none.
    static Date Parse(const QString& text);
    // A date in a pattern; era patterns give an empty text before the first era.
    static QString FormatDate(const Date& d, const QString& pattern);

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void commitText();
    QString entry_ = QStringLiteral("yyyy/mm/dd");
    QString display_ = QStringLiteral("yyyy/mm/dd");
    QString yearMonth_ = QStringLiteral("yyyy年 mm月");
    Value value_;
};
