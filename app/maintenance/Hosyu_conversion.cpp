/*
 * Drives the data-conversion tab: the user picks a source product from the drivers' list, points
 * at its data file and reads it in. cmdCnv読込_Click finds the driver by the list's text and runs it
 * on the data file in use. Through callbacks the driver shows and moves the screen's shared bar
 * and sets this tab's label. When the driver ran and is marked as recalculating, the customer
 * balances are recomputed inside one transaction. A list text that matches no driver makes browse
 * and read do nothing.
 */
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/conversion/Drivers.h"
#include "app/core/ledger.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuConversionTab.h"
#include "platform/os/Dialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/Place.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The path FormInit proposes together with the "VKT Pro" entry.
const QString kVktPath = u"c:\\ZedoriVKT\\data\\VktData2K.mdb"_s;

// The bar and the label repaint during a run at most every 50 ms.
constexpr int kConversionRepaintMs = 50;

// The file of that name in the folder, in whatever letter case a copy from
// Windows gave it; the name as given when there is none.
QString joinFileName(const QString& folder, const QString& name) {
    // Each file of the folder is compared case-insensitively, so a file "VKTDATA2K.MDB" answers a
    // wanted "VktData2K.mdb". With no match the name is joined as given.
    const QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return dir.filePath(name);
}

}  // namespace

HosyuConversionTab::HosyuConversionTab(QWidget* parent, HosyuContext& ctx) : QWidget(parent), ctx_(ctx) {
    setObjectName(u"HosyuConversionTab"_s);
    Frame3D* shown = MakeFrame(this, u"FrameConvert"_s, {240, 240, 8400, 1200});
    MakeLabel(shown, u"lblコンバート1"_s, u"データコンバート"_s, {120, 120, 3000, 300});
    lblコンバート2 = MakeLabel(shown, u"lblコンバート2"_s, QString(), {120, 600, 8100, 360});

    Frame3D* source = MakeFrame(this, u"FrameSource"_s, {240, 1680, 8400, 2400});
    MakeLabel(source, u"lblアプリ名"_s, u"コンバート元"_s, {120, 240, 1500, 360});
    cmbアプリ名 = Place<ComboBox>(source, u"cmbアプリ名"_s, {1680, 240, 2400, 360});
    MakeLabel(source, u"lblSrcPath"_s, u"データの場所"_s, {120, 840, 1500, 360});
    txtSrcPath = Place<TextBox>(source, u"txtSrcPath"_s, {1680, 840, 6480, 360});
    cmdCnv参照 = MakeButton(source, u"cmdCnv参照"_s, u"パス参照"_s, {1680, 1440, 1500, 600});
    cmdCnv読込 = MakeButton(source, u"cmdCnv読込"_s, u"読込"_s, {3360, 1440, 1500, 600});

    connect(cmdCnv参照, &QPushButton::clicked, this, [this] { cmdCnv参照_Click(); });
    connect(cmdCnv読込, &QPushButton::clicked, this, [this] { cmdCnv読込_Click(); });
    // Leaving the list proposes the product's location, or empties the box.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        // The application-wide focus signal reports the widget that lost the focus; only the
        // list's own loss is acted on.
        if (old == cmbアプリ名) cmbアプリ名_LostFocus();
    });
}

// The list takes the drivers' entries in their order. The path is set directly, since
// cmbアプリ名_LostFocus only runs once the list loses the focus.
void HosyuConversionTab::FormInit() {
    QStringList entries;
    for (const conversion::DriverDesc& d : conversion::Drivers()) entries << d.entry;
    cmbアプリ名->SetWords(entries);
    cmbアプリ名->SetText(u"VKT Pro"_s);
    txtSrcPath->setText(kVktPath);
}

void HosyuConversionTab::cmbアプリ名_LostFocus() {
    const conversion::DriverDesc* d = conversion::FindDriver(cmbアプリ名->Text());
    // A text no driver knows, typed or empty, empties the path.
    txtSrcPath->setText(d ? d->proposed : QString());
}

void HosyuConversionTab::cmdCnv参照_Click() {
    // A cancelled folder choice, or no driver for the list's text, leaves the path as it was.
    const std::optional<QString> folder = SelectFolder();
    if (!folder) return;
    const conversion::DriverDesc* d = conversion::FindDriver(cmbアプリ名->Text());
    if (!d) return;
    txtSrcPath->setText(QDir::toNativeSeparators(joinFileName(*folder, d->fileName)));
}

void HosyuConversionTab::cmdCnv読込_Click() {
    const QString path = txtSrcPath->text();
    const conversion::DriverDesc* d = conversion::FindDriver(cmbアプリ名->Text());
    if (!d) return;
    ProgressBar* bar = ctx_.PBar;
    // Repaints are limited to one every 50 ms. The callbacks capture this stack object by
    // reference, so they serve only while RunDriver runs.
    Repainter repaint(kConversionRepaintMs);
    conversion::DriverUi ui;
    ui.showBar = [bar](bool on) { bar->setVisible(on); };
    ui.setBar = [bar, &repaint](int v) { bar->setValue(v); repaint(); };
    ui.label = [this, &repaint](const QString& t) { lblコンバート2->setText(t); repaint(); };
    const conversion::DriverResult r = conversion::RunDriver(*d, path, DataEnv.Ws, DataEnv.DataDB, ui);
    if (r.ran && d->recalculates) recalculateCustomers();
}

// After a sales product's data came over: the customer ledger's balances,
// whichever side the opening-balance tab shows (the supplier ledger was not
// touched by such a run).
void HosyuConversionTab::recalculateCustomers() {
    // If the user declines the question, nothing is recalculated.
    if (!ShowMsg(Msg::その他確認, u"残高再計算をします"_s)) return;
    ProgressBar* bar = ctx_.PBar;
    Repainter repaint(kConversionRepaintMs);
    bar->setValue(0);
    bar->show();
    try {
        // The commit runs only after the whole recalculation. A DbError skips it, hides the bar
        // and reports the failure.
        Transaction t(DataEnv.Ws);
        Recalc売上残高([&](int done, int total) {
            // A total of 0 shows 100 instead of dividing by zero; 3 of 12 done shows 25.
            bar->setValue(total ? done * 100 / total : 100);
            repaint();
        });
        t.commit();
    } catch (const DbError& e) {
        bar->hide();
        ReportDbFailure(e, u"残高の再計算"_s);
        return;
    }
    bar->hide();
    ShowMsg(Msg::その他メッセージ, u"残高の再計算を終わりました"_s);
}
