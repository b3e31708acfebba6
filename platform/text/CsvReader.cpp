#include "platform/text/CsvReader.h"

#include "platform/text/Cp932.h"

#include <QFile>

#include <optional>

namespace {

// A file is read in pieces of this many bytes, twice: once to choose the
// character set, once to split it.
constexpr qint64 ChunkBytes = 1024 * 1024;

CsvReadResult refusal(qint64 line, const QString& what) {
    return {false, QStringLiteral("%1 行目: %2").arg(line).arg(what), line};
}

// First pass: a NUL byte refuses the file; UTF-8 validity (shortest forms,
// no surrogates, nothing past U+10FFFF, no sequence cut off at the end) and
// the presence of a sequence of three or four bytes choose the character set.
// Two-byte sequences alone do not: CP932's half-width katakana (0xA1-0xDF)
// paired with each other often form valid two-byte UTF-8 ("ﾃｽ" is "ý").
class CharsetScan {
public:
    void feed(const char* p, qsizetype n) {
        for (qsizetype i = 0; i < n && !nul; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (b == 0) {
                nul = true;
                nulLine = line;
                return;
            }
            if (utf8Valid) checkUtf8(b);
            if (b == '\n') ++line;
        }
    }
    void finish() {
        if (utf8Valid && need > 0) markInvalid();
    }

    bool nul = false;
    qint64 nulLine = 0;
    bool utf8Valid = true;
    qint64 utf8BadLine = 0;
    bool utf8Long = false;  // a lead byte of three or four bytes seen
    // Read as UTF-8: valid throughout, with a character of three or four
    // bytes (kana, kanji), which CP932 text cannot be mistaken for at length.
    bool utf8() const { return utf8Valid && utf8Long; }

private:
    void markInvalid() {
        utf8Valid = false;
        utf8BadLine = line;
    }
    void checkUtf8(unsigned char b) {
        if (need > 0) {
            if (b < lo || b > hi) return markInvalid();
            --need;
            lo = 0x80;
            hi = 0xBF;
            return;
        }
        if (b < 0x80) return;
        if (b >= 0xE0) utf8Long = true;
        if (b >= 0xC2 && b <= 0xDF) need = 1;
        else if (b == 0xE0) need = 2, lo = 0xA0;
        else if (b == 0xED) need = 2, hi = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF) need = 2;
        else if (b == 0xF0) need = 3, lo = 0x90;
        else if (b == 0xF4) need = 3, hi = 0x8F;
        else if (b >= 0xF1 && b <= 0xF3) need = 3;
        else markInvalid();
    }

    qint64 line = 1;
    int need = 0;                 // continuation bytes still to come
    unsigned char lo = 0x80, hi = 0xBF;  // range of the next continuation byte
};

// Second pass: splits the bytes into records and fields. Quotes, commas and
// line ends are ASCII and never a CP932 trail byte, so the bytes are split
// before they are decoded. A record's fields are gathered each closed by a
// NUL (which the first pass has ruled out of the file) and decoded at once.
class CsvSplitter {
public:
    CsvSplitter(bool utf8, const std::function<void(int)>& onHeader,
                const std::function<bool(const QStringList&)>& onRow)
        : utf8_(utf8), onHeader_(onHeader), onRow_(onRow) {}

    // False once reading has stopped (refused, or the caller had enough).
    bool feed(const char* p, qsizetype n) {
        qsizetype i = 0;
        while (i < n && !stopped_) {
            // Inside a value, a run of bytes that end nothing goes in at once.
            qsizetype j = i;
            if (!pendingCr_ && state_ == State::Quoted)
                while (j < n && p[j] != '"' && p[j] != '\n') ++j;
            else if (!pendingCr_ && state_ == State::Unquoted)
                while (j < n && p[j] != ',' && p[j] != '\r' && p[j] != '\n') ++j;
            if (j > i) {
                append(p + i, j - i);
                i = j;
            } else {
                take(p[i++]);
            }
        }
        return !stopped_;
    }

    void finish() {
        if (stopped_) return;
        if (state_ == State::Quoted) return refuse(quoteLine_, QStringLiteral("引用符（\"）が閉じられていません。"));
        // A CR at the very end closes the last line like a CRLF would.
        pendingCr_ = false;
        endRecord();
    }

