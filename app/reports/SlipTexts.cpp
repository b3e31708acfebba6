/*
 * Free functions that each build one printable text from 伝票印刷データ or 自社情報Settings. Each appends a
 * part only when its source is not empty and ends lines with CrLf. SlipCompanyBlock starts from
 * SlipCompanyAddress with its telephone line ended.
 */
#include "app/reports/SlipTexts.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/ReportFrame.h"
#include "platform/text/DateText.h"
#include "platform/text/Format.h"

QString SlipDateText(const QString& text) {
    if (text.isEmpty()) return {};
    const std::optional<QDate> d = ReadDateText(text);
    if (!d) return text;
    return Format(Value(Date(*d)), Is西暦() ? QStringLiteral("yyyy/mm/dd") : QStringLiteral("g ee/mm/dd"));
}

QString SlipCustomerName() {
    const QString printName = 伝票印刷データ.印刷名.toString();
    // The honorific follows even when both names are empty; with 印刷名 empty, 顧客名 "A" and 敬称 "B",
    // the result is "A  B".
    return (printName.isEmpty() ? 伝票印刷データ.顧客名 : printName) + QStringLiteral("  ") + 伝票印刷データ.敬称;
}

QString SlipCustomerBlock(bool withTel, bool withFax) {
    const auto& d = 伝票印刷データ;
    QString s;
    if (!d.郵便番号.isEmpty()) s = QStringLiteral("〒") + d.郵便番号 + CrLf;
    if (!d.住所1.isEmpty()) s += d.住所1 + CrLf;
    if (!d.住所2.isEmpty()) s += d.住所2 + CrLf;
    if (withTel && !d.電話番号.isEmpty()) s += QStringLiteral("TEL ") + d.電話番号;
    if (withFax && !d.FAX.isEmpty()) s += QStringLiteral("  FAX ") + d.FAX;
    return s;
}

QString SlipCustomerLines() {
    const auto& d = 伝票印刷データ;
    QString s;
    if (!d.郵便番号.isEmpty()) s = QStringLiteral("〒") + d.郵便番号 + CrLf;
    // 住所1 is appended without a check, so a postal code followed by an empty first address line
    // leaves the text ending in CrLf.
    s += d.住所1;
    if (!d.住所2.isEmpty()) s += CrLf + d.住所2;
    if (!d.電話番号.isEmpty()) {
        s += CrLf + QStringLiteral("TEL ") + d.電話番号;
        if (!d.FAX.isEmpty()) s += QStringLiteral("  FAX ") + d.FAX;
    } else if (!d.FAX.isEmpty()) {
        // A fax with no telephone still opens its own line and keeps the two-blank prefix.
        s += CrLf + QStringLiteral("  FAX ") + d.FAX;
    }
    return s;
}

QString QuotationCustomerBlock() {
    const auto& d = 伝票印刷データ;
    QString s;
    if (!d.郵便番号.isEmpty()) s = QStringLiteral("〒") + Format郵便番号(d.郵便番号) + CrLf;
    if (!d.住所1.isEmpty()) s += d.住所1 + CrLf;
    if (!d.住所2.isEmpty()) s += d.住所2 + CrLf;
    if (!d.電話番号.isEmpty()) s += QStringLiteral("TEL ") + d.電話番号 + QStringLiteral("    ");
    // The fax's CrLf closes the telephone line when there is a fax; otherwise the next line closes
    // it.
    if (!d.FAX.isEmpty()) s += QStringLiteral("FAX  ") + d.FAX + CrLf;
    else if (!d.電話番号.isEmpty()) s += CrLf;
    return s;
}

QString SlipCompanyAddress(bool endTelLine) {
    const auto& c = 自社情報Settings;
    QString s;
    if (!c.郵便番号.isEmpty()) s = QStringLiteral("〒") + Format郵便番号(c.郵便番号) + CrLf;
    if (!c.住所1.isEmpty()) s += c.住所1 + CrLf;
    // With a fax, the fax part ends the line, so endTelLine matters only when there is no fax.
    if (!c.電話番号.isEmpty()) s += QStringLiteral("TEL ") + c.電話番号 + (endTelLine && c.fax.isEmpty() ? CrLf : QString());
    if (!c.fax.isEmpty()) s += QStringLiteral("  FAX ") + c.fax + CrLf;
    return s;
}

QString SlipCompanyBlock(const BankIndents& indents) {
    const auto& c = 自社情報Settings;
    QString s = SlipCompanyAddress();
    if (!c.取引銀行1.isEmpty()) s += QStringLiteral("取引銀行 ") + c.取引銀行1 + CrLf;
    if (!c.取引銀行2.isEmpty()) s += indents.second + c.取引銀行2 + CrLf;
    if (!c.取引銀行3.isEmpty()) s += indents.third + c.取引銀行3 + CrLf;
    return s;
}

// Compares the hand-over's current and total page counters for equality.
bool IsLastSheet() { return 伝票印刷データ.カレントページ == 伝票印刷データ.トータルページ; }
