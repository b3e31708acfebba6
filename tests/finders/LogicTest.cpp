// The lookups' searches on real SQLite files: kana forms, the kana-row and
// text searches, product searches, memo refill and postal search.
#include "finders/common/Kana.h"
#include "finders/common/Searches.h"
#include "tests/finders/FinderFiles.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds one "TAG=value" string from the forms that are present, always in the order K, H, V, P,
// VK, PK. A single string comparison then checks both which optional forms are set and what they
// hold. For example, は gives "K=ハ H=ﾊ V=ば P=ぱ VK=バ PK=パ".
QString forms(const KanaForms& f) {
    QString s;
    for (const auto& [tag, v] : {std::pair{"K", f.K}, {"H", f.H}, {"V", f.V}, {"P", f.P}, {"VK", f.VK}, {"PK", f.PK}})
        if (v) s += QString::fromLatin1(tag) + u'=' + *v + u' ';
    return s.trimmed();
}

// Collects each row's 名称 in the order the search returned the rows, so order assertions can
// compare one joined string.
QStringList names(const std::vector<PartyRow>& rows) {
    QStringList out;
    for (const PartyRow& r : rows) out << r.名称.toString();
    return out;
}

// Same as the party overload, for product rows, so the product searches' order can also be checked
// through one joined string.
QStringList names(const std::vector<ItemRow>& rows) {
    QStringList out;
    for (const ItemRow& r : rows) out << r.名称.toString();
    return out;
}

// GetKanaForms is checked for every kind of pad caption: one with voiced forms (か), one with
// voiced and semi-voiced forms (は), one with neither (や), the odd ones ゑ and ゐ, the full-width
// blank and the empty caption.
TEST(Kana, FormsOfEachPadCaption) {
    const struct {
        QString caption, expected;
    } cases[] = {
        {u"か"_s, u"K=カ H=ｶ V=が VK=ガ"_s},
        {u"と"_s, u"K=ト H=ﾄ V=ど VK=ド"_s},
        {u"は"_s, u"K=ハ H=ﾊ V=ば P=ぱ VK=バ PK=パ"_s},
        {u"ほ"_s, u"K=ホ H=ﾎ V=ぼ P=ぽ VK=ボ PK=ポ"_s},
        {u"や"_s, u"K=ヤ H=ﾔ"_s},
        {u"な"_s, u"K=ナ H=ﾅ"_s},
        {u"ゑ"_s, u"K=ヱ H= "_s.trimmed() + u" "_s},
        {u"ん"_s, u"K=ン H=ﾝ"_s},
        {u"を"_s, u"K=ヲ H=ｦ"_s},
        {u"ゐ"_s, QString()},
        {u"\u3000"_s, QString()},
        {QString(), u"K=ア H=ｱ"_s},
    };
    // Each caption's forms are rendered through forms() and compared with the expected text,
    // except ゑ.
    for (const auto& c : cases) {
        const KanaForms f = GetKanaForms(c.caption);
        // ゑ is checked field by field, because forms() trims its result and would drop the single
        // blank that is ゑ's half-width form. The expected text in ゑ's table entry is therefore
        // never compared.
        if (c.caption == u"ゑ"_s) {
            ASSERT_TRUE(f.K && f.H);
            EXPECT_EQ(*f.K, u"ヱ"_s);
            EXPECT_EQ(*f.H, u" "_s) << "ゑ's half-width place holds an ASCII space";
            EXPECT_FALSE(f.V || f.P || f.VK || f.PK);
            continue;
        }
        // On a mismatch, the caption is printed so the failing row of the table can be identified.
        EXPECT_EQ(forms(f), c.expected) << c.caption.toStdString();
    }
    // The pads: 50 buttons, the customer pad ends with U+3000 and "", the
    // product pad with two U+3000.
    ASSERT_EQ(PartyKanaCaptions().size(), 50);
    EXPECT_EQ(PartyKanaCaptions()[36], u"ゐ"_s);
    EXPECT_EQ(PartyKanaCaptions()[48], u"\u3000"_s);
    EXPECT_EQ(PartyKanaCaptions()[49], QString());
    // The product pad has the same 50 buttons, but its last button is the full-width blank rather
    // than an empty caption.
    ASSERT_EQ(ItemKanaCaptions().size(), 50);
    EXPECT_EQ(ItemKanaCaptions()[49], u"\u3000"_s);

    // Product forms: katakana and half-width only; the repeated い of the や
    // row is never reached; ゐ and U+3000 have none.
    const struct { QString ch, kata, half; } item[] = {
        {u"か"_s, u"カ"_s, u"ｶ"_s}, {u"い"_s, u"イ"_s, u"ｲ"_s}, {u"ゑ"_s, u"ヱ"_s, u"ｴ"_s}, {u"ん"_s, u"ン"_s, u"ﾝ"_s},
        {u"ゐ"_s, {}, {}}, {u"\u3000"_s, {}, {}},
    };
    // GetKanaStr gives products only the katakana and half-width forms, never voiced ones. For ゑ,
    // the half-width form is ｴ here, not the blank that GetKanaForms gives.
    for (const auto& c : item) {
        const KanaStr k = GetKanaStr(c.ch);
        EXPECT_EQ(k.kata, c.kata) << c.ch.toStdString();
        EXPECT_EQ(k.half, c.half) << c.ch.toStdString();
    }
}

