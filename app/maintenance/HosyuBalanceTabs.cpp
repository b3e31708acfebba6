/*
 * Provides three maintenance tabs that edit work tables in WorkDB through bound grids and leave
 * reading and storing to the balance and history routines. HosyuOpeningTab handles opening
 * balances of customers or suppliers, HosyuPeriodTaxTab handles closing-date tax lines for one
 * name and period, and HosyuHistoryTab handles the per-name product history. Each tab's combo
 * selects the side, and any text other than 売上 counts as purchase. Reads, stores and line deletes
 * run in a transaction on DataEnv.Ws, and a DbError is reported instead of thrown.
 */
#include "app/maintenance/HosyuBalanceTabs.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/balances.h"
#include "app/maintenance/history.h"
#include "app/masters/MasterLookups.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QFocusEvent>
#include <QLabel>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The 名称 and 仕入先名 columns have the same width; the side decides which one is visible.
const GridColumn kOpeningColumns[] = {
    {u"チェック", u"", 420, GridAlign::Centre, {}, false, false, CellKind::Check},
    {u"名称", u"顧　客　名", 4305, GridAlign::Left, {}, false, false, CellKind::Text, false, false, false, {}, Ime::On, 100},
    {u"仕入先名", u"仕入先名", 4305, GridAlign::Left, {}, false, true, CellKind::Text, false, false, false, {}, Ime::On, 100},
    {u"残高", u"残高", 1800, GridAlign::Right, u"#,###", false, false, CellKind::Number, false, false, false, {}, Ime::Off},
};

// The largest opening balance, either sign, in yen.
constexpr double kMaxOpening = 999999999;

