// The product, memo phrase and postal-code lookups driven through their
// late-bound interfaces, with their windows on the offscreen platform.
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "tests/finders/Drive.h"
#include "tests/finders/FinderFiles.h"

#include <QComboBox>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// The class and interface identifiers by which Com::create makes each lookup. The customer and
// supplier pairs appear again in the registration check at the end of this file.
const QUuid ItemClsid = QUuid::fromString(u"{E5BC69BA-625F-48AB-B467-5023C8864105}"_s);
const QUuid ItemIid = QUuid::fromString(u"{B25742AD-FEB4-4906-B5BE-FEF0A8D5C18F}"_s);
const QUuid MemoClsid = QUuid::fromString(u"{5DFC7DE3-BCA8-45AC-AF83-671F5D8DED23}"_s);
const QUuid MemoIid = QUuid::fromString(u"{E052AABF-CEA3-4AE8-8FE3-93A22792FB8B}"_s);
const QUuid PostalClsid = QUuid::fromString(u"{DEAAE785-9BCE-4B60-B7AE-79608FCF4B24}"_s);
const QUuid PostalIid = QUuid::fromString(u"{E575DFC4-F689-441D-885A-D66262343B8B}"_s);

// The product window's grid is the child named TDBGrid.
DataGrid* itemGrid(Form* w) { return child<DataGrid>(w, u"TDBGrid"_s); }

// One product lookup by the callers' protocol; returns the object after
// SetRetVal for reading the outputs.
ComObject itemLookup(const QString& dataFile, const Value& selectMode, const Value& syosuMode,
                     std::function<void(Form*)> script) {
    // pcSelectMode 1 opens in single selection and 2 in multiple selection, as the tests below
    // show.
    ComObject o = Com::create(ItemClsid, ItemIid);
    o.put(u"pcFrmStyle"_s, 0);
    o.put(u"pcSelectMode"_s, selectMode);
    // An Empty syosu mode is not written, so the object's default stays in effect.
    if (!syosuMode.isEmpty()) o.put(u"pcSyosuMode"_s, syosuMode);
    o.put(u"pcDataFileName"_s, dataFile);
    // The script is registered before show so that it can drive the window while show is running.
    whenShown(u"FrmSyohinSanST"_s, script);
    o.call(u"show"_s);
    // The outputs are read only after SetRetVal.
    o.call(u"SetRetVal"_s);
    return o;
}

// Each test gets a fixture whose six products cover full values, a zero price, all-Null cells,
// voiced and half-width readings, and a name with a comma.
class ItemLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // 傘 carries every output: price 1234.5, purchase price 800, unit 本, and sales tax-exempt
        // true with purchase tax-exempt false.
        f.item(u"傘"_s, u"かさ"_s, u"雑貨"_s, Money::fromDouble(1234.5), Money::fromInt(800), u"本"_s, true, false);
        f.item(u"カップ"_s, u"カップ"_s, u"食器"_s, Money::fromInt(0), Money::fromInt(120), u"個"_s);
        // Every cell except the name and reading is Null, so the choice must fall back to empty
        // texts, zero and False.
        f.item(u"ｶﾞﾑ"_s, u"ｶﾞﾑ"_s, Value(), Value(), Value(), Value(), Value(), Value());
        f.item(u"ガム"_s, u"がむ"_s);
        f.item(u"ボルト,M8"_s, u"ぼると"_s, u"部品"_s);
        f.item(u"ナット"_s, u"なっと"_s, u"部品"_s);
        f.code(u"商品区分"_s, u"01"_s, u"雑貨"_s);
        f.code(u"商品区分"_s, u"02"_s, u"部品"_s);
    }
    FinderFiles f;
};

