#include "ShellFixture.h"

#include "app/shell/FrmInfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>

namespace {

// Catches the addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

using InformationWindow = ShellFixture;

TEST_F(InformationWindow, BannerOpensTheProgramsReadme) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    auto* info = qobject_cast<FrmInfo*>(ShowForm(QStringLiteral("FrmInfo")));
    ASSERT_NE(info, nullptr);
    QTest::mouseClick(info->Image2, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_TRUE(catcher.opened[0].isLocalFile());
    EXPECT_TRUE(catcher.opened[0].toLocalFile().endsWith(QStringLiteral("README.md")));
    // The window is unchanged by the click.
    EXPECT_TRUE(info->pnlInfo->isVisible());
}

}  // namespace

#include "FrmInfoTest.moc"