// A typed amount as whole yen: "1,000" reads 1000; letters and fractions
// are not amounts.
std::optional<qint64> wholeYen(const Value& v) {
    if (v.isNumber()) {
        const double d = v.toDouble();
        // A number with a fraction is refused: 12.5 gives nothing, and 1000.0 gives 1000.
        if (d != std::floor(d)) return std::nullopt;
        return qint64(d);
    }
    QString text = v.toString();
    // Commas are removed wherever they are, so "1,000" becomes 1000. Text such as "12.5" or "abc"
    // fails toLongLong and is not an amount, while " -300 " reads −300.
    text.remove(u',');
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

HosyuOpeningTab::HosyuOpeningTab(QWidget* parent, HosyuContext& ctx) : QWidget(parent), ctx_(ctx) {
    setObjectName(u"HosyuOpeningTab"_s);
    MakeLabel(this, u"lbl区分"_s, u"区分"_s, {240, 120, 600, 360});
    cmb期首区分 = Place<ComboBox>(this, u"cmb期首区分"_s, {900, 120, 1200, 360});
    MakeLabel(this, u"lbl日付"_s, u"日付"_s, {2400, 120, 600, 360});
    txt日付 = Place<DateBox>(this, u"txt日付"_s, {3060, 120, 1335, 360});
    cmd期首参照 = MakeButton(this, u"cmd期首参照"_s, u"顧客"_s, {240, 780, 1100, 480});
    cmd登録 = MakeButton(this, u"cmd登録"_s, u"登録"_s, {1440, 780, 1100, 480});
    cmd削除 = MakeButton(this, u"cmd削除"_s, u"行削除"_s, {2640, 780, 1100, 480});
    cmd残高再計算 = MakeButton(this, u"cmd残高再計算"_s, u"残高再計算"_s, {4200, 780, 1500, 480});
    Form::MakeKeyLegend(MakeLegendStrip(this, u"lblKeys期首"_s, {240, 540, 3500, 240}), u"F3 F5 F6",
                        {u"cmd期首参照", u"cmd登録", u"cmd削除"});
    Grid明細 = new DataGrid(this, u"Grid明細"_s);
    PlaceTwips(Grid明細, 240, 1440, 11100, 5400);
    Grid明細->SetColumns(kOpeningColumns);
    Grid明細->SetEditable(true);
    Grid明細->SetNewRowLine(true);
    MakeLabel(this, u"lbl合計"_s, u"合 計"_s, {7200, 6960, 900, 360});
    txt合計 = Place<TextBox>(this, u"txt合計"_s, {8160, 6960, 1800, 360});
    txt合計->setReadOnly(true);
    txt合計->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl削除中 = MakeLabel(this, u"lbl削除中"_s, u"削除中です･･･"_s, {4200, 3600, 3000, 480}, Qt::AlignCenter);
    lbl削除中->hide();

    cmb期首区分->installEventFilter(this);
    connect(cmd期首参照, &QPushButton::clicked, this, &HosyuOpeningTab::cmd期首参照_Click);
    connect(cmd登録, &QPushButton::clicked, this, &HosyuOpeningTab::cmd登録_Click);
    connect(cmd削除, &QPushButton::clicked, this, &HosyuOpeningTab::cmd削除_Click);
    connect(cmd残高再計算, &QPushButton::clicked, this, &HosyuOpeningTab::cmd残高再計算_Click);
    ctx.BindKey(u"cmd期首参照"_s, cmd期首参照);
    ctx.BindKey(u"cmd登録"_s, cmd登録);
    ctx.BindKey(u"cmd削除"_s, cmd削除);

    connect(Grid明細, &DataGrid::BeforeColUpdate, this, [](CellUpdate& u) {
        // Only the balance column is checked. A null value passes unchanged, so the cell can be
        // emptied.
        if (u.col != Col残高 || u.newValue.isNull()) return;
        const auto yen = wholeYen(u.newValue);
        if (!yen) {
            u.newValue = Value();
            // A refused entry is cancelled and its value emptied.
            u.cancel = true;
            return;
        }
        // Stores the parsed integer, so typed "1,000" is written as the number 1000.
        u.newValue = Value(*yen);
    });
    connect(Grid明細, &DataGrid::AfterColUpdate, this, [this](int row, int col) {
        if (col != Col残高) return;
        const Value v = Grid明細->Cell(row, Col残高);
        try {
            // An amount beyond 999,999,999 either way, such as 1,000,000,000, is cleared and the
            // cursor returns to the cell. A zero is cleared unless the company setting displays
            // zeros.
            if (!v.isNull() && std::abs(v.toDouble()) > kMaxOpening) {
                Grid明細->SetCell(row, Col残高, Value());
                Grid明細->SetCurrentCell(row, Col残高);
            } else if (!v.isNull() && v.toDouble() == 0 && !自社情報Settings.単価数量ゼロ表示) {
                Grid明細->SetCell(row, Col残高, Value());
            }
            // The total is recomputed after every balance change, including a cleared cell.
            Calc期首残高();
        } catch (const DbError& e) {
            ReportDbFailure(e, u"期首残高の入力"_s);
        }
    });
    connect(Grid明細, &DataGrid::EnterKey, this, [this](int row, int col, bool& handled) {
        if (col != Col残高) return;
        // Enter in the balance column is always handled here; an empty balance keeps the cursor
        // where it is.
        handled = true;
        if (Grid明細->Cell(row, Col残高).isNull()) return;
        // A new row is appended only from the last row, and only when the cursor is not already on
        // the new-row line. The cursor then moves to the next row's name column, clamped to the
        // last row.
        if (row + 1 >= Grid明細->RowCount() && !Grid明細->AtNewRowLine()) AddNewRec期首();
        Grid明細->SetCurrentCell(std::min(row + 1, Grid明細->RowCount() - 1), nameColumn());
    });
    connect(Grid明細, &DataGrid::DoubleClick, this, [this](int row, int col) {
        // Anywhere in a line, a double-click ticks or unticks it; the check
        // cell itself has flipped already.
        if (col == Colチェック || row < 0 || row >= Grid明細->RowCount()) return;
        try {
            Grid明細->SetCell(row, Colチェック, Value(!Grid明細->Cell(row, Colチェック).toBool()));
        } catch (const DbError& e) {
            ReportDbFailure(e, u"行の指定"_s);
        }
    });
    connect(Grid明細, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"期首残高の入力"_s); });
}

