// The sales-slip screen: life cycle, keys and moves between slips.
#include "SalesFixture.h"

#include "app/base/FormHandOver.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QTest>

namespace {

TEST_F(UdenTest, OpensWithTheNextNumberTodayAndTheFirstTab) {
    settings(QStringLiteral("売上伝票番号MAX = 41"));
    Uden* s = openUden();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "売上伝票");
    EXPECT_EQ(s->txt伝票番号->text(), "42");
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
    EXPECT_EQ(s->SSTab1->Tab(), 0);
    EXPECT_EQ(s->SSTab1->tabText(0), "顧客情報 1");
    EXPECT_EQ(focus(), s->txt日付);
    EXPECT_EQ(s->cmb税区分->Text(), "外税");
    EXPECT_EQ(s->cmb税区分->count(), 3);
    EXPECT_EQ(s->cmb売上区分->Text(), "売掛");
    EXPECT_FALSE(s->伝票番号読込済Flag);
}

}  // namespace
