#pragma once
// Texts that the sales slips on dedicated stationery compose from the slip's
// hand-over record (伝票印刷データ) and the company settings: the slip date,
// the customer name and block, and the company block. Each layout passes its
// own strings where the slips differ.

#include <QString>

// The slip date as the date box shows it ("yy/mm/dd", "yyyy/mm/dd", the era
// forms): "yyyy/mm/dd" when 年号 is "西暦" (Null or empty counts as "西暦"),
// else "g ee/mm/dd" (era letter, a blank, the year of the era). Empty stays
// empty; a text that is no date prints as it stands.
QString SlipDateText(const QString& text);

// 印刷名 when not empty, else 顧客名; then two blanks and the honorific.
QString SlipCustomerName();

// The customer block of the slip bodies: "〒" postal code, address lines,
// each ending in CR LF; then "TEL " number and "  FAX " number, each only
// when its switch is on and the number is not empty, on the last line.
QString SlipCustomerBlock(bool withTel, bool withFax);
// The customer block of the other slips: "〒" postal code and CR LF, the
// first address line, then each further line after a CR LF: the second
// address line, "TEL " number with "  FAX " fax on the same line, or the
// fax alone as "  FAX " fax.
QString SlipCustomerLines();

// The customer block of the quotations: "〒" postal code (formatted) and
// the two address lines, each ending in CR LF; "TEL " number and four
// blanks; "FAX  " fax and CR LF; a CR LF after the telephone without a fax.
QString QuotationCustomerBlock();

// The company's address from the company settings: "〒" postal code and the
// address, each ending in CR LF; "TEL " number, "  FAX " fax and CR LF on one
// line. Without a fax the telephone line ends in CR LF where endTelLine asks.
QString SlipCompanyAddress(bool endTelLine = true);

// The company block from the company settings, each line ending in CR LF:
// "〒" postal code, address, "TEL " number (the line ends only without a
// fax), "  FAX " fax, "取引銀行 " bank 1, then banks 2 and 3 behind the
// layout's own indents.
struct BankIndents {
    QString second, third;
};
QString SlipCompanyBlock(const BankIndents& indents);

// The four totals: on the slip's last sheet (カレントページ = トータルページ)
// as handed over, else blank.
bool IsLastSheet();
