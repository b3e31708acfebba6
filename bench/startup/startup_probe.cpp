// The program's start as app/main.cpp does it, on the program folder given,
// telling its parent on standard output when the event loop first turns.
#include "app/shell/MainMenu.h"
#include "platform/ui/FontListAhead.h"
#include "platform/ui/Language.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const FontListAhead fonts;
    InstallQtJapanese();
    auto* menu = new MainMenu(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath());
    menu->show();
    QTimer::singleShot(0, &app, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    const int rc = app.exec();
    delete menu;
    return rc;
}
