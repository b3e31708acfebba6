#include "platform/ui/DateBox.h"

#include "platform/text/DateText.h"
#include "platform/text/Format.h"
#include "platform/ui/Units.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

bool isEraPattern(const QString& pattern) { return pattern.contains(u'g', Qt::CaseInsensitive); }

Date toDate(const std::optional<QDate>& d) { return d ? Date(*d) : Date(); }

}  // namespace

namespace {

// The drop-down arrow of a date box: a narrow button inside the box's right
// edge, as wide as a combo box's arrow. The date comes first: a box whose
// width cannot hold its widest date beside the arrow leaves the arrow out
// (the calendar then drops down by Alt+Down or a double-click), so that no
// figure of a date is ever hidden behind it.
class DropArrow : public QObject {
public:
    explicit DropArrow(DateBox* box) : QObject(box), box_(box), button_(new QToolButton(box)) {
        setObjectName(QStringLiteral("dropArrow"));
        button_->setObjectName(QStringLiteral("calendarButton"));
        button_->setArrowType(Qt::DownArrow);
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setCursor(Qt::ArrowCursor);
        QObject::connect(button_, &QToolButton::clicked, box, &DateBox::ShowCalendar);
        box->installEventFilter(this);
    }

    void Fit() {
        const int frame = box_->hasFrame() ? box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box_) : 0;
        const int width = box_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box_);
        // QLineEdit keeps 2 pixels on each side of its text.
        const int room = box_->width() - 2 * frame - 4;
        const bool shown = room - width >= widestDate();
        button_->setVisible(shown);
        button_->setGeometry(box_->width() - frame - width, frame, width, box_->height() - 2 * frame);
        box_->setTextMargins(0, 0, shown ? width : 0, 0);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
            Fit();
            break;
        case QEvent::MouseButtonDblClick:
            box_->ShowCalendar();
            return true;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    // The widest text of the box's patterns: two-digit months and days, and
    // each era's widest year.
    int widestDate() const {
        const QFontMetrics fm = box_->fontMetrics();
        int widest = 0;
        for (const QString& pattern : {box_->EntryPattern(), box_->DisplayPattern()})
            for (const QDate d : {QDate(1988, 12, 28), QDate(2018, 12, 28), QDate(2048, 12, 28)})
                widest = std::max(widest, fm.horizontalAdvance(DateBox::FormatDate(Date(d), pattern)));
        return widest;
    }

    DateBox* box_;
    QToolButton* button_;
};

DropArrow* dropArrowOf(const DateBox* box) { return box->findChild<DropArrow*>(QStringLiteral("dropArrow"), Qt::FindDirectChildrenOnly); }

}  // namespace

DateBox::DateBox(QWidget* parent, const QString& name) : TextBox(parent, name) {
    connect(this, &QLineEdit::editingFinished, this, &DateBox::commitText);
    new DropArrow(this);
}

void DateBox::SetPatterns(const QString& entry, const QString& display, const QString& yearMonth) {
    entry_ = entry;
    display_ = display;
    yearMonth_ = yearMonth;
    SetValue(value_);
    if (DropArrow* arrow = dropArrowOf(this)) arrow->Fit();
}

bool DateBox::TakesMonth() const { return !entry_.contains(u'd', Qt::CaseInsensitive); }

bool DateBox::canShow(const Date& d) const {
    if (!d.isValid()) return false;
    return (!isEraPattern(entry_) && !isEraPattern(display_)) || EraOf(d.date()) != nullptr;
}

void DateBox::showValue(const QString& pattern) {
    shown_ = value_.isNull() ? QString() : FormatDate(value_.toDate(), pattern);
    setText(shown_);
}

void DateBox::SetValue(const Value& v) {
    const Date d = v.toDate();
    value_ = canShow(d) ? Value(Date(d.date())) : Value();
    showValue(hasFocus() ? entry_ : display_);
}

Date DateBox::Parse(const QString& text) { return toDate(ReadDateText(text)); }

Date DateBox::ParseMonth(const QString& text) { return toDate(ReadMonthText(text)); }

QString DateBox::FormatDate(const Date& date, const QString& pattern) {
    if (!date.isValid() || (isEraPattern(pattern) && !EraOf(date.date()))) return QString();
    return Format(Value(Date(date.date())), pattern);
}

std::optional<QDate> DateBox::Day() const {
    if (value_.isNull()) return std::nullopt;
    const QDate d = value_.toDate().date();
    return d.isValid() ? std::optional(d) : std::nullopt;
}