// Before any lookup, a fresh object reports an Empty name, a zero Money price and a False flag.
TEST_F(ItemLookup, WindowAndSingleChoice) {
    ComObject fresh = Com::create(ItemClsid, ItemIid);
    EXPECT_TRUE(fresh.get(u"pc商品名"_s).isEmpty());
    EXPECT_EQ(fresh.get(u"pc単価"_s), Value(Money()));
    EXPECT_EQ(fresh.get(u"pc売上非課税"_s), Value(false));

    // pcSyosuMode false selects the whole-number price format.
    ComObject o = itemLookup(f.data, 1, false, [](Form* w) {
        EXPECT_EQ(w->windowTitle(), u"商品検索"_s);
        EXPECT_EQ(w->size(), QSize(TwipsToPixels(9735), TwipsToPixels(7170)));
        const char16_t* keys[][2] = {{u"cmd検索", u"F5"}, {u"cmdクリア", u"F9"}, {u"cmd選択", u"F10"}, {u"cmd閉じる", u"ESC"}};
        for (const auto& [button, key] : keys) EXPECT_EQ(keyUnder(w, QString::fromUtf16(button)), QString::fromUtf16(key));
        EXPECT_EQ(child<QAbstractButton>(w, u"cmd選択モード"_s)->text(), u"単選択"_s);
        EXPECT_EQ(child<QAbstractButton>(w, u"cmd50_49"_s)->geometry(), TwipsRect(3900, 1740, 435, 435));
        EXPECT_EQ(child<QAbstractButton>(w, u"cmd50_25"_s)->text(), u"は"_s);
        // Before any search, the grid holds a single empty row.
        EXPECT_EQ(itemGrid(w)->RowCount(), 1) << "no search at load: one empty row";
        EXPECT_EQ(child<QLineEdit>(w, u"num商品数"_s)->text(), QString());
        auto* combo = child<QComboBox>(w, u"cmb商品区分"_s);
        // Two categories come from the two 商品区分 codes.
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText(), QString());
        w->grab().save(QStringLiteral(VKT_SCREENSHOT_DIR "/ItemFinder.png"));

        click(w, u"cmd50_5"_s);  // か
        // Three hits followed by the trailing empty row.
        EXPECT_EQ(gridColumn(itemGrid(w), 1).join(u','), u"傘,カップ,ｶﾞﾑ,"_s) << "か, カ, ｶ but not が";
        EXPECT_EQ(child<QLineEdit>(w, u"num商品数"_s)->text(), u"3"_s);
        // 1234.5 is shown as 1,235 under #,###.
        EXPECT_EQ(itemGrid(w)->CellText(0, 3), u"1,235"_s) << "#,### rounds";
        EXPECT_EQ(itemGrid(w)->CellText(1, 3), QString()) << "#,### leaves 0 blank";
        itemGrid(w)->SetCurrentRow(0);
        // F10 in the grid chooses the current row, 傘, and ends the lookup.
        key(itemGrid(w), Qt::Key_F10);
    });
    // Every output mirrors the chosen row's cells, including both tax flags.
    EXPECT_EQ(o.get(u"pc商品名"_s), Value(u"傘"_s));
    EXPECT_EQ(o.get(u"pc商品区分"_s), Value(u"雑貨"_s));
    EXPECT_EQ(o.get(u"pc単位"_s), Value(u"本"_s));
    EXPECT_EQ(o.get(u"pc単価"_s), Value(Money::fromDouble(1234.5)));
    EXPECT_EQ(o.get(u"pc仕入単価"_s), Value(Money::fromInt(800)));
    EXPECT_EQ(o.get(u"pc売上非課税"_s), Value(true));
    EXPECT_EQ(o.get(u"pc仕入非課税"_s), Value(false));
    EXPECT_EQ(o.get(u"pcSelectMode"_s).toInt(), 1);

    // A product with no values in its cells: empty texts, 0 and False.
    o = itemLookup(f.data, 1, true, [](Form* w) {
        type(w, u"txt商品名"_s, u"ｶﾞﾑ"_s);
        key(child(w, u"txt商品名"_s), Qt::Key_F5);
        // ｶﾞﾑ plus the trailing empty row.
        EXPECT_EQ(itemGrid(w)->RowCount(), 2);
        EXPECT_EQ(w->focusWidget(), itemGrid(w)) << "the grid takes the focus after the search";
        // A double-click in single selection chooses the row.
        doubleClickRow(itemGrid(w), 0, 1);
    });
    // Null cells come back as the empty text, zero Money and False rather than as Null.
    EXPECT_EQ(o.get(u"pc商品名"_s), Value(u"ｶﾞﾑ"_s));
    EXPECT_EQ(o.get(u"pc単位"_s), Value(u""_s));
    EXPECT_EQ(o.get(u"pc単価"_s), Value(Money()));
    EXPECT_EQ(o.get(u"pc売上非課税"_s), Value(false));
}

