#pragma once
// One sheet of the N-420 stationery: two copies of the slip page
// ("売上伝票(控)", "売上伝票"), each a new rptN420明細, and the receipt stub
// below them, filled on the slip's first sheet only; later sheets keep the
// company part of the stub.

#include "app/reports/TwoCopySheet.h"

class rptN420 : public TwoCopySheet {
public:
    rptN420();

protected:
    void Detail_Format() override;

private:
    report::Field* txt領収書番号;
    report::Field* txtYY;
    report::Field* txtMM;
    report::Field* txtDD;
    report::Field* txt領収書顧客名;
    report::Field* txt領収書金額;
    report::Field* txt但書;
    report::Field* txt領収書自社名;
    report::Field* txt領収書自社名2;
    report::Field* txt領収書自社情報;
};
