// Pictures of the menu, the hint window and the information window, saved in
// the build folder (screenshots/) for people to look at.
#include "ShellFixture.h"

#include "app/shell/FrmInfo.h"
#include "app/shell/Hint.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>

namespace {

using Screenshots = ShellFixture;

QString save(QWidget* w, const QString& name) {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name;
    EXPECT_TRUE(w->grab().save(path, "PNG")) << path.toStdString();
    return path;
}

// Japanese text is drawn, not boxes: the picture has dark pixels of text
// inside the area of a label showing only Japanese.
bool hasInk(QWidget* label) {
    const QImage img = label->grab().toImage();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
    return dark > 20;
}

TEST_F(Screenshots, MenuHintAndInformationWindows) {
    menu->show();
    ShowForm(QStringLiteral("FrmInfo"));
    HintContext = {QStringLiteral("MainMenu"), QStringLiteral("cmdHint"), menu->windowTitle()};
    auto* hint = qobject_cast<Hint*>(ShowForm(QStringLiteral("Hint")));
    hint->txtContents->setPlainText(QStringLiteral("売上伝票は「売上伝票」ボタンから入力します。\n締日ごとの請求は「請求一覧」で。"));
    flush();

    EXPECT_TRUE(QFileInfo(save(menu.get(), QStringLiteral("MainMenu.png"))).size() > 0);
    EXPECT_TRUE(QFileInfo(save(hint, QStringLiteral("Hint.png"))).size() > 0);
    EXPECT_TRUE(QFileInfo(save(Form::Find(QStringLiteral("FrmInfo")), QStringLiteral("FrmInfo.png"))).size() > 0);
    EXPECT_TRUE(hasInk(menu->findChild<QWidget*>(QStringLiteral("cmd閉じる"))));
    EXPECT_TRUE(hasInk(hint->lblFormTitle));
}

}  // namespace
