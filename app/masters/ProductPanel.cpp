/*
 * Builds the product detail panel's fields and moves values between them and the product data.
 * Build places the widgets and sets every member pointer, so it must run before the other methods.
 * Clear and Fill load the boxes, Fill from Current商品. Gather reads them back into a 商品詳細 for
 * Entry商品詳細. RecalcStock keeps 在庫金額 in step with the quantity and stock cost. MoveKey moves focus
 * between the drop-downs, and ApplyDecimals switches number formats in the panel and a grid.
 */
#include "app/masters/ProductPanel.h"

#include "app/core/masters.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Place.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

NumberBox* numberBox(QWidget* parent, const QString& name, const Twips& at, double limit, const QString& pattern) {
    auto* box = Place<NumberBox>(parent, name, at);
    box->SetPattern(pattern);
    // The range is symmetric: a limit of L allows -L to L.
    box->SetRange(-limit, limit);
    SetInputPalette(box);
    return box;
}

}  // namespace

void ProductPanelFields::Build(QWidget* p, const QString& kanaName) {
    auto label = [p](const QString& name, const QString& text, int left, int top) {
        MakeLabel(p, u"lbl"_s + name, text, {left, top, 1000, 330});
    };
    const QString number = u"##,###,##0"_s;
    // Rows are 470 twips apart from 500, so the first five rows sit at 500, 970, 1440, 1910 and
    // 2380.
    constexpr int row = 470;
    int top = 500;
    label(u"品名"_s, u"品　名"_s, 120, top);
    txt品名 = Place<TextBox>(p, u"txt品名"_s, {1140, top, 5400, 330});
    txt品名->SetMaxChars(100);
    top += row;
    label(u"商品区分"_s, u"商品区分"_s, 120, top);
    cmb商品区分 = Place<ComboBox>(p, u"cmb商品区分"_s, {1140, top, 2400, 330});
    label(u"単位"_s, u"単位"_s, 3700, top);
    cmb単位 = Place<ComboBox>(p, u"cmb単位"_s, {4720, top, 1800, 330});
    for (ComboBox* c : {cmb商品区分, cmb単位}) c->SetTypingAllowed(true);
    top += row;
    label(u"単価"_s, u"売単価"_s, 120, top);
    num単価 = numberBox(p, u"num単価"_s, {1140, top, 2000, 330}, 商品価格上限, number);
    label(u"仕入単価"_s, u"仕入単価"_s, 3700, top);
    num仕入単価 = numberBox(p, u"num仕入単価"_s, {4720, top, 2000, 330}, 商品価格上限, number);
    top += row;
    label(u"ふりがな"_s, u"ふりがな"_s, 120, top);
    // The caller supplies the kana box's object name.
    txtふりがな = Place<TextBox>(p, kanaName, {1140, top, 2400, 330});
    txtふりがな->SetMaxChars(100);
    label(u"売上回数"_s, u"売上回数"_s, 3700, top);
    // The limit is the largest 32-bit int.
    num売上回数 = numberBox(p, u"num売上回数"_s, {4720, top, 2000, 330}, 2147483647, u"#,###,###,##0"_s);
    top += row;
    chk在庫管理 = Place<QCheckBox>(p, u"chk在庫管理"_s, {1140, top, 1300, 330});
    chk在庫管理->setText(u"在庫管理"_s);
    chkクイック = Place<QCheckBox>(p, u"chkクイック"_s, {2500, top, 1200, 330});
    chkクイック->setText(u"クイック"_s);
    MakeLabel(p, u"lbl非課税"_s, u"非課税　売上"_s, {3700, top, 1450, 330});
    chk売上非課税 = Place<QCheckBox>(p, u"chk売上非課税"_s, {5150, top, 400, 330});
    MakeLabel(p, u"lbl仕入非課税"_s, u"仕入"_s, {5600, top, 500, 330});
    chk仕入非課税 = Place<QCheckBox>(p, u"chk仕入非課税"_s, {6150, top, 400, 330});
    top += row;
    label(u"在庫数"_s, u"在庫数"_s, 120, top);
    num在庫数 = numberBox(p, u"num在庫数"_s, {1140, top, 2000, 330}, 商品数量上限, number);
    label(u"適正在庫"_s, u"適正在庫"_s, 3700, top);
    num適正在庫数 = numberBox(p, u"num適正在庫数"_s, {4720, top, 2000, 330}, 商品数量上限, number);
    top += row;
    label(u"在庫単価"_s, u"在庫単価"_s, 120, top);
    num在庫単価 = numberBox(p, u"num在庫単価"_s, {1140, top, 2000, 330}, 商品価格上限, number);
    label(u"在庫金額"_s, u"在庫金額"_s, 3700, top);
    num在庫金額 = numberBox(p, u"num在庫金額"_s, {4720, top, 2000, 330}, 商品在庫金額上限, u"#,###,###,##0"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{txt品名, txtふりがな, cmb商品区分, cmb単位}) SetInputPalette(w);
    // Any edit of the quantity or the stock cost recomputes 在庫金額.
    QObject::connect(num在庫数, &QLineEdit::textChanged, p, [this] { RecalcStock(); });
    QObject::connect(num在庫単価, &QLineEdit::textChanged, p, [this] { RecalcStock(); });
}

void ProductPanelFields::Clear(bool withName) {
    if (withName) txt品名->clear();
    cmb商品区分->SetText({});
    txtふりがな->clear();
    cmb単位->SetText({});
    // Clear empties the number boxes (Null), while Fill for an unknown product shows 0.
    for (NumberBox* b : {num単価, num仕入単価, num在庫数, num適正在庫数, num在庫単価, num在庫金額, num売上回数})
        b->SetValue(Value());
    for (QCheckBox* b : {chk売上非課税, chk仕入非課税, chkクイック, chk在庫管理}) b->setChecked(false);
}

