#pragma once
// The monthly totals: twelve calendar months from a start month, with the
// sales, purchases, gross profit, money received and paid out, shares and
// totals, in a grid over w月別集計; a row opens the daily totals of its
// month. The read is aggregates_base's (Aggregates.h).
#include "app/aggregates/AggregateScreen.h"

class NumberBox;

class MonthList : public AggregateScreen {
    Q_OBJECT
public:
    enum Col { C月, C売上金額, C売上構成比, C仕入金額, C仕入構成比, C粗利, C入金額, C出金額 };

    MonthList();

    void FormInit();
    void Clear月別集計();
    void Read月別集計();
    void Prn売上月計(bool preview);
    void Grid明細_DblClick();

    Frame3D* ImFrame3D3;
    DateBox* txt開始;
    NumberBox *num売上合計, *num仕入合計, *num粗利合計, *num入金合計, *num出金合計;

protected:
    void Form_Load() override;
    void ReadButton() override { Read月別集計(); }
    void ClearButton() override;
    void StepPeriod(int step) override;
    void Print(bool preview) override { Prn売上月計(preview); }
};
