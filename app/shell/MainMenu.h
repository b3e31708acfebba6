#pragma once
// The program's home screen. Its creation runs the whole start-up; it stays
// loaded for the run, and its 終了 button (or its close box) ends the program.
#include "platform/ui/Form.h"

#include <QHash>
#include <QStringList>

class CommandButton;
class Frame3D;
class QLabel;

class MainMenu : public Form {
    Q_OBJECT
public:
    explicit MainMenu(const QString& programFolder, QWidget* parent = nullptr);
    ~MainMenu() override;

    // What start-up could not do; told to the user once the menu is up.
    const QStringList& startUpErrors() const { return startUpErrors_; }

    // The screen each push button shows ("cmd売上伝票" -> "Uden").
    static const QList<std::pair<QString, QString>>& ScreenButtons();
    // Enables the buttons whose screens exist.
    void RefreshButtons();
    CommandButton* button(const QString& name) const { return buttons_.value(name); }

    // Unloads every other window, last loaded first, closes both databases
    // and ends the program's event loop with status 0. When a window refuses
    // to close, nothing further is done: the files stay open.
    void Shutdown();

    // The message panel: shows the text on it, wrapped inside the panel, and
    // paints it at once (the menu comes up first during start-up); an empty
    // text hides it. A click on the panel, or opening a screen, hides it too.
    void ShowPanel(const QString& text);

    QLabel* lblVersion = nullptr;
    QWidget* Cnデータ更新表示 = nullptr;
    QLabel* lblメッセージ = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool Form_QueryUnload() override;

private:
    void buildLayout();
    void paintBanner();
    void pushAndShow(const QString& target);
    void cmdHint_Click();
    void cmd残高一覧_Click();
    void tellStartUpErrors();

    QHash<QString, CommandButton*> buttons_;
    QLabel* banner_ = nullptr;
    QStringList startUpErrors_;
    bool startUpDone_ = false;  // RunStartUp has returned
    bool startUpTold_ = false;  // its messages are on their way to the user
    bool shownOnce_ = false;
    bool shuttingDown_ = false;
};