void HosyuOpeningTab::FormInit() {
    cmb期首区分->SetWords({u"売上"_s, u"仕入"_s});
    cmb期首区分->SetText(u"売上"_s);
    cmd期首参照->setText(u"顧客"_s);
    Grid明細->SetColumnCaption(Col名称, u"顧　客　名"_s);
    Grid明細->SetColumnHidden(Col名称, false);
    Grid明細->SetColumnHidden(Col仕入先名, true);
    // Binds the grid only after the columns are set for the sales side.
    rebind();
}

bool HosyuOpeningTab::PurchaseSide() const { return cmb期首区分->Text() != u"売上"; }

bool HosyuOpeningTab::eventFilter(QObject* o, QEvent* e) {
    if (o == cmb期首区分 && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Opening the combo's own list and switching windows do not count as leaving it, so the
        // side changes only when focus really moves on.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) cmb期首区分_LostFocus();
    }
    return QWidget::eventFilter(o, e);
}

void HosyuOpeningTab::cmb期首区分_LostFocus() {
    const bool purchase = PurchaseSide();
    cmd期首参照->setText(purchase ? u"仕入先"_s : u"顧客"_s);
    if (purchase) Grid明細->SetColumnCaption(Col仕入先名, u"仕入先名"_s);
    else Grid明細->SetColumnCaption(Col名称, u"顧　客　名"_s);
    Grid明細->SetColumnHidden(Col仕入先名, !purchase);
    Grid明細->SetColumnHidden(Col名称, purchase);
    // Each side change replaces the work table's contents with the chosen side's balances.
    purchase ? Read仕入期首() : Read売上期首();
}

void HosyuOpeningTab::rebind() {
    try {
        Grid明細->BindTable([] { return DataEnv.WorkDB; }, u"w期首"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"期首残高の表示"_s);
    }
}

void HosyuOpeningTab::readSide(bool purchase) {
    // The progress bar is shown only for the sales side, which runs at form load.
    if (!purchase) ctx_.PBar->Show(20), ctx_.PBar->show();
    Value first;
    try {
        // One transaction: the work table's rows are written in one go.
        Transaction t(DataEnv.Ws);
        // The Value returned here becomes the date shown. A failure leaves it null, which leads to
        // the empty branch below.
        first = Read期首(purchase);
        t.commit();
    } catch (const DbError& e) {
        ReportDbFailure(e, purchase ? u"仕入期首の読み込み"_s : u"売上期首の読み込み"_s);
    }
    if (!purchase) ctx_.PBar->Show(90);
    // Rebinds even after a failure, so the grid shows whatever the work table now holds.
    rebind();
    if (!first.isNull()) {
        txt日付->SetValue(first);
        Calc期首残高();
        Grid明細->setFocus();
        Grid明細->SetCurrentCell(0, nameColumn());
    } else {
        txt合計->clear();
        // The purchase side asks for a date before it saves.
        if (purchase) txt日付->SetValue(Value());
    }
    if (!purchase) ctx_.PBar->Show(100), ctx_.PBar->hide();
}

void HosyuOpeningTab::Read売上期首() { readSide(false); }
void HosyuOpeningTab::Read仕入期首() { readSide(true); }

void HosyuOpeningTab::Calc期首残高() {
    try {
        const Value sum = ::Calc期首残高();
        // A null sum leaves the box empty; otherwise the sum is shown as an integer via toInt.
        txt合計->setText(sum.isNull() ? QString() : QString::number(sum.toInt()));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"期首残高の合計"_s);
    }
}

void HosyuOpeningTab::Clear期首() {
    try {
        DataEnv.WorkDB.execute(u"delete from w期首"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"期首残高の消去"_s);
    }
    rebind();
    // The date falls back to today once the table is emptied.
    txt日付->SetValue(Value(Date(Today())));
    txt合計->clear();
}

void HosyuOpeningTab::AddNewRec期首() {
    try {
        Grid明細->Model()->AppendRow();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"行の追加"_s);
    }
}