TEST_F(ItemLookup, SearchesFormatsAndClear) {
    itemLookup(f.data, 1, true, [](Form* w) {
        click(w, u"cmd50_5"_s);
        // syosu mode true shows the price with two decimals.
        EXPECT_EQ(itemGrid(w)->CellText(0, 3), u"1,234.50"_s) << "Standard shows two decimals";
        EXPECT_EQ(itemGrid(w)->CellText(1, 3), u"0.00"_s);
        type(w, u"txt商品名"_s, u"'"_s);
        click(w, u"cmd検索"_s);
        // The one row left is the trailing empty row.
        EXPECT_EQ(itemGrid(w)->RowCount(), 1) << "an apostrophe finds nothing, and breaks nothing";
        auto* combo = child<QComboBox>(w, u"cmb商品区分"_s);
        // The category is typed into the editable combo rather than picked from its list.
        combo->setEditText(u"部品"_s);
        type(w, u"txt商品名"_s, QString());
        key(child(w, u"txt商品名"_s), Qt::Key_F5);
        // ナ sorts before ボ, and the trailing empty row follows.
        EXPECT_EQ(gridColumn(itemGrid(w), 1).join(u'|'), u"ナット|ボルト,M8|"_s) << "by category, ordered by 名称";
        click(w, u"cmd50_36"_s);  // ゐ: every product with a reading
        // Six products with a reading plus the empty row; the typed category is ignored by the
        // kana search.
        EXPECT_EQ(itemGrid(w)->RowCount(), 7);
        EXPECT_EQ(combo->currentText(), u"部品"_s) << "the kana search keeps the boxes";
        // F9 clears the boxes, the grid and the count, and puts the focus back on the name box.
        key(combo, Qt::Key_F9);
        EXPECT_EQ(itemGrid(w)->RowCount(), 1);
        EXPECT_EQ(combo->currentText(), QString());
        EXPECT_EQ(child<QLineEdit>(w, u"num商品数"_s)->text(), QString());
        EXPECT_EQ(w->focusWidget(), child(w, u"txt商品名"_s));
        key(w->focusWidget(), Qt::Key_Escape);
    });
}

