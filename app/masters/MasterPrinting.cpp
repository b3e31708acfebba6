/*
 * Runs master list layouts by name, and builds the hidden three-button print choice panel that
 * list screens show before printing.
 */
#include "app/masters/MasterPrinting.h"

#include "app/base/Messages.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"

using namespace Qt::StringLiterals;

bool RunMasterLayout(const QString& layoutName, bool preview, bool printOnly) {
    // One instance per printout; the preview window keeps its own pages.
    const std::shared_ptr<report::Report> layout = CreateLayout(layoutName);
    // An unknown layout name gives a notice and false before any printing or preview starts.
    if (!layout) {
        ShowMsg(Msg::その他注意, layoutName + u" の印刷レイアウトがありません。"_s);
        return false;
    }
    // printOnly wins over preview; the preview flag is then ignored.
    if (printOnly) return PrintLayoutOnly(*layout);
    return RunLayout(*layout, preview);
}

Frame3D* MakePrintChoice(QWidget* parent, const Twips& frame, const Twips& button, int step,
                         const std::function<void(int index)>& clicked) {
    Frame3D* panel = MakeFrame(parent, u"SelEnt"_s, frame);
    const QString captions[] = {u"印刷"_s, u"ﾌﾟﾚﾋﾞｭｰ"_s, u"ｷｬﾝｾﾙ"_s};
    for (int i = 0; i < 3; ++i) {
        // Buttons are spaced by step: with button.left 100 and step 1200 they sit at 100, 1300 and
        // 2500.
        CommandButton* b = MakeButton(panel, u"cmd印刷サブ"_s + QString::number(i), captions[i],
                                      {button.left + i * step, button.top, button.width, button.height});
        // i is captured by value, so each button passes its own index.
        QObject::connect(b, &QPushButton::clicked, panel, [clicked, i] { clicked(i); });
    }
    panel->hide();
    return panel;
}
