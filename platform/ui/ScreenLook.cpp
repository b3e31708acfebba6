#include "platform/ui/ScreenLook.h"

#include "platform/ui/Units.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

void InstallScreenLook() {
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    installed = true;
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
    // A disabled caption or text in the classic grey text (128, 128, 128),
    // which reads on the grey of the screens and their buttons; the
    // platform's own palette draws it nearly as light as that grey.
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    QApplication::setPalette(palette);
    QApplication::setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
}