// The test covers marks made by activation, by double-clicks and by clicks in the mark column, and
// how GetCode reads them back.
TEST_F(ItemLookup, MultipleSelectionMarksAndGetCode) {
    // Opened in multiple selection: the mode button does nothing, row
    // activation and clicks in the mark column toggle marks.
    ComObject o = itemLookup(f.data, 2, Value::empty(), [](Form* w) {
        auto* mode = child<QAbstractButton>(w, u"cmd選択モード"_s);
        EXPECT_EQ(mode->text(), u"複数選択"_s);
        // In multiple selection, clicking the mode button does not switch back.
        click(w, u"cmd選択モード"_s);
        EXPECT_EQ(mode->text(), u"複数選択"_s);
        // The product forms of は have no voiced forms, so ぼると is not found.
        click(w, u"cmd50_25"_s);  // は: no voiced forms, so not ぼると
        EXPECT_EQ(itemGrid(w)->RowCount(), 1);
        type(w, u"txt商品名"_s, u"ボルト"_s);
        key(child(w, u"txt商品名"_s), Qt::Key_F5);
        EXPECT_EQ(gridColumn(itemGrid(w), 1).join(u'|'), u"ボルト,M8|"_s);
        // Double-clicking in the name column toggles the mark in column 0.
        doubleClickRow(itemGrid(w), 0, 1);
        EXPECT_TRUE(itemGrid(w)->Cell(0, 0).toBool()) << "activation marks and keeps the window open";
        doubleClickRow(itemGrid(w), 0, 0);
        EXPECT_FALSE(itemGrid(w)->Cell(0, 0).toBool()) << "a double-click in the mark column toggles once";
        doubleClickRow(itemGrid(w), 0, 0);
        EXPECT_TRUE(itemGrid(w)->Cell(0, 0).toBool());
        ASSERT_TRUE(Form::Find(u"FrmSyohinSanST"_s));
        // F10 ends the lookup with the one marked row.
        key(itemGrid(w), Qt::Key_F10);
    });
    EXPECT_EQ(o.get(u"pcSelectMode"_s).toInt(), 2);
    EXPECT_EQ(o.get(u"pcMarkCnt"_s).toInt(), 1);
    // Each marked name is followed by a comma, even a name that holds a comma itself.
    EXPECT_EQ(o.get(u"pcCodes"_s), Value(u"ボルト,M8,"_s));
    EXPECT_EQ(o.call(u"GetCode"_s, 0), Value(u"ボルト,M8"_s)) << "a name holding a comma comes back whole";
    // There is only one mark, so index 1 is out of range and throws.
    EXPECT_THROW(o.call(u"GetCode"_s, 1), ComError);

    // Opened in single selection, switched to "複　数", two marks: A and B in grid order.
    o = itemLookup(f.data, 1, false, [](Form* w) {
        click(w, u"cmd選択モード"_s);
        EXPECT_EQ(child<QAbstractButton>(w, u"cmd選択モード"_s)->text(), u"複　数"_s);
        // ッ occurs in カップ and ナット.
        type(w, u"txt商品名"_s, u"ッ"_s);  // カップ, ナット
        click(w, u"cmd検索"_s);
        ASSERT_EQ(itemGrid(w)->RowCount(), 3);
        const QRect mark1 = itemGrid(w)->visualRect(itemGrid(w)->model()->index(1, 0));
        // A single click in row 1's mark cell marks ナット.
        QTest::mouseClick(itemGrid(w)->viewport(), Qt::LeftButton, {}, mark1.center());
        // A double-click on row 0 marks カップ, because activation in multiple mode marks the row.
        doubleClickRow(itemGrid(w), 0, 1);
        click(w, u"cmd選択"_s);
    });
    EXPECT_EQ(o.get(u"pcSelectMode"_s).toInt(), 2);
    EXPECT_EQ(o.get(u"pcMarkCnt"_s).toInt(), 2);
    // The marks are listed in grid order, カップ first, even though ナット was marked first.
    EXPECT_EQ(o.get(u"pcCodes"_s), Value(u"カップ,ナット,"_s));
    // The single-choice outputs stay at their defaults.
    EXPECT_TRUE(o.get(u"pc商品名"_s).isEmpty()) << "the single outputs stay as they were";

    // No mark: 0 and the empty text.
    o = itemLookup(f.data, 2, Value::empty(), [](Form* w) { key(w, Qt::Key_F10); });
    EXPECT_EQ(o.get(u"pcMarkCnt"_s), Value(0));
    EXPECT_EQ(o.get(u"pcCodes"_s), Value(u""_s));
}

// A new object opened after an earlier choice must not carry that choice over when it is
// cancelled.
TEST_F(ItemLookup, CancelAfterAnEarlierChoice) {
    itemLookup(f.data, 1, false, [](Form* w) {
        click(w, u"cmd50_5"_s);
        click(w, u"cmd選択"_s);
    });
    // Closing without a choice leaves every single output at its default.
    ComObject o = itemLookup(f.data, 1, false, [](Form* w) { click(w, u"cmd閉じる"_s); });
    EXPECT_EQ(o.get(u"pc商品名"_s).toString(), QString());
    EXPECT_EQ(o.get(u"pc単位"_s).toString(), QString());
    EXPECT_EQ(o.get(u"pc単価"_s), Value(Money()));
    EXPECT_EQ(o.get(u"pc仕入単価"_s), Value(Money()));
    EXPECT_EQ(o.get(u"pc売上非課税"_s), Value(false));
    // When the lookup is cancelled in multiple mode, the mark count and code list stay Empty
    // instead of becoming 0 and the empty text.
    o = itemLookup(f.data, 2, false, [](Form* w) { key(w, Qt::Key_Escape); });
    EXPECT_TRUE(o.get(u"pcMarkCnt"_s).isEmpty());
    EXPECT_TRUE(o.get(u"pcCodes"_s).isEmpty());
}

