// Renames of customers, suppliers and products across every table that
// carries the name, on a small data file.
#include "MaintenanceFixture.h"

#include "app/maintenance/Renames.h"

namespace {

using Renames = MaintenanceFixture<>;

// The old name a商店 differs from A商店 only in letter case. The new name holds a quote, an underscore
// and a percent sign. The input fields are, in order: old name, new name, reading, print name,
// bill-to and class.
TEST_F(Renames, CustomerWithoutBillToBillsItselfUnderTheNewName) {
    const QString neu = QStringLiteral("O'Neil_100% 商会");
    const RenameOutcome r = Chg顧客名({QStringLiteral("a商店"), neu, QStringLiteral("おにーる"),
                                      QStringLiteral("新印刷"), QString(), QStringLiteral("卸")});
    EXPECT_TRUE(r.done);
    // The fixture answers the confirmation with Yes, so exactly two boxes appear: the question and
    // then the notice of completion.
    EXPECT_EQ(texts(), QStringList({"顧客名を変更します、よろしいですか", "顧客名を変更しました。"}));
    const Params p{Value(neu)};
    auto q = [&](const char* sql) { return DataEnv.DataDB.scalar(QString::fromUtf8(sql), p).toString(); };
    // The master: name and reading, then print name, class and bill-to by the new name.
    EXPECT_EQ(q("select ふりがな || '|' || 印刷名 || '|' || 顧客区分 || '|' || 請求先名 || '|' || 残高 from 顧客マスタ where 名称 = ?"),
              QStringLiteral("おにーる|新印刷|卸|") + neu + QStringLiteral("|500"));
    EXPECT_EQ(count("select count(*) from 顧客マスタ where 名称 = 'A商店'"), 0);
    // Its slip header and quotation header; the quotation keeps its print name.
    EXPECT_EQ(q("select ふりがな || '|' || 印刷名 || '|' || 請求先名 || '|' || 顧客区分 from 顧客元帳ヘッダ where 名称 = ?"),
              QStringLiteral("おにーる|新印刷|") + neu + QStringLiteral("|卸"));
    // The quotation header takes the reading, bill-to and class but keeps its own print name, A見積.
    EXPECT_EQ(q("select ふりがな || '|' || 印刷名 || '|' || 請求先名 || '|' || 顧客区分 from 見積書ヘッダ where 名称 = ?"),
              QStringLiteral("おにーる|A見積|") + neu + QStringLiteral("|卸"));
    // B商店, billed to A商店, bills to the new name in its master, header and ledger row.
    EXPECT_EQ(q("select count(*) from 顧客マスタ where 名称 = 'B商店' and 請求先名 = ?"), "1");
    EXPECT_EQ(q("select count(*) from 顧客元帳ヘッダ where 名称 = 'B商店' and 請求先名 = ?"), "1");
    // The ledger rows billed to A商店 are slip 1 (A商店 itself, now renamed) and slip 2 (B商店), listed
    // in slip order.
    EXPECT_EQ(q("select group_concat(顧客名, ',') from (select 顧客名 from 顧客元帳 where 請求先名 = ? order by 伝票番号)"),
              neu + QStringLiteral(",B商店"));
    // Ledger rows keep their class and balance; lines, history.
    EXPECT_EQ(q("select 商品区分 || '|' || 残高 from 顧客元帳 where 顧客名 = ?"), "果物|100");
    EXPECT_EQ(q("select count(*) from 見積書 where 顧客名 = ?"), "1");
    EXPECT_EQ(q("select count(*) from 商品売上実績 where 顧客名 = ?"), "1");
}

// With Z本社 as bill-to, both ledger rows billed to A商店 move to it, and C商店's row keeps its own. The
// empty print name and class leave A印刷 and 小売.
TEST_F(Renames, CustomerWithBillToMovesTheBillingOfEveryRowBilledToTheOldName) {
    EXPECT_TRUE(Chg顧客名({QStringLiteral("A商店"), QStringLiteral("A商事"), QStringLiteral("えー"), QString(),
                           QStringLiteral("Z本社"), QString()})
                    .done);
    EXPECT_EQ(cell("select 請求先名 || '|' || 印刷名 || '|' || 顧客区分 from 顧客マスタ where 名称 = 'A商事'"), "Z本社|A印刷|小売");
    EXPECT_EQ(cell("select 請求先名 from 見積書ヘッダ where 名称 = 'A商事'"), "Z本社");
    EXPECT_EQ(count("select count(*) from 顧客元帳 where 請求先名 = 'Z本社'"), 2);
    EXPECT_EQ(count("select count(*) from 顧客元帳 where 請求先名 = 'C商店'"), 1);
}

// C商店 already exists, so a warning comes first. The master keeps A商店's row, the ledger has C商店's
// row plus A商店's for a total of 2, and the single slip header was A商店's.
TEST_F(Renames, OntoAnExistingCustomerMergesAndKeepsEachHistoryPairOneRow) {
    EXPECT_TRUE(Chg顧客名({QStringLiteral("A商店"), QStringLiteral("C商店"), QStringLiteral("しー2"), QString(),
                           QString(), QString()})
                    .done);
    EXPECT_EQ(texts().first(), "指定された新顧客名はすでに使用されています。このまま変更しても、よろしいですか");
    // The master keeps both rows; the old one under its old name.
    EXPECT_EQ(rows(QStringLiteral("顧客マスタ")), 3);
    EXPECT_EQ(cell("select ふりがな from 顧客マスタ where 名称 = 'A商店'"), "えー");
    EXPECT_EQ(count("select count(*) from 顧客元帳 where 顧客名 = 'C商店'"), 2);
    EXPECT_EQ(count("select count(*) from 顧客元帳ヘッダ where 名称 = 'C商店'"), 1);
    // (C商店, りんご) existed: A商店's row keeps its name; no pair doubles.
    EXPECT_EQ(count("select count(*) from 商品売上実績 where 顧客名 = 'A商店'"), 1);
    EXPECT_EQ(count("select count(*) from (select 顧客名, 名称 from 商品売上実績 group by 顧客名, 名称 having count(*) > 1)"), 0);
}

// Renaming abc to ABC changes only the letter case. It renames the master and history rows in
// place instead of merging into an existing name.
TEST_F(Renames, LetterCaseOnlyIsAPlainRename) {
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称, ふりがな) values ('abc', 'あ')"));
    DataEnv.DataDB.execute(QStringLiteral("insert into 商品売上実績 (顧客名, 名称) values ('abc', 'りんご')"));
    EXPECT_TRUE(Chg顧客名({QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("あ"), {}, {}, {}}).done);
    EXPECT_EQ(cell("select 名称 from 顧客マスタ where 名称 = 'abc' collate binary or 名称 = 'ABC' collate binary"), "ABC");
    EXPECT_EQ(cell("select 顧客名 from 商品売上実績 where 名称 = 'りんご' and 顧客名 = 'abc'"), "ABC");
}

