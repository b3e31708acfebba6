#include "app/shell/MainMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MainMenu menu(QCoreApplication::applicationDirPath());
    menu.show();
    return app.exec();
}
