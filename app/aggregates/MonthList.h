#pragma once
// The monthly totals: twelve calendar months from a start month, with the
// sales, purchases, gross profit, money received and paid out, shares and
// totals, in a grid over w月別集計; a row opens the daily totals of its
// month. The read is aggregates_base's (Aggregates.h).
#include "app/aggregates/TotalsScreen.h"

class MonthList : public TotalsScreen {
    Q_OBJECT
public:
    enum Col { C月, C売上金額, C売上構成比, C仕入金額, C仕入構成比, C粗利, C入金額, C出金額 };

    MonthList();

    void FormInit();
    void Clear月別集計();
    void Read月別集計();
    void Prn売上月計(bool preview);
    void Grid明細_DblClick();

protected:
    void Form_Load() override;
    void ReadButton() override { Read月別集計(); }
    void ClearButton() override;
    // The first of the month `step` months on.
    QDate MoveStart(QDate start, int step) const override;
    void Print(bool preview) override { Prn売上月計(preview); }
};