// Each customer has one reading, so a kana-row search can be traced back to exactly which reading
// forms it matched.
TEST(PartySearch, KanaRowSearchFindsEachForm) {
    FinderFiles f;
    const QStringList readings = {u"かわ"_s, u"カワ"_s, u"ｶﾜ"_s, u"がく"_s, u"ガク"_s, u"きた"_s, u"はな"_s, u"ハナ"_s,
                                  u"ﾊﾅ"_s, u"ばら"_s, u"ぱん"_s, u"バス"_s, u"パリ"_s, u"やま"_s, u"ヤマ"_s, u"ﾔﾏ"_s,
                                  u"ゆき"_s, u"なか"_s, u"ナカ"_s, u"ﾅｶ"_s, u"ゑび"_s, u"ヱビ"_s, u" 先頭空白"_s,
                                  u"ゐど"_s, u"\u3000空白"_s};
    // Each name is 客, a two-digit index and the reading, so that mid(3) recovers the reading. For
    // example, index 3 gives "客03がく".
    for (int i = 0; i < readings.size(); ++i) f.customer(u"客%1"_s.arg(i, 2, 10, QChar(u'0')) + readings[i], readings[i]);
    // A customer whose reading is Null must never be found by any caption, including the empty
    // one.
    f.customer(u"読みなし"_s, Value());
    auto search = [&](const QString& c) {
        QStringList found;
        // Strips the three-character "客NN" prefix, leaving the reading that matched.
        for (const PartyRow& r : ReadSansyoRows(f.db(), u"顧客マスタ"_s, c)) found << r.名称.toString().mid(3);
        // Sorting makes these comparisons independent of the search's own order; that order is
        // checked separately at the end.
        found.sort();
        return found.join(u',');
    };
    // か matches hiragana, voiced hiragana, katakana, voiced katakana and half-width readings, but
    // not きた from the next column of the row.
    EXPECT_EQ(search(u"か"_s), u"かわ,がく,カワ,ガク,ｶﾜ"_s);
    // は adds the semi-voiced forms ぱ and パ to the voiced ones.
    EXPECT_EQ(search(u"は"_s), u"はな,ばら,ぱん,ハナ,バス,パリ,ﾊﾅ"_s);
    // や has no voiced forms. ゆき is not found, so only readings that begin with a form of the
    // caption match, not the whole pad row.
    EXPECT_EQ(search(u"や"_s), u"やま,ヤマ,ﾔﾏ"_s);
    EXPECT_EQ(search(u"な"_s), u"なか,ナカ,ﾅｶ"_s);
    // ゑ's half-width form is an ASCII space, so the reading that begins with a space is found as
    // well.
    EXPECT_EQ(search(u"ゑ"_s), u" 先頭空白,ゑび,ヱビ"_s);
    // GetKanaForms gives ゐ and U+3000 no forms, yet each of them still finds the reading that
    // begins with itself.
    EXPECT_EQ(search(u"ゐ"_s), u"ゐど"_s);
    EXPECT_EQ(search(u"\u3000"_s), u"\u3000空白"_s);
    // 25 readings were given, and the customer with a Null reading is not counted.
    EXPECT_EQ(ReadSansyoRows(f.db(), u"顧客マスタ"_s, QString()).size(), size_t(readings.size()))
        << "the empty caption lists every customer with a reading";
    // Reading order is by code point: hiragana before katakana before half-width.
    const QStringList order = names(ReadSansyoRows(f.db(), u"顧客マスタ"_s, u"か"_s));
    // Code points put hiragana (U+3040 block) before katakana (U+30A0 block) before half-width
    // forms (U+FF61 onward), so かわ comes first and ｶﾜ last.
    EXPECT_EQ(order.size(), 5);
    EXPECT_TRUE(order[0].endsWith(u"かわ"_s) && order[4].endsWith(u"ｶﾜ"_s)) << order.join(u',').toStdString();
}