bool HosyuOpeningTab::Chk期首() {
    // The date is required before the duplicate check and the save.
    if (txt日付->GetValue().isNull()) {
        ShowMsg(Msg::入力必須入力なし, u"日付が"_s);
        txt日付->setFocus();
        return false;
    }
    std::optional<期首Duplicate> twice;
    try {
        // A result means at least one name appears twice on this side. It carries a row id and the
        // name to show.
        twice = 重複期首(PurchaseSide());
    } catch (const DbError& e) {
        ReportDbFailure(e, u"期首残高の確認"_s);
        return false;
    }
    if (!twice) return true;
    for (int r = 0; r < Grid明細->RowCount(); ++r)
        if (Grid明細->Model()->RowId(r) == twice->rowid) Grid明細->SetCurrentRow(r);
    ShowMsg(Msg::入力重複, u"["_s + twice->name + u"] "_s);
    Grid明細->setFocus();
    return false;
}

void HosyuOpeningTab::cmd期首参照_Click() {
    // Commits a pending edit before the lookup dialog opens.
    Grid明細->CommitEdit();
    const auto name = PurchaseSide() ? LookupSupplier(this) : LookupCustomer(this);
    const int col = nameColumn();
    if (name && !name->isEmpty()) {
        try {
            int row = Grid明細->CurrentRow();
            // With no current row, a row is appended and the name goes into it.
            if (row < 0) {
                AddNewRec期首();
                row = Grid明細->RowCount() - 1;
            }
            Grid明細->SetCell(row, col, Value(*name));
            Grid明細->SetCurrentCell(row, Col残高);
        } catch (const DbError& e) {
            ReportDbFailure(e, u"名称の入力"_s);
        }
    } else if (Grid明細->CurrentRow() >= 0) {
        Grid明細->SetCurrentCell(Grid明細->CurrentRow(), col);
    }
    Grid明細->setFocus();
}

void HosyuOpeningTab::cmd登録_Click() {
    // An edit that cannot be committed stops the registration before any question is asked.
    if (Grid明細->IsEditing() && !Grid明細->CommitEdit()) return;
    if (!Chk期首()) return;
    const bool purchase = PurchaseSide();
    const QString subject = purchase ? u"仕入期首"_s : u"売上期首"_s;
    if (!ShowMsg(Msg::登録確認, subject)) return;
    try {
        Transaction t(DataEnv.Ws);
        // Uses the date from the box; Chk期首 has already ensured it is not null.
        Entry期首(purchase, txt日付->GetValue().toDate().date());
        t.commit();
    } catch (const DbError& e) {
        ReportDbFailure(e, subject + u"の登録"_s);
        return;
    }
    ShowMsg(Msg::登録完了, subject);
    // After a save, the table is emptied and the same side is read back, so the grid shows what
    // was stored. The date becomes the first read date, today, or empty on the purchase side with
    // no rows.
    Clear期首();
    readSide(purchase);
    txt日付->setFocus();
}

void HosyuOpeningTab::cmd削除_Click() {
    if (Grid明細->IsEditing() && !Grid明細->CommitEdit()) return;
    const bool purchase = PurchaseSide();
    lbl削除中->show();
    // Repaints at once so the label is drawn before the delete blocks the screen.
    lbl削除中->repaint();
    try {
        Transaction t(DataEnv.Ws);
        LineDelete期首(purchase);
        t.commit();
    } catch (const DbError& e) {
        lbl削除中->hide();
        ReportDbFailure(e, u"期首の行削除"_s);
        return;
    }
    lbl削除中->hide();
    rebind();
    Grid明細->setFocus();
    if (Grid明細->RowCount() > 0) Grid明細->SetCurrentCell(0, Col名称);
}

void HosyuOpeningTab::cmd残高再計算_Click() {
    // The callback receives percentages and hides the bar once it reaches 100.
    Run残高再計算(PurchaseSide(), [this](int percent) {
        ctx_.PBar->Show(percent);
        ctx_.PBar->setVisible(percent < 100);
    });
}

