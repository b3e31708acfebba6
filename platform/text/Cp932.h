#pragma once
// Japanese ANSI code page (CP932, the Windows variant of Shift_JIS): byte
// widths, character kinds and conversion.
//
// Widths count what a character takes in CP932: ASCII and half-width
// katakana (U+FF61..U+FF9F) one byte, every other character two. A
// character that CP932 cannot hold (an emoji, a Latin accent) is written as
// "？" (two bytes), so Cp932ByteLength(s) == ToCp932(s).size() always.

#include <QByteArray>
#include <QString>

// Bytes one code point takes in CP932.
int Cp932CharWidth(char32_t c);
// Bytes a text takes in CP932.
int Cp932ByteLength(const QString& text);
// The longest head of the text that fits in maxBytes of CP932, never
// splitting a character (nor a surrogate pair).
QString Cp932Left(const QString& text, int maxBytes);

// Unicode to CP932; characters CP932 cannot hold become "？" (0x81 0x48).
QByteArray ToCp932(const QString& text);
// CP932 to Unicode; byte sequences that are not CP932 become U+FFFD.
QString FromCp932(const QByteArray& bytes);

// Kind of the byte at a 1-based position of a CP932 text, walking from the
// start so that trail bytes are told from lead bytes.
enum JChrKind : int {
    JChrSingle = 0,     // a single-byte character other than half-width katakana
    JChrLead = 1,       // first byte of a double-byte character
    JChrTrail = 2,      // second byte of a double-byte character
    JChrHalfKana = 3,   // half-width katakana (0xA1..0xDF)
    JChrInvalid = -1,   // position outside the text
};
int JChrType(const QByteArray& cp932, int bytePos);
