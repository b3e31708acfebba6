// The catalogue's pictures that the build draws beside the program: a pair
// for every stationery whose layout is built, JPEG, of its paper's
// proportions, with something drawn on it.
#include "app/editors/StationeryPictures.h"
#include "app/printing/PrintForm.h"
#include "app/reports/LayoutRegistry.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The layout that prints on a stationery of the catalogue, by its code.
QString layoutOf(const QString& code) {
    if (code == u"k210") return QStringLiteral("rptTack9146");
    QString 型番 = code.toUpper();
    if (型番.startsWith(u"LG")) 型番 += u'U';
    const 印刷フォーム型番Desc* d = Find印刷フォーム型番(型番);
    return d ? d->layout : QString();
}

TEST(StationeryPictures, EveryBuiltLayoutHasItsPairBesideTheProgram) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/DenpyoImg/");
    int pairs = 0;
    for (int no = 1; no <= 32; no += 2) {
        const auto files = StationeryPictures(qint64(no));
        ASSERT_TRUE(files);
        EXPECT_EQ(StationeryPictures(qint64(no + 1))->blank, files->blank);
        const QString layout = layoutOf(files->code);
        if (layout.isEmpty() || !LayoutNames().contains(layout)) continue;
        ++pairs;
        for (const QString& name : {files->example, files->blank}) {
            QImageReader reader(folder + name);
            EXPECT_EQ(reader.format(), "jpeg") << name.toStdString();
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << name.toStdString();
            EXPECT_NEAR(std::max(image.width(), image.height()), 800, 1) << name.toStdString();
            // A4 upright; B-640 is half a sheet on its side.
            const double aspect = double(image.width()) / image.height();
            EXPECT_NEAR(aspect, files->code == u"b640" ? 297.0 / 210 : 210.0 / 297, 0.01) << name.toStdString();
            int marked = 0;
            for (int y = 4; y < image.height() - 4; y += 4)
                for (int x = 4; x < image.width() - 4; x += 4)
                    if (qGray(image.pixel(x, y)) < 200) ++marked;
            EXPECT_GT(marked, 100) << name.toStdString();
        }
    }
    EXPECT_GE(pairs, 13);
    EXPECT_EQ(StationeryPictures(qint64(13))->blank, "b640-2.jpg");
    EXPECT_FALSE(StationeryPictures(Value()));
    EXPECT_FALSE(StationeryPictures(qint64(0)));
    EXPECT_FALSE(StationeryPictures(qint64(33)));
    EXPECT_FALSE(StationeryPictures(QStringLiteral("1")));
}

}  // namespace