// 1001 suppliers are one more than the cap, so the row that is dropped can be seen.
TEST(PartySearch, KeepsAtMostAThousandRows) {
    FinderFiles f;
    f.bulk([&] {
        // Indices are zero-padded to four digits, so string order equals numeric order, from さ0000
        // to さ1000.
        for (int i = 0; i < 1001; ++i) f.supplier(u"仕入%1"_s.arg(i, 4, 10, QChar(u'0')), u"さ%1"_s.arg(i, 4, 10, QChar(u'0')));
    });
    // All 1001 readings begin with さ.
    const auto rows = ReadSansyoRows(f.db(), u"仕入先マスタ"_s, u"さ"_s);
    ASSERT_EQ(rows.size(), 1000u);
    // Reading order keeps 仕入0000 to 仕入0999 and drops 仕入1000.
    EXPECT_EQ(rows.front().名称.toString(), u"仕入0000"_s);
    EXPECT_EQ(rows.back().名称.toString(), u"仕入0999"_s);
    // The text search with no criteria is held to the same 1000-row cap.
    EXPECT_EQ(PartyTextSearchRows(f.db(), u"仕入先マスタ"_s, {}).size(), 1000u);
}

// The customers include names with SQL pattern characters (%, _, *, \, '), so the test can check
// that typed text is matched as plain characters.
TEST(PartySearch, TextSearchJoinsFilledBoxesAndMatchesLiterally) {
    FinderFiles f;
    f.customer(u"山田商店"_s, u"やまだ"_s, u"03-1111-2222"_s, u"東京都千代田区"_s);
    f.customer(u"山本工業"_s, u"やまもと"_s, u"06-1234-0300"_s, u"大阪府"_s);
    f.customer(u"川商事"_s, u"かわ"_s, u"045-000-0000"_s, u"横浜市"_s);
    f.customer(u"O'Brien"_s, u"おぶらいあん"_s);
    f.customer(u"100%果汁"_s, u"かじゅう"_s);
    f.customer(u"1000円均一"_s, u"きんいつ"_s);
    f.customer(u"A*B"_s, u"えーびー"_s);
    f.customer(u"AxB"_s, u"えーえっくすびー"_s);
    f.customer(u"a_b"_s, u"えーあんだー"_s);
    f.customer(u"a\\b"_s, u"えーばっくすらっしゅ"_s);
    f.customer(u"半角 空白"_s, u"くうはく"_s);
    auto find = [&](PartyCriteria c) { return names(PartyTextSearchRows(f.db(), u"顧客マスタ"_s, c)).join(u','); };

    // やま matches both 山田商店 and 山本工業, and 商 matches 山田商店 and 川商事. Only 山田商店 meets both criteria.
    EXPECT_EQ(find({.かな = u"やま"_s, .名称 = u"商"_s}), u"山田商店"_s) << "both criteria are required";
    // The text "03" is found in "03-1111-2222" and also inside "06-1234-0300", but not in
    // "045-000-0000".
    EXPECT_EQ(find({.電話番号 = u"03"_s}), u"山田商店,山本工業"_s) << "the phone text matches anywhere";
    EXPECT_EQ(find({.電話番号 = u"03"_s, .名称 = u"山本"_s}), u"山本工業"_s);
    // Only 横浜市 contains 市.
    EXPECT_EQ(find({.住所1 = u"市"_s}), u"川商事"_s);
    EXPECT_EQ(find({.名称 = u"O'Brien"_s}), u"O'Brien"_s);
    // % is not a wildcard, so 1000円均一 is not found.
    EXPECT_EQ(find({.名称 = u"100%"_s}), u"100%果汁"_s);
    EXPECT_EQ(find({.名称 = u"*"_s}), u"A*B"_s);
    // _ is not a single-character wildcard, so neither AxB nor a\b is found.
    EXPECT_EQ(find({.名称 = u"a_"_s}), u"a_b"_s);
    EXPECT_EQ(find({.名称 = u"\\"_s}), u"a\\b"_s);
    // A lower-case o'b still finds O'Brien.
    EXPECT_EQ(find({.名称 = u"o'b"_s}), u"O'Brien"_s) << "letter case is ignored";
    // A lone blank is a real criterion. It finds only the name with a space, instead of falling
    // back to the list of all 11 customers.
    EXPECT_EQ(find({.名称 = u" "_s}), u"半角 空白"_s) << "a text of blanks counts as filled";
    // A character outside the Basic Multilingual Plane gives no hits and no error.
    EXPECT_EQ(find({.名称 = u"🍣"_s}), QString());
    // A 5000-character search text gives no hits and raises no error.
    EXPECT_EQ(find({.名称 = QString(5000, u'あ')}), QString());
    // All 11 customers are listed, with the same result as the empty-caption kana search.
    EXPECT_EQ(PartyTextSearchRows(f.db(), u"顧客マスタ"_s, {}).size(), 11u) << "no box filled lists everyone";
    // The two-phone mode names columns our customer table lacks: an error, not an empty list.
    EXPECT_THROW(PartyTextSearchRows(f.db(), u"顧客マスタ"_s, {.電話番号 = u"03"_s, .twoPhones = true}), DbError);
}

