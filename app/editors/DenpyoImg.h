#pragma once
// The picture window of the stationery catalogue: a caption and the two
// pictures of one stationery, side by side. One instance, reused by each
// double-click in the catalogue; it outlives the catalogue.
#include "platform/db/Value.h"
#include "platform/ui/Form.h"

class QLabel;

class DenpyoImg : public Form {
    Q_OBJECT
public:
    DenpyoImg();
    // The caption ("伝票区分  伝票名" CR LF "備考") and, for a No of the
    // catalogue's table, its two pictures; a picture that cannot be loaded
    // leaves its box as it was.
    void ShowStationery(const QString& caption, const Value& no);

    QLabel* Label1;
    QLabel* Picture1;
    QLabel* Picture2;
};