// Every case must show only its own message, set the field to focus and report not done. The
// whitespace-only, "A%" and trailing-space names are not found, so the old name must match
// exactly, with no trimming or wildcards.
TEST_F(Renames, EachCheckStopsWithItsMessageAndChangesNothing) {
    const QStringList before = snapshot();
    struct Case {
        顧客名変更Input in;
        RenameField focus;
        const char* message;
    } cases[] = {
        {{"", "新", "よみ", {}, {}, {}}, RenameField::Old, "「旧顧客名」を指定してください"},
        {{"A商店", "", "よみ", {}, {}, {}}, RenameField::New, "「新顧客名」を指定してください"},
        {{"A商店", "新", "", {}, {}, {}}, RenameField::Reading, "「新ふりがな」を指定してください"},
        {{"Q商店", "新", "よみ", {}, {}, {}}, RenameField::None, "指定された旧顧客名は存在しませんでした。"},
        {{"  ", "新", "よみ", {}, {}, {}}, RenameField::None, "指定された旧顧客名は存在しませんでした。"},
        {{"A%", "新", "よみ", {}, {}, {}}, RenameField::None, "指定された旧顧客名は存在しませんでした。"},
        {{"A商店 ", "新", "よみ", {}, {}, {}}, RenameField::None, "指定された旧顧客名は存在しませんでした。"},
    };
    for (const Case& c : cases) {
        const RenameOutcome r = Chg顧客名(c.in);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(texts(), QStringList(QString::fromUtf8(c.message))) << c.message;
    }
    // Answering No to the confirmation stops the rename after the single question, and the data is
    // left as it was.
    boxes.Answer(R::No);
    EXPECT_FALSE(Chg顧客名({"A商店", "新", "よみ", {}, {}, {}}).done);
    EXPECT_EQ(texts(), QStringList("顧客名を変更します、よろしいですか"));
    EXPECT_EQ(snapshot(), before);

    // The four calls run in array order, so their messages are recorded in that same order.
    const std::pair<RenameOutcome, const char*> other[] = {
        {Chg仕入先名({"", "n", "r", {}}), "「旧仕入先名」を指定してください"},
        {Chg仕入先名({"Q", "n", "r", {}}), "指定された旧仕入先名は存在しませんでした。"},
        {Chg品名({"りんご", "", "r", {}}), "「新品名」を指定してください"},
        {Chg品名({"ぶどう", "n", "r", {}}), "指定された旧品名は存在しませんでした。"},
    };
    for (const auto& [r, message] : other) EXPECT_FALSE(r.done) << message;
    EXPECT_EQ(texts(), QStringList({"「旧仕入先名」を指定してください", "指定された旧仕入先名は存在しませんでした。",
                                    "「新品名」を指定してください", "指定された旧品名は存在しませんでした。"}));
}