QString DateBox::DayText() const {
    const auto day = Day();
    return day ? day->toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

std::optional<Value> DateBox::TextValue() const {
    // The text the box put there itself is not read again: a month box would
    // lose its day, and a two-digit year its century.
    if (text() == shown_) return value_;
    if (text().trimmed().isEmpty()) return Value();
    const Date d = TakesMonth() ? ParseMonth(text()) : Parse(text());
    if (!canShow(d)) return std::nullopt;
    return Value(Date(d.date()));
}

void DateBox::commitText() {
    const Value before = value_;
    // A text that is no date is refused: the box shows its last date again.
    if (const auto typed = TextValue()) value_ = *typed;
    showValue(hasFocus() ? entry_ : display_);
    if (value_ != before) emit valueEdited(value_);
}

void DateBox::pick(const QDate& day) {
    if (calendar_) calendar_->hide();
    setFocus(Qt::PopupFocusReason);
    const Value before = value_;
    if (canShow(Date(day))) value_ = Value(Date(day));
    showValue(entry_);
    if (value_ != before) emit valueEdited(value_);
}

void DateBox::focusInEvent(QFocusEvent* e) {
    // Coming back from the calendar keeps what is typed.
    if (e->reason() != Qt::PopupFocusReason) showValue(entry_);
    TextBox::focusInEvent(e);
}

void DateBox::focusOutEvent(QFocusEvent* e) {
    // The calendar takes the focus while it is down; the box is not left.
    if (e->reason() == Qt::PopupFocusReason) {
        TextBox::focusOutEvent(e);
        return;
    }
    commitText();
    TextBox::focusOutEvent(e);
    showValue(display_);
    if (value_.isNull()) emit leftEmpty();
}

void DateBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        ShowCalendar();
        e->accept();
        return;
    }
    TextBox::keyPressEvent(e);
}

void DateBox::ShowCalendar() {
    if (!calendar_) calendar_ = new DateBoxCalendar(this);
    // What is typed so far counts, when it reads as a date.
    const auto typed = TextValue();
    const Value shown = typed && !typed->isNull() ? *typed : value_;
    const QDate day = shown.isNull() ? ProgramToday() : shown.toDate().date();
    calendar_->ShowMonth(day);
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    // Under the box, or over it where the screen ends below; inside the
    // screen either way (the frame counted, now that it is shown).
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        QRect frame = calendar_->frameGeometry();
        if (frame.bottom() > area.bottom()) frame.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
        const QPoint at = PlaceInside(frame.size(), frame.topLeft() + QPoint(frame.width() / 2, frame.height() / 2), area);
        if (at != calendar_->frameGeometry().topLeft()) calendar_->move(at);
    }
    calendar_->Days()->setFocus(Qt::PopupFocusReason);
}

DateBoxCalendar* DateBox::Calendar() const { return calendar_ && calendar_->isVisible() ? calendar_ : nullptr; }

DateBoxCalendar::DateBoxCalendar(DateBox* box) : QWidget(box, Qt::Popup), box_(box) {
    setObjectName(QStringLiteral("calendar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    previous_ = new QToolButton(this);
    previous_->setObjectName(QStringLiteral("previousMonth"));
    previous_->setArrowType(Qt::LeftArrow);
    next_ = new QToolButton(this);
    next_->setObjectName(QStringLiteral("nextMonth"));
    next_->setArrowType(Qt::RightArrow);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("title"));
    title_->setAlignment(Qt::AlignCenter);
    bar->addWidget(previous_);
    bar->addWidget(title_, 1);
    bar->addWidget(next_);
    column->addLayout(bar);
    days_ = new QCalendarWidget(this);
    days_->setNavigationBarVisible(false);
    days_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    days_->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    days_->setFirstDayOfWeek(Qt::Sunday);
    days_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    column->addWidget(days_);
    connect(previous_, &QToolButton::clicked, days_, &QCalendarWidget::showPreviousMonth);
    connect(next_, &QToolButton::clicked, days_, &QCalendarWidget::showNextMonth);
    connect(days_, &QCalendarWidget::currentPageChanged, this, &DateBoxCalendar::showTitle);
    connect(days_, &QCalendarWidget::clicked, box_, &DateBox::pick);
    connect(days_, &QCalendarWidget::activated, box_, &DateBox::pick);
}

void DateBoxCalendar::ShowMonth(const QDate& day) {
    // An era calendar has no days before the first era.
    days_->setMinimumDate(isEraPattern(box_->YearMonthPattern()) ? JapaneseEras().front().start : QDate(100, 1, 1));
    days_->setSelectedDate(day);
    days_->setCurrentPage(day.year(), day.month());
    showTitle(days_->yearShown(), days_->monthShown());
}

void DateBoxCalendar::showTitle(int year, int month) {
    QDate first(year, month, 1);
    // The first month of the era calendar begins inside the month.
    if (const QDate min = days_->minimumDate(); first < min) first = min;
    title_->setText(DateBox::FormatDate(Date(first), box_->YearMonthPattern()));
}

QString DateBoxCalendar::Title() const { return title_->text(); }
