// .xls: the workbook stream of the compound file read record by record:
// BIFF8 (Excel 97 and later, strings in UTF-16) and BIFF5/7 (Excel 5 and 95,
// strings in the workbook's code page). The globals come first (date
// system, code page, number formats, cell formats, shared strings, the sheet
// list), then the records of the one sheet asked for; the cells of the range
// are kept as their text, every other cell is passed over.
#include "platform/text/Cp932.h"
#include "platform/xls/CellText.h"
#include "platform/xls/CompoundFile.h"
#include "platform/xls/SheetReaders.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <cstring>
#include <map>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Record types.
constexpr quint16 RecBof = 0x0809, RecEof = 0x000A, RecContinue = 0x003C, RecFilePass = 0x002F;
constexpr quint16 RecCodePage = 0x0042, RecDateMode = 0x0022, RecFormat = 0x041E, RecXf = 0x00E0;
constexpr quint16 RecSst = 0x00FC, RecBoundSheet = 0x0085;
constexpr quint16 RecNumber = 0x0203, RecRk = 0x027E, RecMulRk = 0x00BD, RecLabelSst = 0x00FD;
constexpr quint16 RecLabel = 0x0204, RecRString = 0x00D6, RecBoolErr = 0x0205, RecFormula = 0x0006;
constexpr quint16 RecString = 0x0207;
constexpr quint16 Biff8 = 0x0600, Biff5 = 0x0500;  // versions in the workbook's first BOF

// Larger files are refused before they are read into memory.
constexpr qint64 MaxFileBytes = qint64(512) << 20;

[[noreturn]] void damaged(const QString& why) {
    throw XlsRefused{u"Excel のブックとして読めません（%1）"_s.arg(why)};
}

double f64(const char* p) {
    const quint64 bits = quint64(LeU32(p)) | quint64(LeU32(p + 4)) << 32;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// An RK number: a 30-bit integer or the high 30 bits of a double, over 100
// when bit 0 says so.
double rkValue(quint32 rk) {
    double x;
    if (rk & 2) {
        x = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&x, &bits, sizeof x);
    }
    return rk & 1 ? x / 100 : x;
}

struct Record {
    quint16 type = 0;
    QByteArrayView body;
};

// The records of the stream from a place on, each checked to lie within it.
class RecordWalk {
public:
    RecordWalk(const QByteArray& stream, qsizetype at) : s_(stream), at_(at) {}

    // The next record; false at the stream's end.
    bool next(Record& r) {
        if (at_ + 4 > s_.size()) return false;
        const char* head = s_.constData() + at_;
        const qsizetype len = LeU16(head + 2);
        if (at_ + 4 + len > s_.size()) damaged(u"レコードがストリームをはみ出しています。"_s);
        r = {LeU16(head), QByteArrayView(head + 4, len)};
        at_ += 4 + len;
        return true;
    }

    // The bodies of the CONTINUE records right after the record last read.
    std::vector<QByteArrayView> continues() const {
        std::vector<QByteArrayView> out;
        for (qsizetype at = at_; at + 4 <= s_.size() && LeU16(s_.constData() + at) == RecContinue;) {
            const qsizetype len = LeU16(s_.constData() + at + 2);
            if (at + 4 + len > s_.size()) break;  // refused when the walk gets there
            out.emplace_back(s_.constData() + at + 4, len);
            at += 4 + len;
        }
        return out;
    }

private:
    const QByteArray& s_;
    qsizetype at_;
};

// A record's body from an offset on and the CONTINUE records after it, read
// as one run of bytes; except that the characters of a BIFF8 string that go
// on in the next record start there with a fresh flags byte, whose bit 0
// gives their width anew.
class Pieces {
public:
    Pieces(QByteArrayView first, std::vector<QByteArrayView> more = {}) : parts_{first} {
        parts_.insert(parts_.end(), more.begin(), more.end());
    }