// The count box shows the cap, with a thousands separator, beside 3000 rows and the empty row.
TEST(ItemLookupLimits, ThreeThousandRowsAndCount) {
    FinderFiles f;
    f.bulk([&] {
        for (int i = 0; i < 3001; ++i) f.item(u"品%1"_s.arg(i, 4, 10, QChar(u'0')), u"し%1"_s.arg(i, 4, 10, QChar(u'0')));
    });
    itemLookup(f.data, 1, false, [](Form* w) {
        click(w, u"cmd50_11"_s);  // し
        // 3000 kept rows plus the trailing empty row.
        EXPECT_EQ(itemGrid(w)->RowCount(), 3001);
        EXPECT_EQ(child<QLineEdit>(w, u"num商品数"_s)->text(), u"3,000"_s);
        click(w, u"cmd閉じる"_s);
    });
}

// A missing data file is reported once when the window loads, and again at each search.
TEST(ItemLookupLimits, UnusableDataFileIsReported) {
    FinderFiles f;
    MessageBoxScript boxes;
    itemLookup(f.folder.file(u"missing.mdb"_s), 1, false, [&](Form* w) {
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_TRUE(boxes.Last().text.contains(u"missing.mdb"_s)) << boxes.Last().text.toStdString();
        click(w, u"cmd検索"_s);
        EXPECT_EQ(itemGrid(w)->RowCount(), 1);
        // The second message comes from the failed search.
        EXPECT_EQ(boxes.Shown().size(), 2);
    });
}

// ------------------------------------------------------------------ memo

Value memoLookup(FinderFiles& f, std::function<void(Form*)> script) {
    ComObject o = Com::create(MemoClsid, MemoIid);
    o.put(u"CpDataFile"_s, f.data);
    o.put(u"CpWorkFile"_s, f.work);
    whenShown(u"FrmMemoST"_s, script);
    o.call(u"show"_s);
    const Value first = o.call(u"RetMemo"_s);
    // A second RetMemo must return the same value.
    EXPECT_EQ(o.call(u"RetMemo"_s), first) << "every call returns the same value";
    return first;
}

// The phrases must appear in code order, and only F5 or the choose button returns one.
TEST(MemoLookup, PhrasesInCodeOrderAndSelection) {
    FinderFiles f;
    f.code(u"メモ"_s, u"02"_s, u"毎度ありがとうございます"_s);
    f.code(u"メモ"_s, u"01"_s, u"送料込み"_s);
    f.code(u"メモ"_s, u"03"_s, Value());
    f.code(u"商品区分"_s, u"01"_s, u"雑貨"_s);
    const Value memo = memoLookup(f, [](Form* w) {
        EXPECT_EQ(w->windowTitle(), u"メモ参照"_s);
        // The legend names the key that chooses: F5.
        EXPECT_EQ(keyUnder(w, u"cmd選択"_s), u"F5"_s);
        EXPECT_EQ(keyUnder(w, u"cmd閉じる"_s), u"ESC"_s);
        // Minimum and maximum sizes differ, so the window can be resized.
        EXPECT_NE(w->minimumSize(), w->maximumSize()) << "the memo window is resizable";
        w->grab().save(QStringLiteral(VKT_SCREENSHOT_DIR "/NoteFinder.png"));
        auto* g = child<DataGrid>(w, u"Grid"_s);
        // 01 comes before 02 even though 02 was entered first; the Null code and the 商品区分 code are
        // absent.
        EXPECT_EQ(gridColumn(g, 0).join(u','), u"送料込み,毎度ありがとうございます"_s);
        // Neither a double-click nor Enter chooses a row in this window.
        doubleClickRow(g, 1);
        key(g, Qt::Key_Return);
        ASSERT_TRUE(Form::Find(u"FrmMemoST"_s)) << "activating a row does nothing";
        g->SetCurrentRow(1);
        // F5 chooses the current row, 1.
        key(g, Qt::Key_F5);
    });
    EXPECT_EQ(memo, Value(u"毎度ありがとうございます"_s));
    Workspace check;
    // A second workspace reads the work file, showing that the refill was written there.
    check.open(QString(), f.work, true);
    EXPECT_EQ(check.work().scalar(u"select count(*) from wメモ参照"_s).toInt(), 2);

    // A new lookup that is closed returns Empty, not the earlier phrase.
    EXPECT_TRUE(memoLookup(f, [](Form* w) { click(w, u"cmd閉じる"_s); }).isEmpty())
        << "closing returns no value, also after an earlier choice";
    EXPECT_TRUE(memoLookup(f, [](Form* w) { key(w, Qt::Key_Escape); }).isEmpty());
}

