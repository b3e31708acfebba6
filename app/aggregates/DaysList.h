#pragma once
// The daily totals: for each day of about a month from a start day, the
// sales, purchases, gross profit, money received and paid out, with shares,
// totals and averages, in a grid over w日別集計; a row opens the sales list
// of its day. The read is aggregates_base's (Aggregates.h).
#include "app/aggregates/TotalsScreen.h"

class DaysList : public TotalsScreen {
    Q_OBJECT
public:
    enum Col { C日, C曜日, C売上金額, C構成比, C仕入金額, C仕入構成比, C粗利, C入金額, C出金額 };

    DaysList();

    void FormInit();
    void Clear日別集計();
    void Read日別集計();
    void Prn売上日計(bool preview);
    void Grid明細_DblClick();

    NumberBox *num売上平均, *num仕入平均;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ReadButton() override { Read日別集計(); }
    void ClearButton() override;
    QDate MoveStart(QDate start, int step) const override { return start.addDays(step); }
    void Print(bool preview) override { Prn売上日計(preview); }
    bool HidePanelFirst() const override { return true; }
};
