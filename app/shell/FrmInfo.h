#pragma once
// The information window: which program and version is running, a short
// notice, and a banner that opens the program's README in the browser.
#include "platform/ui/Form.h"

#include <QUrl>

class QLabel;
class QPixmap;
class QSize;
class QWidget;

// The program's banner (its name on a band) at that size: the information
// window and the stationery screen show it, and a click opens the README.
QPixmap ProgramBanner(QSize size);

class FrmInfo : public Form {
    Q_OBJECT
public:
    FrmInfo();
    // Fills the version line and the notice, and shows the panel.
    void SetDinfo();
    // The address the banner opens.
    static QUrl ReadmeUrl();

    QWidget* pnlInfo;
    QLabel* Image2;
    QLabel* lblNotice;
    QLabel* lblVersion;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
