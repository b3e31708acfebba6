/*
 * Shows the work database's 専用伝票 table in a grid beneath an explanatory label, with a close
 * button. The constructor builds the widgets and Form_Load binds the table; a read failure is
 * reported and leaves the grid unbound. Activating a row opens DenpyoImg with the row's 伝票区分, 伝票名,
 * 備考 and No.
 */
#include "app/editors/SenyoDenpyoList.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/editors/DenpyoImg.h"
#include "platform/ui/DataGrid.h"

#include <QLabel>

// SetDenpyo opens this form by name through ShowForm.
VKT_REGISTER_FORM(SenyoDenpyoList);

namespace {

// These indexes must follow the order of kColumns; showPictures reads cells through them.
enum Col { colボタン, col伝票区分, col伝票名, col価格, col枚数, colサイズ, col備考, colNo };
// The first column has no field and shows a check cell; 価格 is formatted as Currency.
constexpr GridColumn kColumns[] = {
    {u"ボタン", u"", 400, GridAlign::Centre, {}, true, false, CellKind::Check},
    {u"伝票区分", u"伝票区分", 1200, GridAlign::Left, {}, true},
    {u"伝票名", u"伝票名", 1200, GridAlign::Left, {}, true},
    {u"価格", u"価格", 1100, GridAlign::Right, u"Currency", true, false, CellKind::Number},
    {u"枚数", u"枚数", 800, GridAlign::Right, {}, true},
    {u"サイズ", u"サイズ", 1100, GridAlign::Left, {}, true},
    {u"備考", u"備考", 3000, GridAlign::Left, {}, true},
    {u"No", u"No", 600, GridAlign::Right, {}, true},
};

const FormButton<SenyoDenpyoList> kSenyoDenpyoListButtons[] = {
    {0, u"cmd閉じる", u"閉じる", &Form::UnloadNow, {8760, 5280, 1000, 480}},
};

}  // namespace

SenyoDenpyoList::SenyoDenpyoList() : Form(QStringLiteral("SenyoDenpyoList")) {
    Setup(QStringLiteral("専用伝票リスト"), 9960, 5880);
    Label1 = MakeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("下表はモルベクスの専用伝票リストです。VKTⅡで使用可能なものは左端にチェックマークがあるものです。"
                                      "明細行をダブルクリックすると伝票フォームが見れます。   伝票の規格、価格は変更される場合もあります。"
                                      "最新情報はモルベクスのホームページで確認して下さい。"),
                       {120, 120, 9720, 720}, Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    TDBGrid = Place<DataGrid>(this, QStringLiteral("TDBGrid"), {120, 900, 9720, 4260});
    TDBGrid->SetColumns(kColumns);
    // A double-click reaches showPictures with the row index.
    connect(TDBGrid, &DataGrid::RowActivated, this, &SenyoDenpyoList::showPictures);
    SetButtons(this, kSenyoDenpyoListButtons);
}

void SenyoDenpyoList::Form_Load() {
    try {
        TDBGrid->BindTable([] { return DataEnv.WorkDB; }, QStringLiteral("専用伝票"));
    } catch (const DbError& e) {
        // On failure, the grid stays unbound and the form stays open.
        ReportDbFailure(e, QStringLiteral("専用伝票リストの読み込み"));
    }
}

void SenyoDenpyoList::showPictures(int row) {
    // Guards against an index outside the grid, such as -1.
    if (row < 0 || row >= TDBGrid->RowCount()) return;
    auto* img = qobject_cast<DenpyoImg*>(ShowForm(QStringLiteral("DenpyoImg")));
    // If ShowForm does not return a DenpyoImg, nothing is shown.
    if (!img) return;
    // The caption is "区分  名", then CR LF, then 備考; No is passed as the raw cell value, which
    // StationeryPictures accepts only from 1 to 32.
    img->ShowStationery(TDBGrid->Cell(row, col伝票区分).toString() + u"  "_qs + TDBGrid->Cell(row, col伝票名).toString() +
                            u"\r\n"_qs + TDBGrid->Cell(row, col備考).toString(),
                        TDBGrid->Cell(row, colNo));
}
