#include "platform/ui/ScreenLook.h"

#include "platform/ui/Units.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

void InstallScreenLook() {
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    installed = true;
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
    QApplication::setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
}