namespace {

const GridColumn kPeriodTaxColumns[] = {
    {u"チェック", u"", 420, GridAlign::Centre, {}, false, false, CellKind::Check},
    {u"日付", u"日付", 1500, GridAlign::Centre, u"yy/mm/dd", true, false, CellKind::Date},
    {u"商品名", u"名　　称", 4000, GridAlign::Left, {}, true},
    {u"金額", u"金額", 1800, GridAlign::Right, u"#,###", true, false, CellKind::Number},
};

}  // namespace

HosyuPeriodTaxTab::HosyuPeriodTaxTab(QWidget* parent, HosyuContext& ctx) : QWidget(parent) {
    setObjectName(u"HosyuPeriodTaxTab"_s);
    MakeLabel(this, u"lbl消費税保守区分"_s, u"区分"_s, {240, 120, 600, 360});
    cmb消費税保守区分 = Place<ComboBox>(this, u"cmb消費税保守区分"_s, {900, 120, 1200, 360});
    lbl消費税保守 = MakeLabel(this, u"lbl消費税保守"_s, u"顧客名"_s, {240, 600, 900, 360});
    txt締日名称 = Place<TextBox>(this, u"txt締日名称"_s, {1200, 600, 4200, 360});
    txt締日名称->SetMaxChars(100);
    cmd消費税保守参照 = MakeButton(this, u"cmd消費税保守参照"_s, u"顧客"_s, {5520, 600, 1100, 360});
    Form::MakeKeyLegend(MakeLegendStrip(this, u"lblKeys消費税保守"_s, {5520, 360, 1100, 240}), u"F3", {u"cmd消費税保守参照"});
    MakeLabel(this, u"lbl期間"_s, u"期　間"_s, {240, 1080, 900, 360});
    txt開始 = Place<DateBox>(this, u"txt開始"_s, {1200, 1080, 1350, 360});
    Label30 = MakeLabel(this, u"Label30"_s, u"～"_s, {2580, 1080, 180, 360}, Qt::AlignCenter);
    txt終了 = Place<DateBox>(this, u"txt終了"_s, {2760, 1080, 1350, 360});
    cmd読込消費税保守 = MakeButton(this, u"cmd読込消費税保守"_s, u"読込"_s, {240, 1560, 1100, 480});
    cmd行削除消費税保守 = MakeButton(this, u"cmd行削除消費税保守"_s, u"行削除"_s, {1440, 1560, 1100, 480});
    cmd消費税保守クリア = MakeButton(this, u"cmd消費税保守クリア"_s, u"クリア"_s, {2640, 1560, 1100, 480});
    Grid締日消費税 = new DataGrid(this, u"Grid締日消費税"_s);
    PlaceTwips(Grid締日消費税, 240, 2160, 8400, 5000);
    Grid締日消費税->SetColumns(kPeriodTaxColumns);
    Grid締日消費税->SetEditable(true);
    cmb消費税保守区分->installEventFilter(this);
    connect(cmd読込消費税保守, &QPushButton::clicked, this, &HosyuPeriodTaxTab::cmd読込消費税保守_Click);
    connect(cmd行削除消費税保守, &QPushButton::clicked, this, &HosyuPeriodTaxTab::cmd行削除消費税保守_Click);
    connect(cmd消費税保守参照, &QPushButton::clicked, this, &HosyuPeriodTaxTab::cmd消費税保守参照_Click);
    connect(cmd消費税保守クリア, &QPushButton::clicked, this, &HosyuPeriodTaxTab::cmd消費税保守クリア_Click);
    connect(Grid締日消費税, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"行の指定"_s); });
    ctx.BindKey(u"cmd消費税保守参照"_s, cmd消費税保守参照);
}

void HosyuPeriodTaxTab::FormInit() {
    cmb消費税保守区分->SetWords({u"売上"_s, u"仕入"_s});
    cmb消費税保守区分->SetText(u"売上"_s);
    lbl消費税保守->setText(u"顧客名"_s);
    cmd消費税保守参照->setText(u"顧客"_s);
}