    bool atEnd() {
        while (at_ == parts_[index_].size() && index_ + 1 < parts_.size()) nextPart();
        return at_ == parts_[index_].size();
    }
    quint8 byte() {
        if (atEnd()) damaged(u"文字列がレコードをはみ出しています。"_s);
        return quint8(parts_[index_][at_++]);
    }
    quint16 word() {
        const quint8 low = byte();
        return quint16(low | byte() << 8);
    }
    quint32 dword() {
        const quint16 low = word();
        return quint32(low) | quint32(word()) << 16;
    }
    void skip(qint64 n) {
        while (n > 0) {
            if (atEnd()) damaged(u"文字列がレコードをはみ出しています。"_s);
            const qsizetype here = qsizetype(std::min<qint64>(n, parts_[index_].size() - at_));
            at_ += here;
            n -= here;
        }
    }

    // `count` characters of a BIFF8 string after its flags byte `flags`:
    // one byte each (the low byte of UTF-16) or two.
    QString chars(qsizetype count, quint8 flags) {
        QString out;
        while (count > 0) {
            if (at_ == parts_[index_].size()) {
                if (index_ + 1 == parts_.size()) damaged(u"文字列がレコードをはみ出しています。"_s);
                nextPart();
                flags = byte();
            }
            const QByteArrayView part = parts_[index_];
            const qsizetype width = flags & 0x01 ? 2 : 1;
            const qsizetype here = std::min(count, (part.size() - at_) / width);
            if (here == 0) damaged(u"文字列がレコードの境目で切れています。"_s);
            const char* p = part.data() + at_;
            if (width == 1) {
                out += QLatin1StringView(p, here);
            } else {
                for (qsizetype i = 0; i < here; ++i) out += QChar(LeU16(p + 2 * i));
            }
            at_ += here * width;
            count -= here;
        }
        return out;
    }

    // `count` bytes as they stand (a BIFF5 string in the code page).
    QByteArray bytes(qsizetype count) {
        QByteArray out;
        while (count > 0) {
            if (atEnd()) damaged(u"文字列がレコードをはみ出しています。"_s);
            const qsizetype here = std::min(count, parts_[index_].size() - at_);
            out.append(parts_[index_].data() + at_, here);
            at_ += here;
            count -= here;
        }
        return out;
    }

private:
    void nextPart() {
        ++index_;
        at_ = 0;
    }

    std::vector<QByteArrayView> parts_;
    std::size_t index_ = 0;
    qsizetype at_ = 0;
};

// What the workbook's globals say.
class Globals {
public:
    bool biff8 = true;
    bool date1904 = false;
    QStringList shared;
    struct Sheet {
        QString name;
        qsizetype bof = 0;  // where its records start in the stream
    };
    std::vector<Sheet> sheets;

    void read(const QByteArray& stream) {
        RecordWalk walk(stream, 0);
        Record r;
        if (!walk.next(r) || r.type != RecBof || r.body.size() < 2) {
            // BIFF2 to 4 have BOF records of other types, and no compound file.
            damaged(u"ブックの先頭が BIFF5 から BIFF8 のものではありません。"_s);
        }
        const quint16 version = LeU16(r.body.data());
        if (version != Biff8 && version != Biff5) damaged(u"BIFF の版 %1 には対応していません。"_s.arg(int(version), 4, 16, QLatin1Char('0')));
        biff8 = version == Biff8;
        while (walk.next(r) && r.type != RecEof) {
            const char* b = r.body.data();
            const qsizetype len = r.body.size();
            switch (r.type) {
            case RecFilePass: throw XlsRefused{u"ブックが暗号化されています（パスワード付き）。"_s};
            case RecCodePage:
                if (len >= 2) codePage_ = LeU16(b);
                break;
            case RecDateMode:
                if (len >= 2) date1904 = LeU16(b) != 0;
                break;
            case RecFormat:
                if (len >= 2) {
                    Pieces p(r.body.sliced(2));
                    customDate_.insert(LeU16(b), IsDateFormatCode(biff8 ? string16(p) : text(p.bytes(p.byte()))));
                }
                break;
            case RecXf: xfFormat_.push_back(len >= 4 ? LeU16(b + 2) : 0); break;
            case RecSst: readSharedStrings(Pieces(r.body, walk.continues())); break;
            case RecBoundSheet:
                if (len >= 7) {
                    Pieces p(r.body.sliced(6));
                    const qsizetype chars = p.byte();
                    sheets.push_back({biff8 ? p.chars(chars, p.byte()) : text(p.bytes(chars)), qsizetype(LeU32(b))});
                }
                break;
            default: break;
            }
        }
    }

