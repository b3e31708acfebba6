#pragma once
// The program's home screen; its creation runs the start-up.
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

class MainMenu : public QWidget {
    Q_OBJECT
public:
    explicit MainMenu(const QString& programFolder, QWidget* parent = nullptr);
    // What start-up could not do, shown to the user once the menu is up.
    const QStringList& startUpErrors() const { return startUpErrors_; }
    QLabel* lblVersion = nullptr;
    QPushButton* cmd閉じる = nullptr;

    // Closes both databases, unloads every other window, last loaded first,
    // and ends the program.
    void Shutdown();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QStringList startUpErrors_;
    bool reported_ = false;
};
