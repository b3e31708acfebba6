#pragma once
// The product ranking: products by the amount or quantity sold (customer
// ledger) or bought (supplier ledger) over a period, with their shares, in a
// grid over w商品別売上順位. The read is aggregates_base's (Aggregates.h).
#include "app/aggregates/AggregateScreen.h"

class ComboBox;
class NumberBox;

class SyohinJuni : public AggregateScreen {
    Q_OBJECT
public:
    enum Col { Cno, C品名, C数量, C数量構成比, C金額, C構成比 };

    SyohinJuni();

    void FormInit();
    void Clear商品別売上順位(bool all);
    void Read商品区分();
    void Read商品売上順位() { readRanking(true); }
    void Read商品仕入順位() { readRanking(false); }
    void Prn商品順位(bool preview);

    Frame3D* Frame期間;
    DateBox *txt開始, *txt終了;
    QLabel* lblから;
    ComboBox *cmb集計区分, *cmb順位単位, *cmb表示順位, *cmb商品区分;
    NumberBox *num合計数量, *txt合計;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void ReadButton() override;
    void ClearButton() override;
    void StepPeriod(int step) override;
    void Print(bool preview) override { Prn商品順位(preview); }

private:
    void readRanking(bool sales);
    void readChosenSide();
};
