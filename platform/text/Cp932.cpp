#include "platform/text/Cp932.h"

#include <QList>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// ICU's table for Microsoft's CP932 (NEC and IBM extensions included;
// 0x5C is the backslash and 0x8160 the full-width tilde, as Windows has them).
constexpr const char* ConverterName = "ibm-943_P15A-2003";

struct CloseConverter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, CloseConverter>;

// Every character without an exact mapping becomes the full-width "？".
// ICU's own substitution would drop invisible characters (soft hyphen,
// joiners) instead, and the byte widths would no longer match the output.
void U_CALLCONV substituteQuestionMark(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                                       UChar32, UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR) return;
    *err = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "\x81\x48", 2, 0, err);
}

// Bytes that are not CP932 become U+FFFD, so a broken file shows where it
// is broken (ICU would give the invisible control character U+001A).
void U_CALLCONV substituteReplacementChar(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                          UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR) return;
    *err = U_ZERO_ERROR;
    const UChar fffd = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &fffd, 1, 0, err);
}

// A converter holds state, so each call opens its own; opening from ICU's
// cache is cheap.
Converter openConverter() {
    UErrorCode err = U_ZERO_ERROR;
    Converter c(ucnv_open(ConverterName, &err));
    if (U_FAILURE(err) || !c) throw std::runtime_error("CP932 converter not available in ICU");
    // Best-fit mappings (¥ to 0x5C, for instance) would change the text.
    ucnv_setFallback(c.get(), false);
    ucnv_setFromUCallBack(c.get(), substituteQuestionMark, nullptr, nullptr, nullptr, &err);
    ucnv_setToUCallBack(c.get(), substituteReplacementChar, nullptr, nullptr, nullptr, &err);
    if (U_FAILURE(err)) throw std::runtime_error("CP932 converter set-up failed");
    return c;
}

bool isHalfKana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }
bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

int Cp932CharWidth(char32_t c) {
    return (c < 0x80 || isHalfKana(c)) ? 1 : 2;
}

int Cp932ByteLength(const QString& text) {
    int n = 0;
    for (char32_t c : text.toUcs4()) n += Cp932CharWidth(c);
    return n;
}

QString Cp932Left(const QString& text, int maxBytes) {
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        char32_t c = text[i].unicode();
        int units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        const int w = Cp932CharWidth(c);
        if (bytes + w > maxBytes) break;
        bytes += w;
        i += units;
    }
    return text.left(i);
}

QByteArray ToCp932(const QString& text) {
    if (text.isEmpty()) return {};
    // Unpaired surrogates cannot be converted, and ICU drops U+FEFF as a
    // byte-order mark: both take the "？" like any other unmapped character.
    QString src = text;
    for (int i = 0; i < src.size(); ++i) {
        if (src[i].isHighSurrogate() && i + 1 < src.size() && src[i + 1].isLowSurrogate()) { ++i; continue; }
        if (src[i].isSurrogate() || src[i] == QChar(0xFEFF)) src[i] = QChar(0xFF1F);
    }
    Converter c = openConverter();
    QByteArray out(src.size() * 2 + 8, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(c.get(), out.data(), int32_t(out.size()),
                                      reinterpret_cast<const UChar*>(src.utf16()), int32_t(src.size()), &err);
    if (U_FAILURE(err)) throw std::runtime_error("CP932 encoding failed");
    out.truncate(n);
    return out;
}

QString FromCp932(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    Converter c = openConverter();
    QString out(bytes.size() + 8, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                    bytes.constData(), int32_t(bytes.size()), &err);
    if (U_FAILURE(err)) throw std::runtime_error("CP932 decoding failed");
    out.truncate(n);
    return out;
}

int JChrType(const QByteArray& cp932, int bytePos) {
    if (bytePos < 1 || bytePos > cp932.size()) return JChrInvalid;
    const int target = bytePos - 1;
    int i = 0;
    while (i <= target) {
        const auto b = static_cast<unsigned char>(cp932[i]);
        if (isLeadByte(b) && i + 1 < cp932.size()) {
            if (i == target) return JChrLead;
            if (i + 1 == target) return JChrTrail;
            i += 2;
            continue;
        }
        if (i == target) return (b >= 0xA1 && b <= 0xDF) ? JChrHalfKana : JChrSingle;
        ++i;
    }
    return JChrInvalid;
}
