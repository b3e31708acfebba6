#pragma once
// The ledger cards LG-910 and LG-920, customer and supplier: one customer's
// or supplier's ledger rows printed onto pre-printed cards whose rules and
// column heads are on the paper. The whole print moves by the LM / TM of the
// card's 印刷フォーム row; a partly used card continues at a chosen line, and
// its first sheet then prints no header texts because the card has them.
//
// The four layouts differ only in their control tables and in the members
// of LedgerSheetDesc; everything they do is here.

#include "app/reports/ReportFrame.h"

#include <QString>

struct LedgerSheetDesc {
    const char16_t* 型番;          // the card's 印刷フォーム row
    const char16_t* caption;        // preview window
    const char16_t* defaultTitle;   // when タイトル1 is empty
    const char16_t* recordSource;   // the list's print table, read in stored order
    int paymentKinds[2];            // 伝票区分 of the rows whose amount is money received or paid
    bool purchase;                  // quantities and prices by 仕入小数, else 売上小数
    double leftBase;                // left margin = LM + leftBase (twips)
    double headerHeight, detailHeight;
    bool lg920;                     // decimals once at start, product names fitted to two lines
    const char16_t* captions[4];    // the four column captions as printed
};

class LedgerSheet : public LayoutBase {
protected:
    explicit LedgerSheet(const LedgerSheetDesc& desc);
    // Called by each layout's constructor once its control tables are added:
    // takes the controls the events fill, by name, once.
    void takeControls(const QString& titleField, const QString& nameField, const QString (&captionLabels)[4], const QString& paymentField);

    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void PageFooter_Format() override;

private:
    void applyDecimals();

    const LedgerSheetDesc& desc_;
    int pageCounter_ = 1;  // the page whose header is being formatted
    QString title_;        // タイトル1 of the card's row, else the default
    report::Field* txtTitle_ = nullptr;
    report::Field* txtName_ = nullptr;
    report::Field* txt年_ = nullptr;
    report::Field* txt月_ = nullptr;
    report::Field* txt日_ = nullptr;
    report::Label* captions_[4] = {};
    report::Field* txt日付_ = nullptr;
    report::Field* txt商品名_ = nullptr;
    report::Field* txt数量_ = nullptr;
    report::Field* txt単価_ = nullptr;
    report::Field* txt金額_ = nullptr;
    report::Field* txtPayment_ = nullptr;
    report::Field* txt残高_ = nullptr;
    report::Field* txt伝票区分_ = nullptr;
};
