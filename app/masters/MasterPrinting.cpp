#include "app/masters/MasterPrinting.h"

#include "app/base/Messages.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"

using namespace Qt::StringLiterals;

bool RunMasterLayout(const QString& layoutName, bool preview, bool printOnly) {
    // One instance per printout; the preview window keeps its own pages.
    const std::shared_ptr<report::Report> layout = CreateLayout(layoutName);
    if (!layout) {
        ShowMsg(Msg::その他注意, layoutName + u" の印刷レイアウトがありません。"_s);
        return false;
    }
    if (printOnly) return PrintLayoutOnly(*layout);
    return RunLayout(*layout, preview);
}
