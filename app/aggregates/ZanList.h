#pragma once
// The balance list: the open balance of every customer or supplier as of
// today, largest first, with shares and the total, in a grid over
// w残高一覧. The read is aggregates_base's (Aggregates.h).
#include "app/aggregates/AggregateScreen.h"

class ComboBox;
class NumberBox;

class ZanList : public AggregateScreen {
    Q_OBJECT
public:
    enum Col { C名称, C金額, C構成比 };

    ZanList();

    void FormInit();
    void SetComb(bool customers);
    void Clear残高一覧(bool all);
    void Calc売上残高() { calc(true); }
    void Calc仕入残高() { calc(false); }
    void Prn残高一覧(bool preview);

    ComboBox *cmb集計区分, *cmb顧客区分;
    QLabel* Lbl名称;
    NumberBox* num合計;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void ReadButton() override;
    void ClearButton() override;
    void Print(bool preview) override { Prn残高一覧(preview); }
    bool HidePanelFirst() const override { return true; }

private:
    void calc(bool customers);
};
