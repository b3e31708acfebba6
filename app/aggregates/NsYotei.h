#pragma once
// The expected receipts and payments: each day of a period on which sales
// slips are due to be paid in or purchase slips to be paid out, with the
// amounts still expected and their running difference, in a grid over
// w入出金予定明細. The read is aggregates_base's (Aggregates.h).
#include "app/aggregates/AggregateScreen.h"

class NumberBox;

class NsYotei : public AggregateScreen {
    Q_OBJECT
public:
    enum Col { C日付, C入金予定額, C出金予定額, C予定差額 };

    NsYotei();

    void FormInit();
    void Clear入出金予定();
    void Read入出金予定();
    void cmd印刷サブ_Click(int index) override;

    Frame3D* Frame期間;
    DateBox *txt開始, *txt終了;
    QLabel* lblから;
    NumberBox *num入金予定残, *num出金予定残, *num差額計;

protected:
    void Form_Load() override;
    void ReadButton() override;
    void ClearButton() override { Clear入出金予定(); }
    void StepPeriod(int step) override;
    void Print(bool preview) override;
};