TEST_F(Renames, SameNameChangesOnlyTheOtherFields) {
    // With the new name equal to the old one, the warning about a name already in use still
    // appears, and only the reading and class change in the master and the header.
    EXPECT_TRUE(Chg仕入先名({"X物産", "X物産", "えっくす2", "商社"}).done);
    EXPECT_EQ(texts(), QStringList({"指定された新仕入先名はすでに使用されています。このまま変更しても、よろしいですか",
                                    "仕入先名を変更しました。"}));
    EXPECT_EQ(cell("select ふりがな || '|' || 仕入先区分 from 仕入先マスタ where 名称 = 'X物産'"), "えっくす2|商社");
    EXPECT_EQ(cell("select ふりがな || '|' || 仕入先区分 from 仕入元帳ヘッダ where 名称 = 'X物産'"), "えっくす2|商社");
}

TEST_F(Renames, SupplierFollowsInHeadersLedgerAndHistory) {
    // The lowercase x物産 finds X物産. Only slip 1 is X物産's in the ledger and in 商品仕入実績, and Y物産's
    // rows stay as they were.
    EXPECT_TRUE(Chg仕入先名({"x物産", "X'商事", "しょうじ", {}}).done);
    EXPECT_EQ(cell("select ふりがな || '|' || 仕入先区分 from 仕入先マスタ where 名称 = 'X''商事'"), "しょうじ|問屋");
    EXPECT_EQ(cell("select ふりがな || '|' || 仕入先名 from 仕入元帳ヘッダ where 名称 = 'X''商事'"), "しょうじ|X'商事");
    EXPECT_EQ(count("select count(*) from 仕入元帳 where 仕入先名 = 'X''商事'"), 1);
    EXPECT_EQ(count("select count(*) from 商品仕入実績 where 仕入先名 = 'X''商事'"), 1);
    EXPECT_EQ(count("select count(*) from 仕入元帳 where 仕入先名 = 'Y物産'"), 1);
}

// A header holds the supplier in 仕入先名 alone, its 名称 empty, Null or
// another name: it is the supplier's all the same, and takes the new name in
// both columns.
TEST_F(Renames, SupplierHeaderFoundByEitherNameTakesTheNewNameInBoth) {
    // Slip 3 has a Null 名称, slip 4 has the lowercase supplier and an empty 名称, slip 5 has another
    // 名称, and slip 6 belongs to Y物産.
    DataEnv.DataDB.execute(QStringLiteral("insert into 仕入元帳ヘッダ (伝票番号, 仕入先名, 名称) values "
                                          "(3, 'X物産', null), (4, 'x物産', ''), (5, 'X物産', 'X物産本店'), (6, 'Y物産', 'Y物産')"));
    ASSERT_TRUE(Chg仕入先名({"X物産", "Z商事", "ぜっと", {}}).done);
    EXPECT_EQ(cell("select group_concat(伝票番号 || ':' || 仕入先名 || '/' || ifnull(名称, '-') || '/' || ifnull(ふりがな, '-'), ' ') "
                   "from (select * from 仕入元帳ヘッダ order by 伝票番号)"),
              "1:Z商事/Z商事/ぜっと 2:Y物産/Y物産/わい 3:Z商事/Z商事/ぜっと 4:Z商事/Z商事/ぜっと 5:Z商事/Z商事/ぜっと "
              "6:Y物産/Y物産/-");
}

