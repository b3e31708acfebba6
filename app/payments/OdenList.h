#pragma once
// The payment list screen: the payments, discounts and payments made on
// purchase slips of a period in a read-only grid over w出金一覧, filtered by
// supplier and money kind, with their total; printing of the list and the
// slip behind a row.
#include "app/receipts/MoneyListScreen.h"

class OdenList : public MoneyListScreen {
    Q_OBJECT
public:
    enum { C仕入先名 = C名称, C出金額 = C金額 };

    OdenList();

    void Clear出金一覧() { Clear一覧(); }
    void AddCmd仕入先名in出金一覧() { AddCmdin一覧(); }
    void Read出金一覧() { Read一覧(); }
    void Prn出金一覧(bool preview) { Prn一覧(preview); }
    void cmd仕入先参照_Click() { cmd参照_Click(); }

    ComboBox*& cmb仕入先名 = cmb名称;
};