    CsvReadResult result;

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };

    void take(char c) {
        if (pendingCr_) {
            pendingCr_ = false;
            if (c == '\n') {
                endRecord();
                ++line_;
                return;
            }
            // A CR not followed by LF is part of the value.
            append('\r');
            state_ = State::Unquoted;
            if (stopped_) return;
        }
        switch (state_) {
        case State::Quoted:
            if (c == '"') {
                state_ = State::QuoteSeen;
                return;
            }
            if (c == '\n') ++line_;
            append(c);
            return;
        case State::QuoteSeen:
            if (c == '"') {
                append('"');
                state_ = State::Quoted;
                return;
            }
            break;
        case State::FieldStart:
            if (c == '"') {
                touch();
                quoteLine_ = line_;
                state_ = State::Quoted;
                return;
            }
            break;
        case State::Unquoted:
            break;
        }
        // Outside quotes, and after a closing quote.
        if (c == ',') {
            touch();
            endField();
        } else if (c == '\r') {
            pendingCr_ = true;
        } else if (c == '\n') {
            endRecord();
            ++line_;
        } else {
            // Text after a closing quote is kept as it stands.
            append(c);
            state_ = State::Unquoted;
        }
    }

    // The record holds more than a line end from here on.
    void touch() {
        if (content_) return;
        content_ = true;
        recordLine_ = line_;
    }

    void append(char c) { append(&c, 1); }
    void append(const char* p, qsizetype n) {
        touch();
        rec_.append(p, n);
        if (rec_.size() > CsvMaxRecordBytes)
            refuse(recordLine_, state_ == State::Quoted
                                     ? QStringLiteral("引用符（\"）が閉じられていないか、1 件が 1 MB を超えています。")
                                     : QStringLiteral("1 件が長すぎます（1 MB まで）。"));
    }

    void endField() {
        rec_.append('\0');
        ++fields_;
        state_ = State::FieldStart;
        if (fields_ > CsvMaxFields) refuse(recordLine_, QStringLiteral("項目が多すぎます（%1 項目まで）。").arg(CsvMaxFields));
    }

    void endRecord() {
        if (stopped_) return;
        if (!content_) {
            // A blank line: no record.
            resetRecord();
            return;
        }
        endField();
        if (stopped_) return;
        deliver();
        resetRecord();
    }

    void resetRecord() {
        rec_.clear();
        fields_ = 0;
        content_ = false;
        state_ = State::FieldStart;
    }

    void deliver() {
        const QString text = utf8_ ? QString::fromUtf8(rec_) : FromCp932(rec_);
        // FromCp932 marks bytes that are not CP932 with U+FFFD; no CP932
        // character decodes to it.
        if (!utf8_ && text.contains(QChar(0xFFFD)))
            return refuse(recordLine_, QStringLiteral("UTF-8 としても シフトJIS（CP932）としても読めない文字があります。"));
        if (header_ < 0) {
            header_ = fields_;
            if (onHeader_) onHeader_(header_);
            return;
        }
        QStringList row;
        row.reserve(header_);
        const QChar* const data = text.constData();
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size() && row.size() < header_; ++i) {
            if (data[i] != QChar(0)) continue;
            // Built from a non-null pointer, so an empty field is "" and not null.
            row.append(QString(data + start, i - start));
            start = i + 1;
        }
        while (row.size() < header_) row.append(QString());
        if (onRow_ && !onRow_(row)) stopped_ = true;
    }

    void refuse(qint64 line, const QString& what) {
        result = refusal(line, what);
        stopped_ = true;
    }

    const bool utf8_;
    const std::function<void(int)>& onHeader_;
    const std::function<bool(const QStringList&)>& onRow_;
    State state_ = State::FieldStart;
    bool pendingCr_ = false;
    QByteArray rec_;
    int fields_ = 0;
    bool content_ = false;    // the record holds more than a line end
    int header_ = -1;         // field count of the header, once read
    qint64 line_ = 1;         // physical line of the byte being read
    qint64 recordLine_ = 1;   // line where the current record starts
    qint64 quoteLine_ = 1;    // line of the quote that opened the current field
    bool stopped_ = false;
};

bool hasBom(const QByteArray& head) { return head.startsWith("\xEF\xBB\xBF"); }

// The character set chosen by the first pass, or the refusal it found.
std::optional<CsvReadResult> judge(const CharsetScan& scan, bool bom) {
    if (scan.nul) return refusal(scan.nulLine, QStringLiteral("NUL 文字があります。テキストファイルとして読めません。"));
    if (bom && !scan.utf8Valid)
        return refusal(scan.utf8BadLine, QStringLiteral("UTF-8 として読めない文字があります。"));
    return std::nullopt;
}

}  // namespace

CsvReadResult ReadCsvBytes(const QByteArray& bytes, const std::function<void(int n)>& onHeader,
                           const std::function<bool(const QStringList& fields)>& onRow) {
    CharsetScan scan;
    scan.feed(bytes.constData(), bytes.size());
    scan.finish();
    const bool bom = hasBom(bytes);
    if (auto refused = judge(scan, bom)) return *refused;
    CsvSplitter splitter(bom || scan.utf8(), onHeader, onRow);
    const qsizetype skip = bom ? 3 : 0;
    if (splitter.feed(bytes.constData() + skip, bytes.size() - skip)) splitter.finish();
    return splitter.result;
}

CsvReadResult ReadCsvFile(const QString& path, const std::function<void(int n)>& onHeader,
                          const std::function<bool(const QStringList& fields)>& onRow) {
    const auto cannotRead = [&path] {
        return CsvReadResult{false, QStringLiteral("ファイルを読み込めません: %1").arg(path), 0};
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return cannotRead();
    CharsetScan scan;
    QByteArray chunk;
    bool bom = false;
    for (bool first = true;; first = false) {
        chunk = file.read(ChunkBytes);
        if (chunk.isEmpty()) break;
        if (first) bom = hasBom(chunk);
        scan.feed(chunk.constData(), chunk.size());
        if (scan.nul) break;
    }
    if (file.error() != QFileDevice::NoError) return cannotRead();
    scan.finish();
    if (auto refused = judge(scan, bom)) return *refused;
    if (!file.seek(bom ? 3 : 0)) return cannotRead();
    CsvSplitter splitter(bom || scan.utf8(), onHeader, onRow);
    for (;;) {
        chunk = file.read(ChunkBytes);
        if (chunk.isEmpty()) break;
        if (!splitter.feed(chunk.constData(), chunk.size())) return splitter.result;
    }
    if (file.error() != QFileDevice::NoError) return cannotRead();
    splitter.finish();
    return splitter.result;
}