// Hits come in reading order; equal readings in the order the customers
// were entered, and a customer without a reading before every other.
TEST(PartySearch, TextSearchOrdersByReadingThenEntry) {
    FinderFiles f;
    f.customer(u"丙商店"_s, u"へい"_s);
    f.customer(u"乙商店"_s, u"おつ"_s);
    f.customer(u"甲商店"_s, u"こう"_s);
    f.customer(u"戊商店"_s, u"おつ"_s);
    // A Null reading sorts before every other reading.
    f.customer(u"丁商店"_s, Value());
    f.customer(u"己商事"_s, u"あ"_s);
    // 己商事 is not found, because its name lacks 商店. Then come 丁 (Null reading), the two おつ in entry
    // order (乙 before 戊), こう and へい.
    EXPECT_EQ(names(PartyTextSearchRows(f.db(), u"顧客マスタ"_s, {.名称 = u"商店"_s})).join(u','),
              u"丁商店,乙商店,戊商店,甲商店,丙商店"_s);
    // With no criteria, 己商事 (reading あ) falls between the Null reading and おつ.
    EXPECT_EQ(names(PartyTextSearchRows(f.db(), u"顧客マスタ"_s, {})).join(u','),
              u"丁商店,己商事,乙商店,戊商店,甲商店,丙商店"_s);
}

