#include "app/shell/MainMenu.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's own dialogs (files, colours, fonts) in Japanese when Debian's
    // catalogue is installed; the message boxes name their buttons themselves.
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);
    auto* menu = new MainMenu(QCoreApplication::applicationDirPath());
    menu->show();
    const int rc = app.exec();
    delete menu;
    return rc;
}
