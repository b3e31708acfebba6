/*
 * Builds the bulk deletion tab from one table. The top row holds a name box with a lookup button
 * for each side, and ten 実行 buttons sit below, each with its label to the right. Buttons 1 and 3
 * delete the customer or supplier typed in the box above them. Every other number goes to
 * RunBulkDelete as the BulkDelete of that number. The lookups only fill the boxes, and the deletes
 * read the boxes only when clicked.
 */
#include "app/maintenance/HosyuDeleteTab.h"

#include "app/core/masters.h"
#include "app/maintenance/Hosyu.h"
#include "app/masters/MasterLookups.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The 実行 buttons by number, with the label beside each and their row:
// the sales side on the left, the purchase side on the right.
struct DeleteButton {
    // The button's number names it and picks its handler. The table runs in screen order, not
    // number order.
    int number;
    const char16_t* label;
    int column;  // 0 sales side, 1 purchase side
    int row;
};
const DeleteButton kButtons[] = {
    {1, u"指定された顧客情報と、売上伝票を削除する", 0, 1},
    {8, u"すべての顧客情報と売上伝票を削除する", 0, 2},
    {7, u"コード表を削除する", 0, 3},
    {6, u"すべての商品情報を削除", 0, 4},
    {2, u"すべての売上伝票を削除", 0, 5},
    {10, u"すべてのデータを削除し初期状態に戻す", 0, 6},
    {3, u"指定された仕入先情報と、仕入伝票を削除する", 1, 1},
    {4, u"すべての仕入伝票を削除", 1, 2},
    {9, u"すべての仕入先情報と仕入伝票を削除する", 1, 3},
    {5, u"すべての見積書を削除", 1, 4},
};

// Positions are in the form's units. With kRowStep 720, button 10 on row 6 sits at top 120 + 6 ×
// 720 = 4440, and row 0 holds the name boxes.
constexpr int kColumnLeft[] = {240, 6840}, kRowTop = 120, kRowStep = 720;

}  // namespace

HosyuDeleteTab::HosyuDeleteTab(QWidget* parent, HosyuContext&) : QWidget(parent) {
    setObjectName(u"HosyuDeleteTab"_s);
    // The list is sized before the loop so each button can be stored at its number minus one,
    // whatever the table's order.
    buttons_.resize(10);
    txt顧客名 = Place<TextBox>(this, u"txt顧客名"_s, {kColumnLeft[0], kRowTop, 4200, 360});
    cmd顧客参照 = MakeButton(this, u"cmd顧客参照"_s, u"顧客"_s, {kColumnLeft[0] + 4320, kRowTop, 900, 360});
    txt仕入先名 = Place<TextBox>(this, u"txt仕入先名"_s, {kColumnLeft[1], kRowTop, 4200, 360});
    cmd仕入先参照 = MakeButton(this, u"cmd仕入先参照"_s, u"仕入先"_s, {kColumnLeft[1] + 4320, kRowTop, 900, 360});
    connect(cmd顧客参照, &QPushButton::clicked, this, &HosyuDeleteTab::cmd顧客参照_Click);
    connect(cmd仕入先参照, &QPushButton::clicked, this, &HosyuDeleteTab::cmd仕入先参照_Click);

    for (const DeleteButton& d : kButtons) {
        const int left = kColumnLeft[d.column], top = kRowTop + d.row * kRowStep;
        const QString name = u"cmd一括削除%1"_s.arg(d.number);
        CommandButton* b = MakeButton(this, name, u"実行"_s, {left, top, 900, 480});
        MakeLabel(this, u"lbl一括削除%1"_s.arg(d.number), QString::fromUtf16(d.label), {left + 1000, top, 5200, 480});
        buttons_[d.number - 1] = b;
        // Only the number is captured. The handler is chosen from it at click time: 1 and 3 use
        // the name boxes, and the rest become a BulkDelete.
        const int n = d.number;
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == 1)
                cmd一括削除1_Click();
            else if (n == 3)
                cmd一括削除3_Click();
            else
                RunBulkDelete(BulkDelete(n));
        });
    }
}

// A number outside 1 to 10 gives a null pointer, because QList::value returns a default value
// there.
CommandButton* HosyuDeleteTab::button(int number) const { return buttons_.value(number - 1); }

void HosyuDeleteTab::cmd一括削除1_Click() {
    // The delete sets this flag when the name box should take the focus afterward.
    bool focus = false;
    DelSiteiKokyaku(txt顧客名->text(), &focus);
    if (focus) txt顧客名->setFocus();
}

void HosyuDeleteTab::cmd一括削除3_Click() {
    bool focus = false;
    DelSiteiSiireaki(txt仕入先名->text(), &focus);
    if (focus) txt仕入先名->setFocus();
}

void HosyuDeleteTab::cmd顧客参照_Click() {
    // The name is cleared first, so a cancelled lookup leaves Current顧客 with no name while the box
    // keeps its text.
    Current顧客.名称.clear();
    const auto name = LookupCustomer(this);
    Current顧客.名称 = name.value_or(QString());
    if (name) txt顧客名->setText(*name);
}

void HosyuDeleteTab::cmd仕入先参照_Click() {
    if (auto name = LookupSupplier(this)) {
        txt仕入先名->setText(*name);
        txt仕入先名->setFocus();
    }
}