// The products cover every form of か, a Null reading, names with a comma or an apostrophe, and two
// categories that differ only in letter case.
TEST(ItemSearch, KanaNameAndCategory) {
    FinderFiles f;
    f.item(u"傘"_s, u"かさ"_s, u"雑貨"_s);
    f.item(u"カップ"_s, u"カップ"_s, u"食器"_s);
    f.item(u"ｶﾞﾑ"_s, u"ｶﾞﾑ"_s);
    f.item(u"ガム"_s, u"がむ"_s);
    f.item(u"井戸"_s, u"ゐど"_s);
    // This product has no reading, so the kana searches skip it; the name and category searches
    // still find it.
    f.item(u"読みなし"_s, Value(), u"雑貨"_s);
    f.item(u"ボルト,M8"_s, u"ぼると"_s, u"Parts"_s);
    f.item(u"ボルト'M6"_s, u"ぼると"_s, u"parts"_s);
    // Codes are inserted out of order, and one 商品区分 entry has a Null name, to shape the category
    // list.
    f.code(u"商品区分"_s, u"02"_s, u"食器"_s);
    f.code(u"商品区分"_s, u"01"_s, u"雑貨"_s);
    f.code(u"商品区分"_s, u"03"_s, Value());
    // A code of another kind that must not appear among the categories.
    f.code(u"メモ"_s, u"01"_s, u"別物"_s);

    // ｶﾞﾑ starts with the plain half-width ｶ, because its voicing mark is a separate character, so
    // it counts as か. The hiragana reading がむ does not.
    QStringList ka = names(ItemKanaRows(f.db(), u"か"_s));
    EXPECT_EQ(ka.join(u','), u"傘,カップ,ｶﾞﾑ"_s) << "か, カ, ｶ in reading order, not が";
    // 7 is the count of products that have a reading: all 8 products except the one with a Null
    // reading.
    for (const QString& blank : {u"ゐ"_s, u"\u3000"_s})
        EXPECT_EQ(ItemKanaRows(f.db(), blank).size(), 7u) << "every product with a reading";
    EXPECT_EQ(names(ItemSearchRows(f.db(), u"ボルト,"_s, {})).join(u'|'), u"ボルト,M8"_s);
    EXPECT_EQ(names(ItemSearchRows(f.db(), u"'"_s, {})).join(u'|'), u"ボルト'M6"_s);
    // The case-blind comparison finds both Parts and parts.
    EXPECT_EQ(names(ItemSearchRows(f.db(), {}, u"PARTS"_s)).size(), 2) << "category compared without case";
    EXPECT_EQ(names(ItemSearchRows(f.db(), u"傘"_s, u"雑貨"_s)).join(u','), u"傘"_s);
    EXPECT_EQ(names(ItemSearchRows(f.db(), u"傘"_s, u"食器"_s)).size(), 0);
    // With neither text nor category, every product is returned, including the one without a
    // reading.
    EXPECT_EQ(ItemSearchRows(f.db(), {}, {}).size(), 8u);
    // Only 商品区分 codes that have a name are listed; the Null-named code and the メモ code are left
    // out.
    EXPECT_EQ(ItemCategories(f.db()).join(u','), u"雑貨,食器"_s);

    // A row returned by the search also carries the product's category.
    const ItemRow r = ItemSearchRows(f.db(), u"傘"_s, {}).at(0);
    EXPECT_EQ(r.商品区分, Value(u"雑貨"_s));
    // The unit price that was never set comes back as Null, not as zero.
    EXPECT_TRUE(r.単価.isNull());
}