bool HosyuPeriodTaxTab::PurchaseSide() const { return cmb消費税保守区分->Text() != u"売上"; }

bool HosyuPeriodTaxTab::eventFilter(QObject* o, QEvent* e) {
    if (o == cmb消費税保守区分 && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Applies the same focus rule as the opening tab: only a real move away changes the side's
        // captions.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) cmb消費税保守区分_LostFocus();
    }
    return QWidget::eventFilter(o, e);
}

void HosyuPeriodTaxTab::cmb消費税保守区分_LostFocus() {
    const bool purchase = PurchaseSide();
    cmd消費税保守参照->setText(purchase ? u"仕入先"_s : u"顧客"_s);
    // Only the captions change; unlike the opening tab, nothing is reloaded.
    lbl消費税保守->setText(purchase ? u"仕入先名"_s : u"顧客名"_s);
}

void HosyuPeriodTaxTab::rebind() {
    try {
        Grid締日消費税->BindTable([] { return DataEnv.WorkDB; }, u"w締日消費税"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"締日消費税の表示"_s);
    }
}

void HosyuPeriodTaxTab::cmd読込消費税保守_Click() {
    締日消費税Query q;
    q.purchase = PurchaseSide();
    q.name = txt締日名称->text();
    q.from = txt開始->GetValue().toDate().date();
    q.to = txt終了->GetValue().toDate().date();
    // Nothing happens without a name, and the current list stays as it is.
    if (q.name.isEmpty()) return;
    try {
        Transaction t(DataEnv.Ws);
        Read月締消費税(q);
        t.commit();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"締日消費税の読み込み"_s);
        return;
    }
    // Remembered only after a successful read, so a later line delete works on the list actually
    // shown.
    listedPurchase_ = q.purchase;
    listedName_ = q.name;
    rebind();
}

void HosyuPeriodTaxTab::cmd行削除消費税保守_Click() {
    if (Grid締日消費税->IsEditing() && !Grid締日消費税->CommitEdit()) return;
    try {
        // With no ticked line there is only a prompt, and nothing is deleted.
        if (!締日消費税Ticked()) {
            ShowMsg(Msg::その他メッセージ, u"削除行を指定してください"_s);
            return;
        }
        // The rows of the name and side the list was read for, whatever the
        // boxes show now.
        締日消費税Query q;
        q.purchase = listedPurchase_;
        q.name = listedName_;
        Transaction t(DataEnv.Ws);
        LineDelete締日消費税(q);
        t.commit();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"締日消費税の行削除"_s);
        return;
    }
    rebind();
}

void HosyuPeriodTaxTab::cmd消費税保守参照_Click() {
    const auto name = PurchaseSide() ? LookupSupplier(this) : LookupCustomer(this);
    if (name && !name->isEmpty()) txt締日名称->setText(*name);
}

void HosyuPeriodTaxTab::cmd消費税保守クリア_Click() {
    txt締日名称->clear();
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    try {
        DataEnv.WorkDB.execute(u"delete from w締日消費税"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"締日消費税の消去"_s);
    }
    // Forgets the listed name, so the list no longer belongs to anyone.
    listedName_.clear();
    rebind();
    cmd消費税保守参照->setText(u"顧客"_s);
    lbl消費税保守->setText(u"顧客名"_s);
    // The side goes back to 売上 last, matching the captions set just above.
    cmb消費税保守区分->SetText(u"売上"_s);
}