// The tests cover an empty phrase list, a refused refill and a missing data file.
TEST(MemoLookup, NoPhrasesAndFailuresAreReported) {
    FinderFiles f;
    // With no phrases, choosing returns Empty.
    EXPECT_TRUE(memoLookup(f, [](Form* w) {
                    EXPECT_EQ(child<DataGrid>(w, u"Grid"_s)->RowCount(), 0);
                    click(w, u"cmd選択"_s);
                }).isEmpty());

    // A refill that fails keeps the last list and says why.
    f.code(u"メモ"_s, u"01"_s, u"新しい"_s);
    f.ws.work().execute(u"insert into wメモ参照 (sname) values ('前の一覧')"_s);
    // This trigger refuses every insert, so the refill fails on its first row.
    f.ws.work().execute(u"create trigger work.refuse before insert on wメモ参照 begin select raise(abort, 'refused'); end"_s);
    MessageBoxScript boxes;
    memoLookup(f, [&](Form* w) {
        ASSERT_EQ(boxes.Shown().size(), 1);
        // The message carries the database's own error text.
        EXPECT_TRUE(boxes.Last().text.contains(u"refused"_s)) << boxes.Last().text.toStdString();
        EXPECT_EQ(child<DataGrid>(w, u"Grid"_s)->RowCount(), 0);
    });
    // The refused refill leaves the earlier row in place.
    EXPECT_EQ(f.ws.work().scalar(u"select sname from wメモ参照"_s), Value(u"前の一覧"_s));

    boxes.Clear();
    ComObject o = Com::create(MemoClsid, MemoIid);
    // The memo lookup is pointed at a data file that does not exist.
    o.put(u"CpDataFile"_s, f.folder.file(u"nowhere.mdb"_s));
    o.put(u"CpWorkFile"_s, f.work);
    whenShown(u"FrmMemoST"_s, [&](Form*) {
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_TRUE(boxes.Last().text.contains(u"nowhere.mdb"_s));
    });
    o.call(u"show"_s);
    // Reporting the missing file did not create it.
    EXPECT_FALSE(QFile::exists(f.folder.file(u"nowhere.mdb"_s)));
}

// ------------------------------------------------------------------ postal

ComObject postalLookup(const QString& yubin, std::function<void(Form*)> script) {
    ComObject o = Com::create(PostalClsid, PostalIid);
    o.put(u"DataFile"_s, u"unused"_s);
    o.put(u"YubinFile"_s, yubin);
    o.call(u"Prepare"_s);
    if (script) whenShown(u"Frm郵便番号検索"_s, script);
    o.call(u"ShowDialog"_s);
    return o;
}

