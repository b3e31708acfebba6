#pragma once
// Until the master list layouts are built into the program, a test registers
// under the layout's name a small list that reads the same work table, so that
// the printouts run end to end through RunLayout. It records the name column
// of every row it printed.
#include "app/base/DataEnv.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "platform/report/PreviewWindow.h"

#include <QStringList>

class StandInMasterList : public LayoutBase {
public:
    inline static QStringList printed;
    inline static QString ran;

    explicit StandInMasterList(QString name, QString source) : name_(std::move(name)), source_(std::move(source)) {
        caption = name_ + QStringLiteral(" プレビュー");
        detail().height = 300;
        detail().addField(QStringLiteral("txt名称"), 0, 0, 4000, 300, QStringLiteral("名称"));
    }

protected:
    void ReportStart() override {
        ran = name_;
        printed.clear();
        data.databaseName = DataEnv.WorkFilePath;
        data.recordSource = source_;
    }
    void Detail_Format() override { printed << field(QStringLiteral("txt名称"))->text; }

private:
    QString name_, source_;
};

// The texts of a control that a fresh run of the layout prints from the work
// table as it stands, page after page (the names by default).
inline QStringList PrintedNames(const QString& layoutName, const QString& control = QStringLiteral("txt名称")) {
    QStringList out;
    auto layout = CreateLayout(layoutName);
    if (!layout || !layout->Restart()) return {QStringLiteral("<layout did not run>")};
    for (const report::Page& page : layout->pages())
        for (const report::PageItem* item : page.itemsOf(control)) out << item->text;
    return out;
}

// The label cells (0..11 on each sheet, counted on from sheet to sheet) on
// which a fresh run of the label layout prints each non-empty name.
inline std::vector<std::pair<int, QString>> LabelCells() {
    std::vector<std::pair<int, QString>> out;
    auto layout = CreateLayout(QStringLiteral("rptTack9146"));
    if (!layout || !layout->Restart()) return {{-1, QStringLiteral("<layout did not run>")}};
    int sheet = 0;
    for (const report::Page& page : layout->pages()) {
        for (const report::PageItem* item : page.itemsOf(QStringLiteral("txt名称"))) {
            if (item->text.isEmpty()) continue;
            // Two columns across the paper, six rows of 2408 twips from the top margin.
            const int col = item->rect.center().x() > page.paper.width() / 2 ? 1 : 0;
            const int row = int((item->rect.top() - 1207) / 2408);
            out.push_back({sheet * 12 + row * 2 + col, item->text});
        }
        ++sheet;
    }
    return out;
}

// Registers the stand-in under `name` when the program has no layout of
// that name; returns whether it did.
inline bool StandInLayoutFor(const QString& name, const QString& source) {
    if (CreateLayout(name)) return false;
    RegisterLayout(name, [name, source] { return std::make_shared<StandInMasterList>(name, source); });
    return true;
}
