// Every editor over its own field table: what a fresh file, an all-Null row
// and 0 sizes show, what empty boxes store, and that an unchanged save
// leaves a full row as it was.
#include "EditorFixture.h"

namespace {

// Null matches only Null, and text matches only text with the same contents. Anything else is
// compared as a number, so an integer and a double of the same value match.
bool same(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.isText() || b.isText()) return a.isText() && b.isText() && a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

// Failure message: the editor's name, the control, then the shown value and the expected one.
std::string what(const LayoutEditorDesc& d, const EditorField& f, const Value& got, const Value& want) {
    return (d.name + u" "_qs + f.control + u": "_qs + debugString(got) + u" != "_qs + debugString(want)).toStdString();
}

// What a control Clear leaves alone shows when the screen opens.
Value startOf(const EditorField& f) {
    // Kinds not listed here, such as text, sizes and memos, show an empty string.
    switch (f.kind) {
    case EdKind::Offset: return qint64(0);
    case EdKind::Switch: return false;
    case EdKind::Colour: return Value();  // a colour of none: an empty box
    default: return QString();
    }
}

// What a control shows after the screen opened on a fresh file.
Value opened(const EditorField& f) { return f.clear.isEmpty() ? startOf(f) : f.clear; }

// Forms are unloaded between editors as well as at the end, so each entry of LayoutEditorDescs
// starts from a fresh window.
class EditorTables : public EditorTest {
protected:
    void TearDown() override {
        Form::UnloadAll();
        flush();
        EditorTest::TearDown();
    }
    void closeAll() {
        Form::UnloadAll();
        flush();
    }
};

// Walks every editor on an empty table. The logo zoom has no single control to read, so both of
// its option buttons are checked to be off instead.
TEST_F(EditorTables, AFreshFileShowsTheClearValues) {
    for (const LayoutEditorDesc& d : LayoutEditorDescs()) {
        LayoutEditor* e = openEditor(d.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), d.caption);
        for (const EditorField& f : d.fields) {
            if (f.kind == EdKind::LogoZoom) {
                EXPECT_FALSE(checked(e, QStringLiteral("Optロゴズーム")));
                EXPECT_FALSE(checked(e, QStringLiteral("Optロゴ固定")));
                continue;
            }
            const Value want = opened(f);
            EXPECT_TRUE(same(shown(e, f), want)) << what(d, f, shown(e, f), want);
        }
        closeAll();
    }
}

// Each editor is opened on up to two rows. The first holds only its 型番. If any field has
// zeroIsNull, a second run sets those columns to 0, to check that 0 is treated like Null.
TEST_F(EditorTables, AnAllNullRowShowsTheNullValuesAndZeroSizesToo) {
    for (const LayoutEditorDesc& d : LayoutEditorDescs()) {
        QStringList zeros;
        for (const EditorField& f : d.fields)
            if (f.zeroIsNull) zeros << quoteIdent(f.column) + u" = 0"_qs;
        // The first run's empty string makes insertRow leave the row as inserted. The second run
        // joins the zero assignments with ", ".
        QStringList runs = {QString()};
        if (!zeros.isEmpty()) runs << zeros.join(u", ");
        for (const QString& assignments : runs) {
            // The table is emptied first, so the second run's insert of the same 型番 does not meet
            // the first run's row.
            DataEnv.DataDB.execute(QStringLiteral("delete from 印刷フォーム"));
            insertRow(d.型番, assignments);
            LayoutEditor* e = openEditor(d.name);
            ASSERT_NE(e, nullptr);
            for (const EditorField& f : d.fields) {
                // In the zero run only the zeroIsNull columns were set, so the other fields are
                // not checked.
                if (!assignments.isEmpty() && !f.zeroIsNull) continue;
                // Left as it was: what it opened with.
                const Value want = !f.ifNull.isEmpty() ? f.ifNull : opened(f);
                EXPECT_TRUE(same(shown(e, f), want)) << what(d, f, shown(e, f), want);
                // A Null logo zoom leaves the fixed option selected.
                if (f.kind == EdKind::LogoZoom) EXPECT_TRUE(checked(e, QStringLiteral("Optロゴ固定")));
            }
            closeAll();
        }
    }
}