namespace {

const GridColumn kHistoryColumns[] = {
    {u"チェック", u"", 420, GridAlign::Centre, {}, false, false, CellKind::Check},
    {u"code", u"code", 700, GridAlign::Right, {}, true, false, CellKind::Number},
    {u"名称", u"品　　　名", 3600, GridAlign::Left, {}, false, false, CellKind::Text, false, false, false, {}, Ime::On, 100},
    {u"商品区分", u"商品区分", 1500, GridAlign::Left, {}, false, false, CellKind::Text, false, false, false, {}, Ime::Keep, 50},
    {u"単位", u"単位", 800, GridAlign::Left, {}, false, false, CellKind::Text, false, false, false, {}, Ime::On, 20},
    {u"単価", u"単  価", 1400, GridAlign::Right, u"#,###", false, false, CellKind::Number, false, false, false, {}, Ime::Off},
    {u"非課税", u"非課税", 700, GridAlign::Centre, {}, false, false, CellKind::Check},
    {u"回数", u"回  数", 1000, GridAlign::Right, u"#,###", false, false, CellKind::Number, false, false, false, {}, Ime::Off},
};

}  // namespace

HosyuHistoryTab::HosyuHistoryTab(QWidget* parent, HosyuContext&) : QWidget(parent) {
    setObjectName(u"HosyuHistoryTab"_s);
    MakeLabel(this, u"lbl区分"_s, u"区分"_s, {240, 120, 600, 360});
    cmb区分 = Place<ComboBox>(this, u"cmb区分"_s, {900, 120, 1200, 360});
    // Unlike the other tabs, the side words are set here once rather than in a FormInit.
    cmb区分->SetWords({u"売上"_s, u"仕入"_s});
    MakeLabel(this, u"lbl売上仕入区分"_s, u"顧客名"_s, {240, 600, 900, 360});
    cmb顧客売上実績 = Place<ComboBox>(this, u"cmb顧客売上実績"_s, {1200, 600, 4200, 360});
    cmb顧客売上実績->SetTypingAllowed(true);
    cmd顧客商品実績 = MakeButton(this, u"cmd顧客商品実績"_s, u"顧客"_s, {5520, 600, 1100, 360});
    cmd読込 = MakeButton(this, u"cmd読込"_s, u"読込"_s, {6720, 600, 1100, 360});
    cmd登録商品実績 = MakeButton(this, u"cmd登録商品実績"_s, u"登録"_s, {240, 1080, 1100, 480});
    cmd行削除 = MakeButton(this, u"cmd行削除"_s, u"行削除"_s, {1440, 1080, 1100, 480});
    Grid商品売上実績 = new DataGrid(this, u"Grid商品売上実績"_s);
    PlaceTwips(Grid商品売上実績, 240, 1680, 11100, 5400);
    Grid商品売上実績->SetColumns(kHistoryColumns);
    Grid商品売上実績->SetEditable(true);
    Grid商品売上実績->SetNewRowLine(true);
    connect(cmd読込, &QPushButton::clicked, this, &HosyuHistoryTab::cmd読込_Click);
    connect(cmd顧客商品実績, &QPushButton::clicked, this, &HosyuHistoryTab::cmd顧客商品実績_Click);
    connect(cmd登録商品実績, &QPushButton::clicked, this, &HosyuHistoryTab::cmd登録商品実績_Click);
    connect(cmd行削除, &QPushButton::clicked, this, &HosyuHistoryTab::cmd行削除_Click);
    connect(Grid商品売上実績, &DataGrid::AfterColUpdate, this, [this](int row, int) {
        // A line added on the new-row line takes the next code.
        if (!Grid商品売上実績->Cell(row, Colcode).isNull()) return;
        try {
            // The next code is one past the table's highest. Codes 1, 2 and 5 give 6, and an empty
            // table gives 1.
            const Value next = DataEnv.WorkDB.scalar(u"select coalesce(max(code), 0) + 1 from w商品売上実績"_s);
            Grid商品売上実績->SetCell(row, Colcode, next);
        } catch (const DbError& e) {
            ReportDbFailure(e, u"商品実績の入力"_s);
        }
    });
    connect(Grid商品売上実績, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"商品実績の入力"_s); });
}

bool HosyuHistoryTab::PurchaseSide() const { return cmb区分->Text() != u"売上"; }

