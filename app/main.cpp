/*
 * Runs the program: it starts Qt with fonts and language set up and shows the main menu until the
 * event loop ends.
 */
#include "app/shell/MainMenu.h"
#include "platform/ui/FontListAhead.h"
#include "platform/ui/Language.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const FontListAhead fonts;
    InstallQtJapanese();
    auto* menu = new MainMenu(QCoreApplication::applicationDirPath());
    menu->show();
    const int rc = app.exec();
    delete menu;
    return rc;
}
