/*
 * Builds the information window, with a hidden panel holding a drawn banner and a notice, and a
 * sunken version line below the panel. Form_Load calls SetDinfo, which fills both texts and only
 * then reveals the panel, so the panel never shows empty. The window watches the banner's events,
 * and a left-button release on it opens the README that sits beside the program.
 */
#include "app/shell/FrmInfo.h"

#include "app/base/DataEnv.h"
#include "platform/os/Services.h"
#include "platform/ui/Units.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

VKT_REGISTER_FORM(FrmInfo);

// The banner is drawn rather than stored: the program's name on a band.
QPixmap ProgramBanner(QSize size) {
    // The gradient covers the whole pixmap, so its unset contents never show.
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(0, 51, 128));
    g.setColorAt(1, QColor(64, 140, 200));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    p.setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 16, true));
    // The name fills the upper two thirds, inset 12 pixels at each side; a 90-pixel banner leaves
    // the lowest 30 pixels to the next line.
    p.drawText(pm.rect().adjusted(12, 0, -12, -size.height() / 3), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("VKTⅡ 販売・仕入・在庫管理 Pro"));
    p.setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // The second line starts halfway down and ends 4 pixels above the bottom.
    p.drawText(pm.rect().adjusted(12, size.height() / 2, -12, -4), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("使い方と質問の窓口はこちら（README）"));
    return pm;
}

FrmInfo::FrmInfo() : Form(QStringLiteral("FrmInfo")) {
    Setup(QStringLiteral("情報"), 6600, 5400);

    pnlInfo = Place<QWidget>(this, QStringLiteral("pnlInfo"), {0, 0, 6600, 4860});
    // Stays hidden until SetDinfo has set its texts.
    pnlInfo->setVisible(false);

    Image2 = MakeLabel(pnlInfo, QStringLiteral("Image2"), QString(), {120, 120, 6360, 900});
    // The banner is drawn at the label's placed size, so it fills the label with no scaling.
    Image2->setPixmap(ProgramBanner(Image2->size()));
    Image2->setCursor(Qt::PointingHandCursor);
    // Without this filter a click on the label would never reach eventFilter.
    Image2->installEventFilter(this);

    lblNotice = MakeLabel(pnlInfo, QStringLiteral("lblNotice"), QString(), {240, 1140, 6120, 3660}, Qt::AlignLeft | Qt::AlignTop);
    lblNotice->setWordWrap(true);
    lblNotice->setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));

    // Lies outside the panel, just below it: the panel ends at 4860 and this line starts at 4920.
    lblVersion = MakeLabel(this, QStringLiteral("lblVersion"), QString(), {0, 4920, 6600, 480}, Qt::AlignCenter);
    lblVersion->setFrameShape(QFrame::Panel);
    lblVersion->setFrameShadow(QFrame::Sunken);
    lblVersion->setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));
}

void FrmInfo::Form_Load() { SetDinfo(); }

void FrmInfo::SetDinfo() {
    lblVersion->setText(QStringLiteral("VKTⅡ販売・仕入・在庫管理 Pro Ver ") + AppVersion +
                        QStringLiteral(" LastUpdate ") + QStringLiteral("2007/07/12"));
    const QString n = QStringLiteral("\n");
    lblNotice->setText(
        QStringLiteral("このプログラムは、売上・入金・仕入・出金の伝票と見積を入力し、顧客元帳と仕入元帳、"
                       "請求書、各種一覧表を作成する販売・仕入・在庫管理のプログラムです。") + n + n +
        QStringLiteral("データは、プログラムのフォルダにある data フォルダのデータファイルに保存されます。"
                       "大切なデータは、保守画面から定期的にバックアップしてください。") + n + n +
        QStringLiteral("使い方、専用伝票の印刷位置の調整、データの移行については、付属の README を"
                       "ご覧ください。") + n + n +
        QStringLiteral("質問、専用伝票購入、その他は上のバナーをクリックしてください") + n + n);
    pnlInfo->setVisible(true);
}

QUrl FrmInfo::ReadmeUrl() {
    // Installed beside the program (and copied there in a build tree).
    return QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("README.md")));
}

bool FrmInfo::eventFilter(QObject* o, QEvent* e) {
    // Only a left-button release on the banner counts; it is consumed, and every other event goes
    // on to Form.
    if (o == Image2 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // Whether a browser could open it is not looked at.
        OpenBrowser(ReadmeUrl());
        return true;
    }
    return Form::eventFilter(o, e);
}