void HosyuHistoryTab::rebind() {
    try {
        Grid商品売上実績->BindTable([] { return DataEnv.WorkDB; }, u"w商品売上実績"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品実績の表示"_s);
    }
}

void HosyuHistoryTab::Clear売上実績() {
    cmb顧客売上実績->SetText(QString());
    try {
        DataEnv.WorkDB.execute(u"delete from w商品売上実績"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品実績の消去"_s);
    }
    const QString decimals = 自社情報Settings.売上小数;
    // Fractions in unit prices are shown only when the setting includes 単価. Both the full-width
    // and the half-width plus sign are accepted; any other value gives whole-number display.
    const bool fraction = decimals == u"単価" || decimals == u"数量＋単価" || decimals == u"数量+単価";
    Grid商品売上実績->SetColumnFormat(Col単価, fraction ? u"standard"_s : u"#,###"_s);
    rebind();
    // The side goes back to 売上 after each clear.
    cmb区分->SetText(u"売上"_s);
}

void HosyuHistoryTab::cmd読込_Click() {
    const QString name = cmb顧客売上実績->Text();
    // Without a name the read is skipped and the grid keeps its current rows.
    if (name.isEmpty()) return;
    try {
        Transaction t(DataEnv.Ws);
        Read商品実績(PurchaseSide(), name);
        t.commit();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品実績の読み込み"_s);
    }
    // Rebinds whether or not the read succeeded.
    rebind();
}

void HosyuHistoryTab::cmd顧客商品実績_Click() {
    const auto name = PurchaseSide() ? LookupSupplier(this) : LookupCustomer(this);
    if (!name || name->isEmpty()) return;
    cmb顧客売上実績->SetText(*name);
    cmb顧客売上実績->setFocus();
}

bool HosyuHistoryTab::store(bool ask, bool dropTicked) {
    const QString name = cmb顧客売上実績->Text();
    // The order of checks is: name, question, committed edit, duplicate check, and only then the
    // transaction. A failure at any step stores nothing and returns false.
    if (name.isEmpty()) return false;
    const bool purchase = PurchaseSide();
    const QString subject = purchase ? u"商品仕入実績"_s : u"商品売上実績"_s;
    if (ask && !ShowMsg(Msg::登録確認, subject)) return false;
    if (Grid商品売上実績->IsEditing() && !Grid商品売上実績->CommitEdit()) return false;
    try {
        if (const auto twice = 重複商品実績()) {
            // A name listed twice stops the store before the transaction, so ticked lines stay in
            // the work table too.
            ShowMsg(Msg::入力重複, u"["_s + *twice + u"] "_s);
            return false;
        }
        // The ticked lines leave the work table with the store, or not at all.
        Transaction t(DataEnv.Ws);
        if (dropTicked) DeleteTicked商品実績();
        Entry商品実績(purchase, name);
        t.commit();
    } catch (const DbError& e) {
        ReportDbFailure(e, subject + u"の登録"_s);
        return false;
    }
    // The completion message appears only after a successful commit.
    ShowMsg(Msg::登録完了, subject);
    return true;
}

void HosyuHistoryTab::cmd登録商品実績_Click() { store(true, false); }

void HosyuHistoryTab::cmd行削除_Click() {
    // An empty grid ends the delete at once, with no message.
    if (Grid商品売上実績->RowCount() == 0) return;
    if (Grid商品売上実績->IsEditing() && !Grid商品売上実績->CommitEdit()) return;
    try {
        if (!商品実績Ticked()) {
            // Without a ticked line, the cursor goes to the top visible row and the user is asked
            // to tick one.
            Grid商品売上実績->SetCurrentRow(Grid商品売上実績->TopRow());
            ShowMsg(Msg::その他メッセージ, u"削除行を指定してください"_s);
            return;
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品実績の行削除"_s);
        return;
    }
    if (!ShowMsg(Msg::削除伝票確認2, u"指定されたデータ"_s)) return;
    // Once the user confirms, the store runs without its own question. It removes the ticked lines
    // and stores the remainder in one transaction, and shows its own completion message.
    store(false, true);
    // Rebinds even when the store was refused, so the grid matches the work table.
    rebind();
    Grid商品売上実績->setFocus();
}