    // A number in the cell format `xf`: a date when its number format shows one.
    XlsCell number(quint16 xf, double x) const {
        if (xf < xfFormat_.size()) {
            const quint16 id = xfFormat_[xf];
            const auto custom = customDate_.constFind(id);
            if (custom != customDate_.cend() ? *custom : IsBuiltInDateFormat(id)) return XlsCell::Date(x, date1904);
        }
        return XlsCell::Number(x);
    }

    // A cell's or a formula's text: BIFF8's 16-bit length, flags and
    // characters, or BIFF5's length and bytes in the code page.
    QString cellString(Pieces& p) {
        if (biff8) return string16(p);
        return text(p.bytes(p.word()));
    }

private:
    static QString string16(Pieces& p) {
        const quint16 count = p.word();
        return p.chars(count, p.byte());
    }

    // The table of BIFF8's shared strings: its counts, then each string with
    // its formatting runs and phonetic data, which are passed over.
    void readSharedStrings(Pieces p) {
        p.skip(4);
        const quint32 count = p.dword();
        for (quint32 i = 0; i < count && !p.atEnd(); ++i) {
            const quint16 chars = p.word();
            const quint8 flags = p.byte();
            const quint16 runs = flags & 0x08 ? p.word() : 0;
            const quint32 phonetic = flags & 0x04 ? p.dword() : 0;
            shared.append(p.chars(chars, flags));
            p.skip(qint64(runs) * 4 + phonetic);
        }
    }

    // Bytes of a BIFF5 string in the workbook's code page.
    QString text(const QByteArray& bytes) {
        if (codePage_ == 932) return FromCp932(bytes);
        if (!decoder_) {
            const QString name = codePage_ == 0x8000 || codePage_ == 10000 ? u"macintosh"_s : u"windows-%1"_s.arg(codePage_);
            decoder_.emplace(name.toLatin1().constData());
        }
        if (!decoder_->isValid()) return QString::fromLatin1(bytes);
        decoder_->resetState();
        return decoder_->decode(bytes);
    }

    int codePage_ = 1252;
    std::optional<QStringDecoder> decoder_;
    QHash<int, bool> customDate_;     // number format id: shows a date
    std::vector<quint16> xfFormat_;  // cell format: its number format id
};

// The cells of the range in one sheet, each kept as its text.
class SheetCells {
public:
    SheetCells(Globals& g, const XlsRange& range) : g_(g), range_(range) {}

    void read(const QByteArray& stream, qsizetype bof, const QString& sheet) {
        RecordWalk walk(stream, bof);
        Record r;
        if (bof < 0 || !walk.next(r) || r.type != RecBof) damaged(u"シート「%1」の位置が正しくありません。"_s.arg(sheet));
        // A chart inside the sheet is a BOF ... EOF of its own.
        int depth = 1;
        while (depth > 0 && walk.next(r)) {
            if (r.type == RecBof) ++depth;
            else if (r.type == RecEof) --depth;
            else if (depth == 1) cell(r, walk);
        }
    }

