// The shared line grid in a configuration other than the sales slip's: a
// purchase-like line table of 13 columns with a frame of 100 lines.
#include "app/lines/LineGrid.h"

#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Indices follow the order of kColumns below, so Col商品名 is 1 and Col備考 is 12.
enum Col : int { Col行番号, Col商品名, Col数量, Col単位, Col単価, Col金額, Col商品区分, Col仕入非課税, Colメモ, ColBold, Col実績取得, Col小計, Col備考 };

// Row number, memo, bold, actual and subtotal flags are hidden. The product name is frozen at 3000
// twips, and the check columns read as booleans.
constexpr GridColumn kColumns[] = {
    {.field = u"行番号", .hidden = true, .kind = CellKind::Number},
    {.field = u"商品名", .caption = u"品名", .widthTwips = 3000, .frozen = true},
    {.field = u"数量", .caption = u"数量", .format = u"#,###", .kind = CellKind::Number},
    {.field = u"単位", .caption = u"単位"},
    {.field = u"単価", .caption = u"単価", .format = u"#,###", .kind = CellKind::Number},
    {.field = u"金額", .caption = u"金額", .format = u"#,###", .kind = CellKind::Number},
    {.field = u"商品区分", .caption = u"商品区分"},
    {.field = u"仕入非課税", .caption = u"非", .kind = CellKind::Check},
    {.field = u"メモ", .hidden = true, .kind = CellKind::Check},
    {.field = u"Bold", .hidden = true, .kind = CellKind::Check},
    {.field = u"実績取得", .hidden = true, .kind = CellKind::Check},
    {.field = u"小計", .hidden = true, .kind = CellKind::Check},
    {.field = u"備考", .caption = u"備考"},
};

// The work table and its sort table share this schema, one column per grid column.
const QString kTable = u"(行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, "
                       u"商品区分 TEXT(255), 仕入非課税 BIT, メモ BIT, Bold BIT, 実績取得 BIT, 小計 BIT, 備考 TEXT(255))"_s;

class LineGridTest : public AppFixture {
protected:
    QWidget window;
    LineGrid* g = nullptr;
    // The field list leaves out 行番号 and 小計, both of which the grid shows as columns.
    const LineTable lines{u"w仕入明細試験"_s, u"w仕入明細試験ソート"_s,
                          {u"商品名"_s, u"数量"_s, u"単位"_s, u"単価"_s, u"金額"_s, u"商品区分"_s, u"仕入非課税"_s,
                           u"メモ"_s, u"Bold"_s, u"実績取得"_s, u"備考"_s}};

    // The work tables must exist before BindLines. ClearLines then sets up the frame of 100 empty
    // lines that the tests start from, and the window is sized and shown so the grid has displayed
    // rows for TopRow.
    void SetUp() override {
        AppFixture::SetUp();
        DataEnv.WorkDB.execute(u"create table work.w仕入明細試験 "_s + kTable);
        DataEnv.WorkDB.execute(u"create table work.w仕入明細試験ソート "_s + kTable);
        auto* v = new QVBoxLayout(&window);
        g = new LineGrid(&window, u"Grid明細"_s);
        v->addWidget(g);
        g->SetColumns(kColumns);
        g->BindLines(lines);
        g->ClearLines();
        window.resize(800, 300);
        window.show();
    }
    void TearDown() override {
        // The grid is deleted before the fixture's teardown; window, its parent, is a member and
        // is destroyed after the test.
        delete g;
        AppFixture::TearDown();
    }
    void name(int row, const QString& n) { g->SetCell(row, Col商品名, Value(n)); }
    // Lists the first n product names, with "-" for a Null name, e.g. "A B - C".
    QString names(int n) const {
        QStringList out;
        for (int r = 0; r < n; ++r) out << (g->Cell(r, Col商品名).isNull() ? u"-"_s : g->Cell(r, Col商品名).toString());
        return out.join(u' ');
    }
};

TEST_F(LineGridTest, ClearCountAndInsertInAnotherConfiguration) {
    EXPECT_EQ(g->RowCount(), 100);
    EXPECT_EQ(g->FilledLines(), 0);
    for (int r = 0; r < 5; ++r) name(r, QString(QChar(u'A' + r)));
    g->SetCell(1, Col備考, Value(u"note"_s));
    EXPECT_EQ(g->FilledLines(), 5);
    g->SetCurrentCell(2, Col数量);
    ASSERT_TRUE(g->InsertAtCurrent());
    EXPECT_EQ(names(7), u"A B - C D E -"_s);
    EXPECT_EQ(g->CurrentRow(), 2);
    EXPECT_EQ(g->CurrentColumn(), int(Col数量));
    EXPECT_EQ(g->RowCount(), 100);
    name(99, u"LAST"_s);
    g->SetCurrentCell(0, Col商品名);
    EXPECT_FALSE(g->InsertAtCurrent());
    EXPECT_EQ(g->Cell(99, Col商品名).toString(), u"LAST"_s);
}

TEST_F(LineGridTest, DropsMoveOrCopyAndKeepTheView) {
    for (int r = 0; r < 40; ++r) name(r, QString::number(r + 1));
    g->SetCell(29, Col備考, Value(u"note"_s));
    int drops = 0;
    QObject::connect(g, &LineGrid::LineDropped, g, [&] {
        ++drops;
        g->RunDrop(LineGrid::MoveCaption);
    });
    g->SetTopRow(20);
    const int top = g->TopRow();
    ASSERT_GT(top, 0);
    emit g->RowDropped(29, top + 3);  // line 30 onto the fourth displayed line
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(g->TopRow(), top) << "the former top line stays at the top";
    EXPECT_EQ(g->CurrentRow(), top + 2) << "the displayed row above the drop row";
    EXPECT_EQ(g->Cell(top + 3, Col商品名).toString(), u"30"_s);
    EXPECT_EQ(g->Cell(top + 3, Col備考).toString(), u"note"_s);
    EXPECT_EQ(明細DragData.DragFromRow, 0);
    // A copy takes the drop row's place and adds a line.
    QObject::disconnect(g, &LineGrid::LineDropped, nullptr, nullptr);
    QObject::connect(g, &LineGrid::LineDropped, g, [&] { g->RunDrop(LineGrid::CopyCaption); });
    emit g->RowDropped(0, 2);
    EXPECT_EQ(names(4), u"1 2 1 3"_s);
    EXPECT_EQ(g->RowCount(), 101);
    // NextMode switches between the move and copy captions and returns any other text unchanged.
    EXPECT_EQ(LineGrid::NextMode(LineGrid::MoveCaption), LineGrid::CopyCaption);
    EXPECT_EQ(LineGrid::NextMode(LineGrid::CopyCaption), LineGrid::MoveCaption);
    EXPECT_EQ(LineGrid::NextMode(u"x"_s), u"x"_s);
}

}  // namespace
