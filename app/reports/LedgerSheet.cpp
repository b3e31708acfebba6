#include "app/reports/LedgerSheet.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "platform/report/Paper.h"
#include "platform/text/Format.h"

using namespace report;

namespace {

// Text that reads as the number 0 ("0", "0.00", "-0"); not empty text, not words.
bool isZero(const QString& text) {
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d == 0;
}

}  // namespace

LedgerSheet::LedgerSheet(const LedgerSheetDesc& desc) : desc_(desc) {
    caption = QString::fromUtf16(desc.caption);
    // Design values; the start event sets them again for every run.
    paperSize = PaperA4;
    printWidth = 10560;
    pageHeader().height = desc.headerHeight;
    detail().height = desc.detailHeight;
    pageFooter().height = 720;  // an empty band: the card's foot
    stationery.margins(desc.leftBase, 380);
}

void LedgerSheet::takeControls(const QString& titleField, const QString& nameField, const QString (&captionLabels)[4],
                               const QString& paymentField) {
    txtTitle_ = pageHeader().field(titleField);
    txtName_ = pageHeader().field(nameField);
    txt年_ = pageHeader().field(QStringLiteral("txt年"));
    txt月_ = pageHeader().field(QStringLiteral("txt月"));
    txt日_ = pageHeader().field(QStringLiteral("txt日"));
    for (int i = 0; i < 4; ++i) captions_[i] = pageHeader().label(captionLabels[i]);
    txt日付_ = detail().field(QStringLiteral("txt日付"));
    txt商品名_ = detail().field(QStringLiteral("txt商品名"));
    txt数量_ = detail().field(QStringLiteral("txt数量"));
    txt単価_ = detail().field(QStringLiteral("txt単価"));
    txt金額_ = detail().field(QStringLiteral("txt金額"));
    txtPayment_ = detail().field(paymentField);
    txt残高_ = detail().field(QStringLiteral("txt残高"));
    txt伝票区分_ = detail().field(QStringLiteral("txt伝票区分"));
    txt伝票区分_->visible = false;
    // The title's place and text come from the card's row (タイトル1 only;
    // a ledger row has no title offset).
    stationery.title(1, txtTitle_, txtTitle_->top, QString::fromUtf16(desc_.defaultTitle));
}

void LedgerSheet::ReportStart() {
    paperSize = PaperA4;
    landscape = false;
    printWidth = 10560;
    bottomMargin = 50;
    rightMargin = 10;
    ApplyStationery(QString::fromUtf16(desc_.型番));  // left = LM + base, top = TM + 380, title
    title_ = txtTitle_->text;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QString::fromUtf16(desc_.recordSource);
    pageHeader().height = desc_.headerHeight;
    detail().height = desc_.detailHeight;
    pageFooter().height = 720;
    pageCounter_ = 1;
    // A run starts from the design: nothing of an earlier run of this instance stays on the card.
    for (report::Field* f : {txtTitle_, txtName_, txt年_, txt月_, txt日_}) f->text.clear();
    if (desc_.lg920) applyDecimals();
}

void LedgerSheet::PageHeader_Format() {
    // The first sheet of a continued card already carries its header; a
    // start line below 1 counts as 1.
    const bool printHeader = pageCounter_ > 1 || 一覧印刷データ.印刷開始行 <= 1;
    if (!printHeader) {
        for (report::Field* f : {txtTitle_, txtName_, txt年_, txt月_, txt日_}) f->text.clear();
        for (Label* l : captions_) l->caption.clear();
        return;
    }
    txtTitle_->text = title_;
    txtName_->text = 一覧印刷データ.名称;
    for (int i = 0; i < 4; ++i) captions_[i]->caption = QString::fromUtf16(desc_.captions[i]);
    // The print date split into year, month and day; an empty print date
    // box hands over no date, and the three fields stay empty.
    const Date day = 一覧印刷データ.印刷日;
    if (!day.isValid()) {
        for (report::Field* f : {txt年_, txt月_, txt日_}) f->text.clear();
        return;
    }
    const QString pattern = HeaderDatePattern();
    const QString text = Format(Value(day), pattern);
    const int yearChars = pattern.startsWith(u"yyyy") ? 4 : 3;  // "2003" or "H15"
    txt年_->text = text.left(yearChars);
    txt月_->text = text.mid(yearChars + 1, 2);
    txt日_->text = text.right(2);
}

void LedgerSheet::Detail_Format() {
    if (desc_.lg920) txt商品名_->font.setSize(FitFontSize(txt商品名_->text, 50.0, 2));
    // Month and day; a date column that holds no date prints as it stands.
    if (!txt日付_->text.isEmpty()) {
        const Date d = txt日付_->value.toDate();
        if (d.isValid()) txt日付_->text = Format(Value(d), QStringLiteral("mm/dd"));
    }
    if (!desc_.lg920) applyDecimals();
    for (report::Field* f : {txt数量_, txt単価_})
        if (isZero(f->text)) f->text.clear();
    // Money received (paid) is stored as a negative amount: it prints as a
    // positive sum in the payment column. Discounts stay negative amounts.
    const int kind = int(txt伝票区分_->value.toInt());
    if (isZero(txt金額_->text)) {
        txt金額_->text.clear();
    } else if (!txt金額_->text.isEmpty() && txt金額_->value.isNumber() &&
               (kind == desc_.paymentKinds[0] || kind == desc_.paymentKinds[1])) {
        txtPayment_->text = (-txt金額_->value.toMoney()).toString();
        txt金額_->text.clear();
    }
    for (report::Field* f : {txtPayment_, txt残高_})
        if (isZero(f->text)) f->text.clear();
}

void LedgerSheet::PageFooter_Format() { ++pageCounter_; }

void LedgerSheet::applyDecimals() {
    const QString setting = desc_.purchase ? 自社情報Settings.仕入小数 : 自社情報Settings.売上小数;
    txt数量_->outputFormat = DecimalFormat(Is数量小数(setting));
    txt単価_->outputFormat = DecimalFormat(Is単価小数(setting));
}
