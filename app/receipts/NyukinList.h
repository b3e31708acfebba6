#pragma once
// The receipts list screen: the receipts, discounts and slip payments of a
// period in a read-only grid over w入金一覧, filtered by bill-to and money
// kind, with their total; printing of the list and the slip behind a row.
#include "app/receipts/MoneyListScreen.h"

class NyukinList : public MoneyListScreen {
    Q_OBJECT
public:
    enum { C顧客名 = C名称, C入金額 = C金額 };

    NyukinList();

    void Clear入金一覧() { Clear一覧(); }
    void AddCmdin入金一覧() { AddCmdin一覧(); }
    void Read入金一覧() { Read一覧(); }
    void Prn入金一覧(bool preview) { Prn一覧(preview); }
    void cmd顧客参照_Click() { cmd参照_Click(); }

    ComboBox*& cmb顧客名 = cmb名称;
};