// One case per row: whether sales, purchase and quotation documents follow the rename, and the
// class text, where an empty cls means no class was chosen.
struct SwitchCase {
    bool sales, purchase, quote;
    const char* cls;
};

class ProductRename : public MaintenanceFixture<>, public testing::WithParamInterface<SwitchCase> {};

TEST_P(ProductRename, SwitchesDecideWhichIssuedDocumentsFollow) {
    const SwitchCase c = GetParam();
    // The input fields are, in order: old name, new name, reading, class, and the sales, purchase
    // and quotation switches.
    品名変更Input in{"りんご", "林檎", "りんご2", QString::fromUtf8(c.cls), c.sales, c.purchase, c.quote};
    ASSERT_TRUE(Chg品名(in).done);
    EXPECT_EQ(texts(), QStringList({"品名を変更します、よろしいですか", "品名を変更しました。"}));
    const bool hasClass = c.cls[0] != 0;
    const QString cls = hasClass ? QString::fromUtf8(c.cls) : QStringLiteral("果物");
    // The master and both histories always follow; the histories keep their reading.
    EXPECT_EQ(cell("select ふりがな || '|' || 商品区分 from 商品マスタ where 名称 = '林檎'"), QStringLiteral("りんご2|") + cls);
    EXPECT_EQ(count("select count(*) from 商品売上実績 where 名称 = '林檎' and ふりがな = 'りんご'"), 2);
    EXPECT_EQ(count("select count(*) from 商品仕入実績 where 名称 = '林檎'"), 2);
    EXPECT_EQ(cell("select min(商品区分) || max(商品区分) from 商品仕入実績 where 名称 = '林檎'"), cls + cls);
    // Issued documents only with their switch; a class only when chosen.
    EXPECT_EQ(count("select count(*) from 顧客元帳 where 商品名 = '林檎'"), c.sales ? 2 : 0);
    // The class changes in the ledger only when the sales switch is on and a class was chosen, as
    // in the case {true, false, false, 野菜}.
    EXPECT_EQ(count("select count(*) from 顧客元帳 where 商品名 = '林檎' and 商品区分 = '野菜'"), c.sales && hasClass ? 2 : 0);
    EXPECT_EQ(cell("select 商品名 || '|' || ふりがな || '|' || 商品区分 from 仕入元帳 where 伝票番号 = 1"),
              c.purchase ? QStringLiteral("林檎|りんご2|") + cls : QStringLiteral("りんご|りんご|果物"));
    EXPECT_EQ(cell("select 商品名 || '|' || 商品区分 from 見積書"), c.quote ? QStringLiteral("林檎|") + cls : QStringLiteral("りんご|果物"));
    // The みかん ledger row must be left untouched whatever the switches.
    EXPECT_EQ(count("select count(*) from 顧客元帳 where 商品名 = 'みかん' and 商品区分 = '果物'"), 1);
}

// Each switch is tested alone, with and without a class, together with the all-off and all-on
// combinations.
INSTANTIATE_TEST_SUITE_P(Switches, ProductRename,
                         testing::Values(SwitchCase{false, false, false, ""}, SwitchCase{true, false, false, "野菜"},
                                         SwitchCase{true, false, false, ""}, SwitchCase{false, true, false, "野菜"},
                                         SwitchCase{false, true, false, ""}, SwitchCase{false, false, true, "野菜"},
                                         SwitchCase{true, true, true, ""}));

TEST_F(Renames, AFailingStatementRollsTheWholeRenameBack) {
    // Each rename must report not done when one of its statements fails.
    expectFailedSaveChangesNothing([] { EXPECT_FALSE(Chg顧客名({"A商店", "A商事", "えー", {}, {}, {}}).done); });
    expectFailedSaveChangesNothing([] { EXPECT_FALSE(Chg品名({"りんご", "林檎", "り", {}, true, true, true}).done); });
}

TEST_F(Renames, ClassListsSkipNullTextsInCodeOrder) {
    // 顧客区分 03 has a null name and is skipped. The rest follow code order, so 01 小売 comes before 02
    // 卸.
    EXPECT_EQ(Read区分(QStringLiteral("顧客区分")), QStringList({"小売", "卸"}));
    EXPECT_EQ(Read区分(QStringLiteral("商品区分")), QStringList({"果物", "野菜"}));
}

}  // namespace