void ProductPanelFields::Fill(const QString& name) {
    const Current商品Rec& c = Current商品;
    // A non-empty 名称 in Current商品 means a product was found, and its values are shown. Otherwise
    // the panel starts a new product under the typed name.
    if (!c.名称.isEmpty()) {
        txt品名->setText(c.名称);
        cmb商品区分->SetText(c.商品区分);
        cmb単位->SetText(c.単位.value_or(QString()));
        num単価->SetValue(c.単価);
        num仕入単価->SetValue(c.仕入単価);
        txtふりがな->setText(c.ふりがな.value_or(QString()));
        chk売上非課税->setChecked(c.売上非課税.value_or(false));
        chk仕入非課税->setChecked(c.仕入非課税.value_or(false));
        chkクイック->setChecked(c.クイック);
        chk在庫管理->setChecked(c.在庫管理);
        num在庫数->SetValue(c.在庫数);
        num適正在庫数->SetValue(c.適正在庫数);
        // Setting 在庫数 and 在庫単価 fires RecalcStock through textChanged, which replaces 在庫金額.
        num在庫単価->SetValue(c.在庫単価);
        num在庫金額->SetValue(c.在庫金額);  // after the quantity and cost: the stored value shows
        num売上回数->SetValue(c.売上回数);
        return;
    }
    // For an unknown product, the typed name stays and every number starts at 0 rather than empty.
    txt品名->setText(name);
    cmb商品区分->SetText({});
    cmb単位->SetText({});
    txtふりがな->clear();
    for (NumberBox* b : {num単価, num仕入単価, num在庫数, num適正在庫数, num在庫単価, num在庫金額, num売上回数})
        b->SetValue(0);
    for (QCheckBox* b : {chkクイック, chk在庫管理, chk売上非課税, chk仕入非課税}) b->setChecked(false);
}

商品詳細 ProductPanelFields::Gather() const {
    商品詳細 p;
    p.名称 = txt品名->text();
    p.商品区分 = cmb商品区分->Text();
    p.単位 = cmb単位->Text();
    p.ふりがな = txtふりがな->text();
    auto money = [](const NumberBox* b) {
        const Value v = b->GetValue();
        // Prices and amounts become Money, quantities become doubles, and 売上回数 is passed on as
        // read. An empty box stays Null.
        return v.isNull() ? v : Value(Money::fromDouble(v.toDouble()));
    };
    auto number = [](const NumberBox* b) {
        const Value v = b->GetValue();
        return v.isNull() ? v : Value(v.toDouble());
    };
    p.単価 = money(num単価);
    p.仕入単価 = money(num仕入単価);
    p.在庫数 = number(num在庫数);
    p.適正在庫数 = number(num適正在庫数);
    p.在庫単価 = money(num在庫単価);
    p.在庫金額 = money(num在庫金額);
    p.売上回数 = num売上回数->GetValue();
    p.売上非課税 = chk売上非課税->isChecked();
    p.仕入非課税 = chk仕入非課税->isChecked();
    p.クイック = chkクイック->isChecked();
    p.在庫管理 = chk在庫管理->isChecked();
    return p;
}

void ProductPanelFields::RecalcStock() {
    // If either box is empty, or 在庫金額Of gives no value, the stored 在庫金額 is left as shown.
    if (num在庫数->IsEmpty() || num在庫単価->IsEmpty()) return;
    if (const auto v = 在庫金額Of(num在庫数->GetValue(), num在庫単価->GetValue())) num在庫金額->SetValue(*v);
}

bool ProductPanelFields::MoveKey(QObject* from, int key) const {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    struct Move { QObject* from; int key; QWidget* to; };
    const Move moves[] = {
        {cmb商品区分, Qt::Key_Right, cmb単位}, {cmb商品区分, Qt::Key_Left, txt品名},
        {cmb単位, Qt::Key_Down, num単価},       {cmb単位, Qt::Key_Up, cmb商品区分},
    };
    // Return or Enter on a drop-down moves to the next field, ahead of the arrow-key table.
    if (enter && from == cmb商品区分) return cmb単位->setFocus(), true;
    if (enter && from == cmb単位) return num単価->setFocus(), true;
    // A key not in the table returns false, so the caller handles it as usual.
    for (const Move& m : moves)
        if (m.from == from && m.key == key) {
            m.to->setFocus();
            return true;
        }
    return false;
}

NumberBox* ProductPanelFields::Box(const QString& name) const {
    // Found by object name as set in Build, such as "num単価". An unknown name gives nullptr.
    for (NumberBox* b : {num単価, num仕入単価, num在庫数, num適正在庫数, num在庫単価, num在庫金額, num売上回数})
        if (b->objectName() == name) return b;
    return nullptr;
}

void ProductPanelFields::ApplyDecimals(std::span<const ProductDecimalsRule> rules, const QString& salesSetting,
                                       const QString& purchaseSetting, DataGrid* grid, const QString& pattern) const {
    for (const ProductDecimalsRule& r : rules) {
        // A rule applies only when the setting it names (sales or purchase) equals its value. Its
        // grid columns are then set to "standard", and its panel boxes are given the pattern.
        if ((r.sales ? salesSetting : purchaseSetting) != QStringView(r.value)) continue;
        for (int c : r.columns) grid->SetColumnFormat(c, u"standard"_s);
        for (const char16_t* box : r.boxes) Box(QString::fromUtf16(box))->SetPattern(pattern);
    }
}
