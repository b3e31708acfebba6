#include "ShellFixture.h"

#include "app/shell/FrmInfo.h"

#include <QDesktopServices>
#include <QFile>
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
    // The README beside the program, as the project ships it.
    const QString readme = QCoreApplication::applicationDirPath() + QStringLiteral("/README.md");
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(readme));
    QFile shipped(readme), source(QStringLiteral(VKT_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(shipped.readAll(), source.readAll());
    // The window is unchanged by the click.
    EXPECT_TRUE(info->pnlInfo->isVisible());
}

}  // namespace

#include "FrmInfoTest.moc"
