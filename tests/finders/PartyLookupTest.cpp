// The customer and supplier lookups driven through their late-bound
// interfaces, with their windows on the offscreen platform.
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "tests/finders/Drive.h"
#include "tests/finders/FinderFiles.h"

using namespace Qt::StringLiterals;

namespace {

// The identifiers of the customer and supplier lookups; the registration check in the other
// lookups' tests uses the same pairs.
const QUuid CustClsid = QUuid::fromString(u"{894DF931-723E-4C5B-B323-AE92B2D0F2D1}"_s);
const QUuid CustIid = QUuid::fromString(u"{E5D42BDB-2E02-4B6D-8D85-FCE399CC4F8A}"_s);
const QUuid SuppClsid = QUuid::fromString(u"{6294927E-CFB3-40A4-A013-F8E7CC6F5079}"_s);
const QUuid SuppIid = QUuid::fromString(u"{B7E89DDF-96B8-4483-A038-76E4E28617A4}"_s);

// One lookup by the callers' protocol: create, set the data file, show,
// SetRetVal, read the name.
Value customerLookup(const QString& dataFile, std::function<void(Form*)> script) {
    // pcDataFile is the only property set; pcDataMode is left Empty.
    ComObject o = Com::create(CustClsid, CustIid);
    o.put(u"pcDataFile"_s, dataFile);
    whenShown(u"FrmKokyakuST"_s, script);
    o.call(u"FormShow"_s);
    o.call(u"SetRetVal"_s);
    // The customer name is read only after SetRetVal.
    return o.get(u"pc顧客名"_s);
}

// The supplier lookup follows the same steps, with its own window name and output property.
Value supplierLookup(const QString& dataFile, std::function<void(Form*)> script) {
    ComObject o = Com::create(SuppClsid, SuppIid);
    o.put(u"pcDataFile"_s, dataFile);
    whenShown(u"FrmSiiresakiST"_s, script);
    o.call(u"FormShow"_s);
    o.call(u"SetRetVal"_s);
    return o.get(u"pc仕入先名"_s);
}

// The customer and supplier windows name their grid the same way.
DataGrid* grid(Form* w) { return child<DataGrid>(w, u"Grid参照"_s); }

TEST(CustomerLookup, WindowLayoutAndFreshObject) {
    FinderFiles f;
    ComObject o = Com::create(CustClsid, CustIid);
    // Every property is Empty before anything is set.
    for (const char16_t* p : {u"pc顧客名", u"pcDataFile", u"pcDataMode"})
        EXPECT_TRUE(o.get(QString::fromUtf16(p)).isEmpty()) << "fresh properties are Empty";
    o.put(u"pcDataFile"_s, f.data);
    whenShown(u"FrmKokyakuST"_s, [](Form* w) {
        EXPECT_EQ(w->windowTitle(), u"顧客参照"_s);
        EXPECT_EQ(w->size(), QSize(TwipsToPixels(9135), TwipsToPixels(7125)));
        EXPECT_EQ(keyUnder(w, u"cmd顧客参照"_s), u"F5"_s);
        EXPECT_EQ(keyUnder(w, u"cmd選択"_s), u"F10"_s);
        EXPECT_EQ(keyUnder(w, u"cmd閉じる"_s), u"ESC"_s);
        EXPECT_EQ(child<QAbstractButton>(w, u"cmd50_0"_s)->text(), u"あ"_s);
        EXPECT_EQ(child<QAbstractButton>(w, u"cmd50_48"_s)->text(), u"\u3000"_s);
        EXPECT_EQ(child<QAbstractButton>(w, u"cmd50_49"_s)->text(), QString());
        // The last pad button is placed by twips, like the product pad's, but at a different spot.
        EXPECT_EQ(child<QAbstractButton>(w, u"cmd50_49"_s)->geometry(), TwipsRect(1740, 3900, 435, 435));
        EXPECT_EQ(child<QLabel>(w, u"Label1"_s)->text(), u"検索中です･･･"_s);
        // The searching message exists but is hidden until a search runs.
        EXPECT_FALSE(child<QWidget>(w, u"Msg検索中"_s)->isVisible());
        // Unlike the product window, the grid holds no empty row at load.
        EXPECT_EQ(grid(w)->RowCount(), 0) << "the grid stays empty until the first search";
        EXPECT_EQ(w->windowType(), Qt::Tool) << "not in the taskbar";
        w->grab().save(QStringLiteral(VKT_SCREENSHOT_DIR "/CustFinder.png"));
    });
    o.call(u"FormShow"_s);
    // o is still alive here, so its class must not unload.
    EXPECT_TRUE(Com::canUnloadNow(CustClsid) == false) << "the object still lives";
}

// The customers are 川田商店, 学園, ｶﾜｲ工業 and 山本, readings that the か row search finds in its plain,
// voiced and half-width forms.
TEST(CustomerLookup, KanaPadSearchAndChoice) {
    FinderFiles f;
    f.customer(u"川田商店"_s, u"かわた"_s, u"03-1"_s, u"東京都"_s);
    f.customer(u"学園"_s, u"がくえん"_s);
    f.customer(u"ｶﾜｲ工業"_s, u"ｶﾜｲ"_s);
    f.customer(u"山本"_s, u"やまもと"_s);
    const Value name = customerLookup(f.data, [](Form* w) {
        click(w, u"cmd50_5"_s);  // か
        // 山本 is not found. The trailing empty row follows the three hits.
        EXPECT_EQ(gridColumn(grid(w), 0).join(u','), u"川田商店,学園,ｶﾜｲ工業,"_s) << "rows found and the empty row";
        // Column 1 of the grid shows the address.
        EXPECT_EQ(grid(w)->CellText(0, 1), u"東京都"_s);
        grid(w)->SetCurrentRow(1);
        click(w, u"cmd選択"_s);
    });
    EXPECT_EQ(name, Value(u"学園"_s));
}

// The customers include names with ' and %, to check that words are matched literally through the
// window.
TEST(CustomerLookup, TextSearchKeysAndLiteralWords) {
    FinderFiles f;
    f.customer(u"山田商店"_s, u"やまだ"_s, u"03-1111-2222"_s);
    f.customer(u"山本工業"_s, u"やまもと"_s, u"06-1234-0300"_s);
    f.customer(u"O'Brien"_s, u"おぶらいあん"_s);
    f.customer(u"100%果汁"_s, u"かじゅう"_s);
    f.customer(u"1000円"_s, u"せんえん"_s);
    const Value name = customerLookup(f.data, [](Form* w) {
        type(w, u"txtかな"_s, u"やま"_s);
        type(w, u"txt顧客名"_s, u"商"_s);
        click(w, u"cmd顧客参照"_s);
        // Only 山田商店 has both やま in its reading and 商 in its name; the empty row follows.
        EXPECT_EQ(gridColumn(grid(w), 0).join(u','), u"山田商店,"_s);
        type(w, u"txtかな"_s, QString());
        type(w, u"txt顧客名"_s, QString());
        type(w, u"txt電話番号"_s, u"03"_s);
        key(child(w, u"txt電話番号"_s), Qt::Key_F5);
        // "03" is found inside 山本工業's "06-1234-0300" as well.
        EXPECT_EQ(gridColumn(grid(w), 0).join(u','), u"山田商店,山本工業,"_s) << "F5 searches; 03 matches anywhere";
        type(w, u"txt電話番号"_s, QString());
        for (const QString& word : {u"O'Brien"_s, u"100%"_s}) {
            type(w, u"txt顧客名"_s, word);
            click(w, u"cmd顧客参照"_s);
            // Each word finds one customer plus the empty row; 100% does not find 1000円.
            EXPECT_EQ(grid(w)->RowCount(), 2) << word.toStdString();
        }
        EXPECT_EQ(grid(w)->CellText(0, 0), u"100%果汁"_s);
        // The grid still holds the 100% results, so row 0 is 100%果汁.
        doubleClickRow(grid(w), 0);
    });
    EXPECT_EQ(name, Value(u"100%果汁"_s)) << "a double-click chooses the row";
}

// The cases cover Enter, Clear, Esc, the trailing empty row, a master row with a Null name, and a
// choice made before any search.
TEST(CustomerLookup, ClearEmptyRowEscAndEarlierChoice) {
    FinderFiles f;
    f.customer(u"一番"_s, u"いちばん"_s);
    // This row has a reading but a Null name.
    f.customer(Value(), u"いなし"_s);  // a master row without a name
    EXPECT_EQ(customerLookup(f.data, [](Form* w) {
                  // い finds いちばん before いなし, so row 0 is 一番.
                  click(w, u"cmd50_1"_s);  // い
                  grid(w)->SetCurrentRow(0);
                  key(grid(w), Qt::Key_Return);
              }),
              Value(u"一番"_s))
        << "Enter on a row chooses it";
    EXPECT_EQ(customerLookup(f.data, [](Form* w) {
                  type(w, u"txt顧客名"_s, u"一"_s);
                  type(w, u"txt住所1"_s, u"x"_s);
                  click(w, u"cmdクリア"_s);
                  // Clear removes even the empty row that follows a search.
                  EXPECT_EQ(grid(w)->RowCount(), 0) << "no rows, not even the empty one";
                  EXPECT_EQ(child<QLineEdit>(w, u"txt顧客名"_s)->text(), QString());
                  EXPECT_EQ(w->focusWidget(), child(w, u"txt電話番号"_s));
                  key(w->focusWidget(), Qt::Key_Escape);
              }).toString(),
              QString())
        << "Esc after an earlier choice returns nothing";
    EXPECT_EQ(customerLookup(f.data, [](Form* w) {
                  click(w, u"cmd50_1"_s);
                  // The last row is the trailing empty row.
                  grid(w)->SetCurrentRow(grid(w)->RowCount() - 1);
                  // F10 goes to the focused widget, or to the form when nothing has the focus.
                  key(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F10);
              }),
              Value(u""_s))
        << "the trailing empty row gives the empty string";
    EXPECT_EQ(customerLookup(f.data, [](Form* w) {
                  click(w, u"cmd50_1"_s);
                  // Row 1 is the customer with the Null name.
                  grid(w)->SetCurrentRow(1);
                  click(w, u"cmd選択"_s);
              }),
              Value(u""_s))
        << "a master row with a Null name is chosen as the empty string";
    EXPECT_EQ(customerLookup(f.data, [](Form* w) { click(w, u"cmd選択"_s); }), Value(u""_s))
        << "choosing before any search returns the empty string";
}

// 1001 customers starting with あ are one over the cap of 1000.
TEST(CustomerLookup, KeepsAThousandRows) {
    FinderFiles f;
    f.bulk([&] {
        for (int i = 0; i < 1001; ++i) f.customer(u"客%1"_s.arg(i, 4, 10, QChar(u'0')), u"あ%1"_s.arg(i, 4, 10, QChar(u'0')));
    });
    customerLookup(f.data, [](Form* w) {
        click(w, u"cmd50_0"_s);
        EXPECT_EQ(grid(w)->RowCount(), 1001) << "1000 rows and the empty row";
        // Row 999 is the last kept row, so 客1000 is the one dropped.
        EXPECT_EQ(grid(w)->CellText(999, 0), u"客0999"_s);
    });
}

// A missing data file is reported at load and again when a search fails; the lookup returns
// nothing and leaves no file.
TEST(CustomerLookup, UnusableDataFileIsReported) {
    FinderFiles f;
    const QString missing = f.folder.file(u"nothing.mdb"_s);
    MessageBoxScript boxes;
    const Value name = customerLookup(missing, [&](Form* w) {
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_TRUE(boxes.Last().text.contains(u"nothing.mdb"_s)) << boxes.Last().text.toStdString();
        // Clearing first means the next count includes only the search's own message.
        boxes.Clear();
        click(w, u"cmd50_0"_s);
        EXPECT_EQ(grid(w)->RowCount(), 1) << "only the empty row";
        EXPECT_EQ(boxes.Shown().size(), 1) << "the failed search is reported";
        click(w, u"cmd閉じる"_s);
    });
    EXPECT_EQ(name.toString(), QString());
    EXPECT_FALSE(QFile::exists(missing)) << "a lookup never creates the file";

    // DataMode 1 asks for TEL1/TEL2, which the customer table lacks: reported.
    boxes.Clear();
    // With pcDataMode set to 1, the search asks for TEL1 and TEL2, which the customer table lacks.
    ComObject o = Com::create(CustClsid, CustIid);
    o.put(u"pcDataFile"_s, f.data);
    o.put(u"pcDataMode"_s, 1);
    whenShown(u"FrmKokyakuST"_s, [&](Form* w) {
        type(w, u"txt電話番号"_s, u"03"_s);
        click(w, u"cmd顧客参照"_s);
        // Only the empty row is left after the failure.
        EXPECT_EQ(grid(w)->RowCount(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_TRUE(boxes.Last().text.contains(u"TEL1"_s)) << boxes.Last().text.toStdString();
    });
    o.call(u"FormShow"_s);
}

// The supplier window matches the customer window's searches, but has its own size, taskbar place
// and picture-only Clear button.
TEST(SupplierLookup, KeysFromAnyBoxAndTwinBehaviour) {
    FinderFiles f;
    f.supplier(u"東西商事"_s, u"とうざい"_s, u"03-5555"_s, u"大阪市"_s);
    f.supplier(u"南北物産"_s, u"なんぼく"_s, u"06-1234"_s, u"神戸市"_s);
    f.supplier(u"どんぐり"_s, u"どんぐり"_s);
    const Value name = supplierLookup(f.data, [](Form* w) {
        EXPECT_EQ(w->windowTitle(), u"仕入先参照"_s);
        EXPECT_EQ(w->size(), QSize(TwipsToPixels(8310), TwipsToPixels(7080)));
        EXPECT_EQ(w->windowType(), Qt::Window) << "shown in the taskbar";
        EXPECT_EQ(child<QAbstractButton>(w, u"cmdクリア"_s)->text(), QString()) << "a picture, no caption";
        w->grab().save(QStringLiteral(VKT_SCREENSHOT_DIR "/SuppFinder.png"));
        EXPECT_EQ(grid(w)->RowCount(), 0);
        // F5 with an empty box lists all three suppliers plus the empty row, whichever box has the
        // focus.
        for (const QString& box : {u"txt電話番号"_s, u"txtかな"_s, u"txt仕入先名"_s, u"txt住所1"_s}) {
            type(w, box, QString());
            key(child(w, box), Qt::Key_F5);
            EXPECT_EQ(grid(w)->RowCount(), 4) << "F5 from " << box.toStdString();
        }
        type(w, u"txt住所1"_s, u"市"_s);
        type(w, u"txt電話番号"_s, u"06"_s);
        key(child(w, u"txt電話番号"_s), Qt::Key_F5);
        // Only 南北物産 has both 市 in its address and 06 in its phone number.
        EXPECT_EQ(gridColumn(grid(w), 0).join(u','), u"南北物産,"_s);
        click(w, u"cmd50_18"_s);  // て: no supplier
        // No reading begins with a form of て, which leaves only the empty row.
        EXPECT_EQ(grid(w)->RowCount(), 1);
        click(w, u"cmd50_19"_s);  // と: と and ど
        // と finds とうざい and its voiced form finds どんぐり.
        EXPECT_EQ(gridColumn(grid(w), 0).join(u','), u"東西商事,どんぐり,"_s);
        EXPECT_EQ(child<QLineEdit>(w, u"txt電話番号"_s)->text(), u"06"_s) << "the kana search leaves the boxes";
        grid(w)->SetCurrentRow(1);
        // F10 from a text box chooses the grid's current row.
        key(child(w, u"txt仕入先名"_s), Qt::Key_F10);
    });
    EXPECT_EQ(name, Value(u"どんぐり"_s));
    EXPECT_EQ(supplierLookup(f.data, [](Form* w) {
                  click(w, u"cmd50_19"_s);
                  click(w, u"cmdクリア"_s);
                  // As in the customer window, Clear removes every row.
                  EXPECT_EQ(grid(w)->RowCount(), 0);
                  EXPECT_EQ(w->focusWidget(), child(w, u"txt電話番号"_s));
                  // Esc from any box cancels, and the lookup returns nothing.
                  key(child(w, u"txt住所1"_s), Qt::Key_Escape);
              }).toString(),
              QString());
}

}  // namespace
