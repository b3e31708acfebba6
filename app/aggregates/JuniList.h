#pragma once
// The customer and supplier ranking: names by the pre-tax total of their
// slips over a period, with shares and slip counts, in a grid over
// w顧客別売上順位. The read is aggregates_base's (Aggregates.h).
#include "app/aggregates/AggregateScreen.h"

class ComboBox;
class NumberBox;

class JuniList : public AggregateScreen {
    Q_OBJECT
public:
    enum Col { Cno, C名称, C金額, C構成比, C伝票枚数 };

    JuniList();

    void FormInit();
    void Clear売上順位表(bool all);
    void SetComb(bool customers);
    void Read売上順位表() { readRanking(true); }
    void Read仕入順位表() { readRanking(false); }
    void Prn顧客順位(bool preview);

    Frame3D* Frame期間;
    DateBox *txt開始, *txt終了;
    QLabel *lblから, *Lbl名称;
    ComboBox *cmb集計区分, *cmb顧客区分, *cmb表示順位;
    NumberBox *txt合計, *num伝票数;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void ReadButton() override;
    void ClearButton() override;
    void StepPeriod(int step) override;
    void Print(bool preview) override { Prn顧客順位(preview); }

private:
    void readRanking(bool sales);
};
