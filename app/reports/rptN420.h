#pragma once
// One sheet of the N-420 stationery: two copies of the slip page
// ("売上伝票(控)", "売上伝票"), each a new rptN420明細, and the receipt stub
// below them, filled on the slip's first sheet only; later sheets keep the
// company part of the stub.

#include "app/reports/TwoCopySheet.h"

class rptN420 : public TwoCopySheet, protected ReceiptStub {
public:
    rptN420();

protected:
    void Detail_Format() override;
};