// Every box except switches and the logo option is emptied and then saved with Yes; each column
// must then hold the field's emptyStores.
TEST_F(EditorTables, EmptyBoxesStoreTheirEmptyValues) {
    for (const LayoutEditorDesc& d : LayoutEditorDescs()) {
        LayoutEditor* e = openEditor(d.name);
        ASSERT_NE(e, nullptr);
        for (const EditorField& f : d.fields) {
            if (f.kind == EdKind::Memo) child<QPlainTextEdit>(e, f.control)->clear();
            else if (f.kind != EdKind::Switch && f.kind != EdKind::LogoZoom) child<QLineEdit>(e, f.control)->clear();
        }
        save(e);
        // The completion message is d.done followed by " を登録しました。".
        EXPECT_EQ(boxes.Last().text, d.done + QStringLiteral(" を登録しました。"));
        for (const EditorField& f : d.fields) {
            if (f.kind == EdKind::Switch || f.kind == EdKind::LogoZoom) continue;
            // The logo path is the exception: an emptied box stores an empty string, not
            // emptyStores.
            const Value want = f.kind == EdKind::LogoPath ? Value(QString()) : f.emptyStores;
            EXPECT_TRUE(same(col(d.型番, f.column), want)) << what(d, f, col(d.型番, f.column), want);
        }
        closeAll();
    }
}

// Fills every owned column with one value per kind, saves without touching a control, and requires
// the whole row to be unchanged. Anything the editor shows, rounds or normalises must therefore be
// written back exactly as loaded.
TEST_F(EditorTables, AnUnchangedSaveLeavesAFullRowAsItWas) {
    for (const LayoutEditorDesc& d : LayoutEditorDescs()) {
        QStringList set;
        int n = 0;
        for (const EditorField& f : d.fields) {
            const QString c = quoteIdent(f.column);
            switch (f.kind) {
            // The literal holds a doubled quote, stored as a single one, plus %, _ and a character
            // outside the BMP, so quoting and UTF-16 handling are both put to the test.
            case EdKind::Title: case EdKind::Text: set << c + u" = 'x''%_😀'"_qs; break;
            // CR LF inside the memo.
            case EdKind::Memo: set << c + u" = 'a' || char(13) || char(10) || 'b'"_qs; break;
            case EdKind::FontName: set << c + u" = 'ＭＳ ゴシック'"_qs; break;
            case EdKind::Size: set << c + u" = 10.5"_qs; break;
            // Offsets get 100, 101 and so on by field position. In a 0.1 mm box 100 twips shows
            // 18, and 18 converted back is 102, so the row matches only if the loaded twips are
            // kept.
            case EdKind::Offset: set << c + u" = "_qs + QString::number(100 + n); break;
            case EdKind::Colour: set << c + u" = 255"_qs; break;
            // Alternates 1 and 0 by position, so switches are saved in both states.
            case EdKind::Switch: set << c + (n % 2 ? u" = 1"_qs : u" = 0"_qs); break;
            case EdKind::LogoPath: set << c + u" = 'C:\\logo\\mark.bmp'"_qs; break;
            case EdKind::LogoZoom: set << c + u" = 1"_qs; break;
            }
            ++n;
        }
        insertRow(d.型番, set.join(u", "));
        // The snapshot is taken before the editor opens, so merely reading the row cannot affect
        // it.
        const QStringList before = row(d.型番);
        LayoutEditor* e = openEditor(d.name);
        ASSERT_NE(e, nullptr);
        save(e);
        EXPECT_EQ(row(d.型番), before) << d.name.toStdString();
        closeAll();
    }
}

}  // namespace