TEST(PostalLookup, ChooseAndCancel) {
    FinderFiles f;
    f.postal(u"1234567"_s, u"東京都"_s, u"千代田区"_s, u"丸の内"_s);
    f.postal(u"1234500"_s, u"東京都"_s, u"千代田区"_s, Value());
    f.postal(u"9000001"_s, u"沖縄県"_s, u"那覇市"_s, u"泉崎"_s);
    ComObject o = postalLookup(f.yubin, [](Form* w) {
        EXPECT_EQ(w->windowTitle(), u"郵便番号検索"_s);
        w->grab().save(QStringLiteral(VKT_SCREENSHOT_DIR "/YubinFinder.png"));
        auto* g = child<DataGrid>(w, u"Grid郵便番号"_s);
        // The full-width "１２３－４" is normalized to the prefix 1234.
        type(w, u"txt郵便番号"_s, u"１２３－４"_s);
        key(child(w, u"txt郵便番号"_s), Qt::Key_Return);
        // The codes are shown as 123-4500 and 123-4567, in ascending order.
        EXPECT_EQ(gridColumn(g, 0).join(u','), u"123-4500,123-4567"_s);
        EXPECT_EQ(g->CellText(1, 1), u"東京都千代田区丸の内"_s);
        // The count label shows the number of hits followed by 件.
        EXPECT_EQ(child<QLabel>(w, u"lbl件数"_s)->text(), u"2 件"_s);
        type(w, u"txt住所"_s, u"丸の"_s);
        key(child(w, u"txt住所"_s), Qt::Key_F5);
        // The postal code and the address part must both match.
        EXPECT_EQ(g->RowCount(), 1) << "filled boxes are all required";
        // Enter in the grid chooses the single row.
        key(g, Qt::Key_Return);
    });
    // The code is returned without its hyphen.
    EXPECT_EQ(o.get(u"Ret郵便番号"_s), Value(u"1234567"_s));
    EXPECT_EQ(o.get(u"Ret住所"_s), Value(u"東京都千代田区丸の内"_s));
    // Ret郵便番号 can only be read.
    EXPECT_THROW(o.put(u"Ret郵便番号"_s, u"x"_s), ComError);

    // Cancelling a later lookup gives empty strings.
    o = postalLookup(f.yubin, [](Form* w) {
        type(w, u"txt住所"_s, u"那覇"_s);
        click(w, u"cmd検索"_s);
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(o.get(u"Ret郵便番号"_s), Value(u""_s));
    EXPECT_EQ(o.get(u"Ret住所"_s), Value(u""_s));
}

// When the dictionary is missing, a message names it, no window opens and no file is created.
TEST(PostalLookup, MissingDictionaryShowsAMessage) {
    FinderFiles f;
    MessageBoxScript boxes;
    const QString missing = f.folder.file(u"yubin_none.mdb"_s);
    ComObject o = postalLookup(missing, nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(boxes.Last().text.contains(u"yubin_none.mdb"_s)) << boxes.Last().text.toStdString();
    EXPECT_EQ(o.get(u"Ret郵便番号"_s), Value(u""_s));
    EXPECT_FALSE(Form::Find(u"Frm郵便番号検索"_s));
    EXPECT_FALSE(QFile::exists(missing));
}

// Each of the five classes is created, must stay loaded while its object lives, and may unload
// once the object is released.
TEST(Components, CleanBuildRegistersAllFiveAndTheyUnloadAfterRelease) {
    for (const auto& [clsid, iid] : {std::pair{ItemClsid, ItemIid}, {MemoClsid, MemoIid}, {PostalClsid, PostalIid},
                                     {QUuid::fromString(u"{894DF931-723E-4C5B-B323-AE92B2D0F2D1}"_s),
                                      QUuid::fromString(u"{E5D42BDB-2E02-4B6D-8D85-FCE399CC4F8A}"_s)},
                                     {QUuid::fromString(u"{6294927E-CFB3-40A4-A013-F8E7CC6F5079}"_s),
                                      QUuid::fromString(u"{B7E89DDF-96B8-4483-A038-76E4E28617A4}"_s)}}) {
        ComObject o = Com::create(clsid, iid);
        EXPECT_FALSE(Com::canUnloadNow(clsid)) << clsid.toString().toStdString();
        o.release();
        EXPECT_TRUE(Com::canUnloadNow(clsid)) << clsid.toString().toStdString();
    }
    // The registry file lies in the same folder as the test program.
    EXPECT_EQ(QFileInfo(Com::registryPath()).absolutePath(), QFileInfo(QCoreApplication::applicationFilePath()).absolutePath())
        << "the registry lies beside the programs";
}

}  // namespace
