#include "app/shell/MainMenu.h"

#include "app/shell/DataEnv.h"
#include "app/shell/StartUp.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

MainMenu::MainMenu(const QString& programFolder, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainMenu"));
    setWindowTitle(QStringLiteral("VKTⅡ メインメニュー   "));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    cmd閉じる = new QPushButton(QStringLiteral("終了"), this);
    cmd閉じる->setObjectName(QStringLiteral("cmd閉じる"));
    connect(cmd閉じる, &QPushButton::clicked, this, &MainMenu::Shutdown);

    startUpErrors_ = RunStartUp(programFolder);
    lblVersion->setText(QStringLiteral("Ver ") + AppVersion);
}

void MainMenu::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (reported_ || startUpErrors_.isEmpty()) return;
    reported_ = true;
    // Reported after the menu is up, so that the user can correct the
    // location on the settings screen.
    QTimer::singleShot(0, this, [this] {
        QMessageBox::warning(this, windowTitle(), startUpErrors_.join(u'\n'));
    });
}

void MainMenu::Shutdown() {
    CloseDatabases();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (int i = int(windows.size()) - 1; i >= 0; --i) {
        QWidget* w = windows[i];
        if (w == this) continue;
        w->close();
        w->deleteLater();
        QCoreApplication::processEvents();
    }
    QCoreApplication::quit();
}
