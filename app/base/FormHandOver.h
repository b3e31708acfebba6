#pragma once
// The requests one screen leaves for the next: a slip or quotation to open, a
// quotation to transfer into a new sales slip, the partner and period of a
// list. The asking screen writes the request and shows the target; the
// target takes it (reads and clears it) when it becomes active, so that a
// request is acted on once. Requests to restore an interrupted save travel in
// WatchCenterInfo, not here.
#include "platform/db/Value.h"

#include <QString>
#include <utility>

struct FormHandOverRec {
    // A saved sales slip for the sales-slip screen to open; "" for none.
    QString Open売上伝票番号;
    // A saved purchase slip for the purchase-slip screen to open; "" for none.
    QString Open仕入伝票番号;
    // A saved quotation for the quotation screen to open; "" for none.
    QString Open見積番号;
    // The day of receipts or payments to open; no date for none.
    Date Open入出金日付;

    // A quotation being transferred into a new sales slip: the slip number
    // reserved for it and the quotation's number. The three stay set until
    // the slip's number box ends the transfer (Clear見積転記).
    bool 見積転記Flag = false;
    QString 見積転記伝票番号;
    QString 見積転記見積番号;
    void Clear見積転記() {
        見積転記Flag = false;
        見積転記伝票番号.clear();
        見積転記見積番号.clear();
    }

    // What a list screen is to show: the customer or supplier ("" for none),
    // a reference date whose billing period by List締日 (0: the calendar
    // month) is listed, else the period List開始日 to List終了日.
    QString List名称;
    Date List日付;
    int List締日 = 0;
    Date List開始日;
    Date List終了日;
};
inline FormHandOverRec FormHandOver;

// Reads one request and clears it, so that the next activation finds none.
template <class T>
T TakeHandOver(T FormHandOverRec::*field) {
    return std::exchange(FormHandOver.*field, T{});
}
