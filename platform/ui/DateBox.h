#pragma once
// A date input box that may be empty, shown in the Gregorian calendar
// ("yy/mm/dd", "yyyy/mm/dd") or in the Japanese era calendar
// ("ggg ee年mm月dd日"). It reads what is typed with the shared date reader
// (every form of DateText.h); a box whose entry pattern has no day takes a
// month. A text that is no date, or a date that the box's patterns cannot
// show (before the first era in an era pattern), is refused when the box is
// left: the box goes back to its last date.
//
// While the box has the focus it shows its entry pattern, otherwise its
// display pattern. Alt+Down or the arrow at its right edge drops down a
// calendar titled by the year-month pattern ("yyyy年 mm月", "ggg ee年 mm月");
// a click or Enter on a day takes that day.
#include "platform/db/Value.h"
#include "platform/ui/TextBox.h"

class DateBoxCalendar;

class DateBox : public TextBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr, const QString& name = QString());

    // Patterns in the date-box words: y year, m month, d day, g era name,
    // e year of the era.
    void SetPatterns(const QString& entry, const QString& display, const QString& yearMonth);
    QString EntryPattern() const { return entry_; }
    QString DisplayPattern() const { return display_; }
    QString YearMonthPattern() const { return yearMonth_; }
    // True when the entry pattern has no day: the box takes a month.
    bool TakesMonth() const;

    // Null when empty, else the Date.
    Value GetValue() const { return value_; }
    // The day of the date, its time left out; nullopt when empty.
    std::optional<QDate> Day() const;
    // The day as "yyyy/mm/dd" whatever the box shows (a two-digit or era
    // year reads back only by guessing); the empty text when empty. What a
    // screen hands over as a date in text.
    QString DayText() const;
    // A date the patterns cannot show empties the box.
    void SetValue(const Value& v);
    // What the text in the box stands for now, before the box is left: Null
    // when empty, the date typed; nullopt when it is no date the box can show.
    std::optional<Value> TextValue() const;

    // The date a typed day text stands for; invalid when none.
    static Date Parse(const QString& text);
    // The same for a box that takes a month: a month text gives its first day.
    static Date ParseMonth(const QString& text);
    // A date in a pattern; era patterns give an empty text before the first era.
    static QString FormatDate(const Date& d, const QString& pattern);

    // Drops the calendar down on the box's date (today when empty).
    void ShowCalendar();
    // The calendar, while it is down; nullptr otherwise.
    DateBoxCalendar* Calendar() const;

signals:
    // The user changed the date: typed and left the box, or picked a day.
    void valueEdited(const Value& value);
    // The box was left empty (the moment a screen fills in its default date).
    void leftEmpty();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class DateBoxCalendar;
    void commitText();
    void pick(const QDate& day);
    bool canShow(const Date& d) const;
    void showValue(const QString& pattern);
    QString entry_ = QStringLiteral("yyyy/mm/dd");
    QString display_ = QStringLiteral("yyyy/mm/dd");
    QString yearMonth_ = QStringLiteral("yyyy年 mm月");
    Value value_;
    QString shown_;  // the text the box last showed for value_
    DateBoxCalendar* calendar_ = nullptr;
};

// The drop-down calendar of a DateBox: a title in the box's year-month
// pattern, buttons for the previous and next month, and the days.
class QCalendarWidget;
class QLabel;
class QToolButton;
class DateBoxCalendar : public QWidget {
    Q_OBJECT
public:
    explicit DateBoxCalendar(DateBox* box);
    QString Title() const;
    QCalendarWidget* Days() const { return days_; }
    void ShowMonth(const QDate& day);

private:
    void showTitle(int year, int month);
    DateBox* box_;
    QLabel* title_;
    QToolButton* previous_;
    QToolButton* next_;
    QCalendarWidget* days_;
};
