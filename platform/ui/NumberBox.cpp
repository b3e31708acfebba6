/*
 * Typed input passes through NumberValidator, which reads the box's current pattern and range on
 * each keystroke, so SetPattern and SetRange take effect on the next edit. A refused keystroke
 * beeps and emits refused. GetValue strips commas and parses the rest as a plain number. SetValue
 * shows the number again through format, which groups, rounds and trims trailing places by what
 * SetPattern derived.
 */
#include "platform/ui/NumberBox.h"

#include <QApplication>
#include <QLocale>
#include <QValidator>
#include <cmath>

namespace {

// Accepts what could still become a number in range: the empty text, a lone
// sign when negatives are allowed, digits (thousands separators ignored) and
// as many decimals as the pattern has.
class NumberValidator : public QValidator {
public:
    explicit NumberValidator(NumberBox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int&) const override {
        QString t = input;
        t.remove(u',');
        t = t.trimmed();
        if (t.isEmpty()) return Acceptable;
        // A lone minus counts as the start of a number only when the range allows negatives.
        if (t == QLatin1String("-")) return box_->Minimum() < 0 ? Intermediate : Invalid;
        const int dot = t.indexOf(u'.');
        const int decimals = decimalsOf(box_->Pattern());
        // Pattern "#,##0.0#" allows two places, so "1.234" is refused; with no point in the
        // pattern any point is refused.
        if (dot >= 0 && (decimals == 0 || t.size() - dot - 1 > decimals)) return Invalid;
        for (int i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            // Only ASCII digits pass, since isDigit alone also admits digits of other scripts.
            if (c.isDigit() && c.unicode() < 128) continue;
            if (c == u'-' && i == 0) continue;
            if (c == u'.') continue;
            return Invalid;
        }
        bool ok = false;
        const double v = t.toDouble(&ok);
        // Text that does not parse is kept as a partial entry only when it ends in a point.
        if (!ok) return t.endsWith(u'.') ? Intermediate : Invalid;
        if (v > box_->Maximum() || v < box_->Minimum()) {
            // A partial number on its way into a range that starts above 0.
            if (v >= 0 && v < box_->Minimum()) return Intermediate;
            return Invalid;
        }
        return Acceptable;
    }
    static int decimalsOf(const QString& pattern) {
        const int dot = pattern.indexOf(u'.');
        return dot < 0 ? 0 : int(pattern.size() - dot - 1);
    }
private:
    NumberBox* box_;
};

}  // namespace

NumberBox::NumberBox(QWidget* parent, const QString& name) : TextBox(parent, name) {
    setValidator(new NumberValidator(this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // inputRejected fires when the validator refuses a keystroke, which then inserts nothing.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        QApplication::beep();
        emit refused();
    });
}

void NumberBox::SetPattern(const QString& pattern) {
    pattern_ = pattern;
    group_ = pattern.contains(u',');
    const int dot = pattern.indexOf(u'.');
    decimals_ = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    // Pattern "0.0#" gives decimals_ 2 and minDecimals_ 1: one place is always shown, the second
    // only when it is not zero.
    minDecimals_ = dot < 0 ? 0 : int(pattern.mid(dot + 1).count(u'0'));
    // Shows the current value again in the new pattern.
    SetValue(GetValue());
}

void NumberBox::SetRange(double minimum, double maximum) {
    min_ = minimum;
    max_ = maximum;
}

Value NumberBox::GetValue() const {
    QString t = text();
    t.remove(u',');
    t = t.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (t.isEmpty() || !ok) return Value();
    // With no decimals the value is rounded to the nearest integer, halves away from zero, so
    // "2.5" gives 3.
    if (decimals_ == 0) return Value(qint64(std::llround(v)));
    return Value(v);
}

void NumberBox::SetValue(const Value& v) {
    // Null, empty or blank text values all empty the box.
    if (v.isNull() || v.isEmpty() || (v.isText() && v.toString().trimmed().isEmpty())) {
        setText(QString());
        return;
    }
    setText(format(v.toDouble()));
}

QString NumberBox::format(double v) const {
    QLocale c = QLocale::c();
    // Grouping uses commas, the only separator GetValue strips.
    if (!group_) c.setNumberOptions(QLocale::OmitGroupSeparator);
    else c.setNumberOptions(QLocale::DefaultNumberOptions);
    QString t = c.toString(v, 'f', decimals_);
    // Optional places ("#") are not shown as trailing zeros.
    if (decimals_ > minDecimals_) {
        const int dot = int(t.indexOf(u'.'));
        while (t.size() - dot - 1 > minDecimals_ && t.endsWith(u'0')) t.chop(1);
        // The point is dropped when no place is left, so pattern "#.##" shows 3 as "3".
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t;
}

void NumberBox::focusOutEvent(QFocusEvent* e) {
    // A partial entry ("-", "12.") settles into its number, or empties.
    SetValue(GetValue());
    TextBox::focusOutEvent(e);
}