// 3001 products are one over the product cap of 3000.
TEST(ItemSearch, KeepsAtMostThreeThousandRows) {
    FinderFiles f;
    f.bulk([&] {
        for (int i = 0; i < 3001; ++i) f.item(u"品%1"_s.arg(i, 4, 10, QChar(u'0')), u"し%1"_s.arg(i, 4, 10, QChar(u'0')));
    });
    // Every name contains 品, and the name search keeps only 3000 of them.
    EXPECT_EQ(ItemSearchRows(f.db(), u"品"_s, {}).size(), 3000u);
    const auto rows = ItemKanaRows(f.db(), u"し"_s);
    ASSERT_EQ(rows.size(), 3000u);
    // The kana search keeps readings し0000 to し2999, so 品3000 is the row dropped.
    EXPECT_EQ(rows.back().名称.toString(), u"品2999"_s);
}

// The phrases come from the code table's メモ entries and are copied into the work file's wメモ参照
// table.
TEST(MemoList, RefillInCodeOrderAndKeepLastListOnFailure) {
    FinderFiles f;
    f.code(u"メモ"_s, u"02"_s, u"二番"_s);
    f.code(u"メモ"_s, u"01"_s, u"一番"_s);
    f.code(u"メモ"_s, u"03"_s, Value());
    f.code(u"商品区分"_s, u"01"_s, u"雑貨"_s);
    // Codes 01 then 02 come out in code order even though 02 was inserted first. The Null-named
    // code and the 商品区分 code are skipped.
    const QStringList phrases = ReadMemoPhrases(f.db());
    EXPECT_EQ(phrases.join(u','), u"一番,二番"_s);

    Workspace w;
    // An empty error text means the work file opened, and the refill writes into it.
    ASSERT_EQ(OpenLookupFile(w, f.work, false, u"作業ファイル"_s, true), QString());
    RefillMemoTable(w, phrases);
    RefillMemoTable(w, phrases);  // emptied first, not appended
    // The table is read back through the fixture's own workspace; rowid order is the order in
    // which the rows were inserted.
    auto table = [&] {
        QStringList out;
        for (Recordset rs = f.ws.work().openRecordset(u"select sname from wメモ参照 order by rowid"_s); !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out.join(u',');
    };
    // Two rows, not four, because each refill empties the table first.
    EXPECT_EQ(table(), u"一番,二番"_s);

    // A write that fails midway rolls the whole refill back.
    f.ws.work().execute(u"create trigger work.refuse before insert on wメモ参照 when new.sname = '壊す' "
                        u"begin select raise(abort, 'refused'); end"_s);
    // The trigger aborts on the second insert, after 新 has already been written.
    EXPECT_THROW(RefillMemoTable(w, {u"新"_s, u"壊す"_s}), DbError);
    // 新 is gone as well: the whole refill was undone, leaving the table as it was before.
    EXPECT_EQ(table(), u"一番,二番"_s);
    // No transaction is left open after the failure.
    EXPECT_EQ(w.transactionDepth(), 0);
}

// Bad paths must produce an error text rather than an exception, and must never leave a new file
// behind.
TEST(LookupFiles, OpeningNeverCreatesAndNamesTheFile) {
    FinderFiles f;
    Workspace w;
    const QString missing = f.folder.file(u"none.mdb"_s);
    // For a missing file, the error text names the file.
    QString e = OpenLookupFile(w, missing, true, u"データファイル"_s);
    EXPECT_TRUE(e.contains(u"none.mdb"_s)) << e.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
    // An empty path is also reported as an error.
    EXPECT_FALSE(OpenLookupFile(w, QString(), true, u"データファイル"_s).isEmpty());
    const QString text = f.folder.file(u"text.mdb"_s);
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // A file that exists but is not a database must be refused with its name.
    t.write("this is not a database, just some text\n");
    t.close();
    e = OpenLookupFile(w, text, true, u"データファイル"_s);
    EXPECT_TRUE(e.contains(u"text.mdb"_s)) << e.toStdString();
    // Read-only where a lookup only reads.
    ASSERT_EQ(OpenLookupFile(w, f.data, true, u"データファイル"_s), QString());
    // The data file is opened read-only, so a write through it fails.
    EXPECT_THROW(w.data().execute(u"delete from 顧客マスタ"_s), DbError);
}

// The four entries cover a shared code prefix, a Null third address part, a catch-all town name
// and a % inside an address.
TEST(PostalSearch, CodePrefixAndAddressPart) {
    FinderFiles f;
    f.postal(u"1234567"_s, u"東京都"_s, u"千代田区"_s, u"丸の内"_s);
    f.postal(u"1234500"_s, u"東京都"_s, u"千代田区"_s, Value());
    f.postal(u"1230000"_s, u"東京都"_s, u"港区"_s, u"以下に掲載がない場合"_s);
    f.postal(u"9999999"_s, u"沖縄県"_s, u"那覇市"_s, u"100%町"_s);
    Workspace y;
    ASSERT_EQ(OpenLookupFile(y, f.yubin, true, u"郵便番号辞書"_s), QString());
    auto codes = [&](const QString& code, const QString& addr) {
        QStringList out;
        for (const PostalRow& r : PostalSearch(y.data(), code, addr).rows) out << r.番号;
        return out.join(u',');
    };
    // Full-width digits become ASCII digits, and the dash is dropped.
    EXPECT_EQ(NormalizePostalCode(u"１２３－４５"_s), u"12345"_s);
    // Seven digits are shown with a hyphen after the third.
    EXPECT_EQ(FormatPostalCode(u"1234567"_s), u"123-4567"_s);
    // The code is matched as a prefix, and the results come in ascending code order.
    EXPECT_EQ(codes(u"123"_s, {}), u"1230000,1234500,1234567"_s);
    // "123-45" is first normalized to the prefix 12345.
    EXPECT_EQ(codes(u"123-45"_s, {}), u"1234500,1234567"_s);
    EXPECT_EQ(codes(u"１２３４５６７"_s, {}), u"1234567"_s);
    // 千代田区丸 lies partly in the second column and partly in the third, so the address parts are
    // joined before matching.
    EXPECT_EQ(codes(u"123"_s, u"千代田区丸"_s), u"1234567"_s) << "the address part may span the joined columns";
    // % in the address is taken literally, so only 100%町 matches.
    EXPECT_EQ(codes({}, u"100%"_s), u"9999999"_s);
    // _ is taken literally, and no address contains it.
    EXPECT_EQ(codes({}, u"_"_s), QString());
    // A quote inside the code finds nothing and raises no error.
    EXPECT_EQ(codes(u"12'"_s, {}), QString());
    EXPECT_EQ(codes(u"🍣"_s, {}), QString());
    const PostalResult r = PostalSearch(y.data(), u"1234500"_s, {});
    ASSERT_EQ(r.rows.size(), 1u);
    // A Null third part adds nothing to the joined address.
    EXPECT_EQ(r.rows[0].住所, u"東京都千代田区"_s);
    EXPECT_FALSE(r.more);
}

// The rows are inserted straight into 郵便番号 to build more matches than the postal search keeps.
TEST(PostalSearch, SaysWhenMoreMatched) {
    FinderFiles f;
    Workspace y;
    y.open(f.yubin, QString());
    {
        Transaction t(y);
        for (int i = 0; i < 1001; ++i)
            y.data().execute(u"insert into 郵便番号 values (?, '北海道', '札幌市', ?)"_s,
                             {Value(u"060%1"_s.arg(i, 4, 10, QChar(u'0'))), Value(u"町%1"_s.arg(i))});
        t.commit();
    }
    // The search keeps 1000 rows and sets more to say that others matched.
    const PostalResult r = PostalSearch(y.data(), u"060"_s, {});
    EXPECT_EQ(r.rows.size(), 1000u);
    EXPECT_TRUE(r.more);
}

}  // namespace