    // Hands on the rows of the range.
    void handOn(const std::function<bool(const QStringList&)>& onRow) const {
        const QStringList emptyRow(range_.lastCol - range_.firstCol + 1, u""_s);
        auto it = cells_.cbegin();
        for (int row = range_.firstRow; row <= range_.lastRow; ++row) {
            QStringList cells = emptyRow;
            for (; it != cells_.cend() && int(it->first >> 16) == row - 1; ++it)
                cells[int(it->first & 0xFFFF) - (range_.firstCol - 1)] = it->second;
            if (!onRow(cells)) return;
        }
    }

private:
    void cell(const Record& r, const RecordWalk& walk) {
        const char* b = r.body.data();
        const qsizetype len = r.body.size();
        const auto need = [&](qsizetype bytes) {
            if (len < bytes) damaged(u"セルのレコード（%1）が短すぎます。"_s.arg(int(r.type), 4, 16, QLatin1Char('0')));
        };
        if (r.type == RecString) {
            // The text a formula gave, right after its FORMULA record.
            if (pending_) {
                Pieces p(r.body, walk.continues());
                keep(pending_->first, pending_->second, XlsCell::Text(g_.cellString(p)));
            }
            pending_.reset();
            return;
        }
        switch (r.type) {
        case RecNumber: case RecRk: case RecMulRk: case RecLabelSst:
        case RecLabel: case RecRString: case RecBoolErr: case RecFormula:
            need(6);
            pending_.reset();
            break;
        default: return;
        }
        const quint16 row = LeU16(b), col = LeU16(b + 2), xf = LeU16(b + 4);
        switch (r.type) {
        case RecNumber:
            need(14);
            keep(row, col, g_.number(xf, f64(b + 6)));
            break;
        case RecRk:
            need(10);
            keep(row, col, g_.number(xf, rkValue(LeU32(b + 6))));
            break;
        case RecMulRk:
            // The first column, then a format and an RK number per cell, then the last column.
            for (qsizetype at = 4, c = col; at + 6 <= len - 2; at += 6, ++c)
                keep(row, c, g_.number(LeU16(b + at), rkValue(LeU32(b + at + 2))));
            break;
        case RecLabelSst: {
            need(10);
            const quint32 index = LeU32(b + 6);
            if (index >= quint32(g_.shared.size())) damaged(u"共有文字列の番号が正しくありません（%1）。"_s.arg(index));
            keep(row, col, XlsCell::Text(g_.shared.at(index)));
            break;
        }
        case RecLabel:
        case RecRString: {
            Pieces p(r.body.sliced(6), walk.continues());
            keep(row, col, XlsCell::Text(g_.cellString(p)));
            break;
        }
        case RecBoolErr:
            need(8);
            keep(row, col, b[7] ? XlsCell::Error() : XlsCell::Boolean(quint8(b[6])));
            break;
        case RecFormula:
            need(14);
            // The cached result: a double, or (the last two bytes 0xFFFF) a
            // kind in the first byte: text in the STRING record that
            // follows, a Boolean, an error or an empty text.
            if (LeU16(b + 12) != 0xFFFF) {
                keep(row, col, g_.number(xf, f64(b + 6)));
            } else if (b[6] == 0) {
                pending_.emplace(row, col);
            } else if (b[6] == 1) {
                keep(row, col, XlsCell::Boolean(quint8(b[8])));
            } else if (b[6] == 2) {
                keep(row, col, XlsCell::Error());
            } else if (b[6] == 3) {
                keep(row, col, XlsCell::Text(u""_s));
            }
            break;
        default: break;
        }
    }

    void keep(int row, int col, const XlsCell& cell) {
        if (row < range_.firstRow - 1 || row > range_.lastRow - 1 || col < range_.firstCol - 1 || col > range_.lastCol - 1)
            return;
        cells_[quint32(row) << 16 | quint32(col)] = CellText(cell);
    }

    Globals& g_;
    const XlsRange range_;
    std::map<quint32, QString> cells_;            // row << 16 | column, from 0
    std::optional<std::pair<int, int>> pending_;  // a formula whose text comes next
};

}  // namespace

XlsReadResult ReadXlsRange(const QString& path, const QString& sheet, const XlsRange& range,
                           const std::function<bool(const QStringList&)>& onRow) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {false, u"ファイルを開けません: %1"_s.arg(path)};
    if (file.size() > MaxFileBytes) return {false, u"ファイルが大きすぎます（%1 MB まで）。"_s.arg(MaxFileBytes >> 20)};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {false, u"ファイルを読み込めません: %1"_s.arg(path)};
    try {
        const QByteArray stream = WorkbookStream(bytes);
        Globals globals;
        globals.read(stream);
        const Globals::Sheet* found = nullptr;
        for (const Globals::Sheet& s : globals.sheets)
            if (!found && s.name.compare(sheet, Qt::CaseInsensitive) == 0) found = &s;
        if (!found) return {false, u"シート「%1」がありません。"_s.arg(sheet), true};
        SheetCells cells(globals, range);
        cells.read(stream, found->bof, found->name);
        cells.handOn(onRow);
        return {};
    } catch (const XlsRefused& r) {
        return {false, r.reason};
    }
}
