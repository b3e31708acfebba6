// The references for start-up: an empty Qt window, told ready the same way.
// With "--caption" the window shows one line of text, as any window with a
// caption or a label does: that costs the font set-up (fontconfig's
// configuration and font list, a font file opened, glyphs drawn) that an empty
// window never reaches before its first event-loop turn.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    if (argc > 1 && std::strcmp(argv[1], "--caption") == 0)
        (new QLabel(QStringLiteral("販売・仕入・在庫管理"), &window))->move(10, 10);
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
