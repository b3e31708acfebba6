// .xlsx: the package opened with libzip (loaded with the first workbook read),
// each part read as a stream of XML (no part is held whole): the workbook's
// sheet list and date system, the shared strings, the styles' number formats,
// then the sheet's rows.
#include "platform/xls/CellText.h"
#include "platform/xls/SheetReaders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <dlfcn.h>
#include <zip.h>

#include <memory>
#include <type_traits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Thrown by fail and by findSheet and caught in ReadXlsxRange, which copies it into XlsReadResult.
// noSuchSheet is set only where findSheet finds no sheet of that name.
struct Failure {
    QString reason;
    bool noSuchSheet = false;
};

[[noreturn]] void fail(const QString& reason) { throw Failure{reason}; }

// The functions of libzip that the reader calls. The library is not linked
// to the program: it is loaded when the first workbook is read, and kept.
struct ZipLibrary {
    decltype(&zip_open) open = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_name_locate) nameLocate = nullptr;
    decltype(&zip_fopen_index) fopenIndex = nullptr;
    decltype(&zip_fread) read = nullptr;
    decltype(&zip_fclose) close = nullptr;
    QString missing;  // why it could not be loaded; empty once loaded
};

// A function-local static opens the library once, on the first call, and its handle is never
// closed, so the pointers stay valid. missing holds dlerror's text when dlopen fails, or else the
// name of the first function dlsym could not find. Package refuses every workbook while missing is
// non-empty.
const ZipLibrary& zipLibrary() {
    static const ZipLibrary library = [] {
        ZipLibrary z;
        void* handle = dlopen(VKT_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            z.missing = QString::fromLocal8Bit(dlerror());
            return z;
        }
        auto find = [&](auto& fn, const char* name) {
            // Casts dlsym's result to the field's own pointer type, taken from the reference's
            // declared type.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            if (!fn && z.missing.isEmpty()) z.missing = QString::fromLatin1(name);
        };
        find(z.open, "zip_open");
        find(z.discard, "zip_discard");
        find(z.nameLocate, "zip_name_locate");
        find(z.fopenIndex, "zip_fopen_index");
        find(z.read, "zip_fread");
        find(z.close, "zip_fclose");
        return z;
    }();
    return library;
}

struct CloseArchive {
    void operator()(zip_t* z) const { zipLibrary().discard(z); }
};
struct CloseMember {
    void operator()(zip_file_t* f) const { zipLibrary().close(f); }
};

// One part of the package as a sequential device for QXmlStreamReader,
// cut off (and marked) past its byte limit.
class PartDevice : public QIODevice {
public:
    // The device is opened unbuffered so that each read by QXmlStreamReader reaches readData, and
    // total_ counts the decompressed bytes as they come.
    PartDevice(zip_file_t* file, qint64 limit) : file_(file), limit_(limit) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    bool overLimit() const { return overLimit_; }
    bool failed() const { return failed_; }

protected:
    // Returning -1 ends the data for QXmlStreamReader, which then stops with an error; the flags
    // let checkEnd tell the cause. The read that crosses the limit is dropped whole: with a
    // 1000-byte limit, reads of 800 and then 300 bytes pass on 800 bytes and then set the mark.
    qint64 readData(char* data, qint64 maxSize) override {
        if (overLimit_ || failed_) return -1;
        const zip_int64_t n = zipLibrary().read(file_.get(), data, zip_uint64_t(maxSize));
        if (n < 0) {
            failed_ = true;
            return -1;
        }
        total_ += n;
        if (total_ > limit_) {
            overLimit_ = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<zip_file_t, CloseMember> file_;
    qint64 limit_;
    qint64 total_ = 0;
    bool overLimit_ = false;
    bool failed_ = false;
};

class Package {
public:
    explicit Package(const QString& path) {
        if (!lib_.missing.isEmpty())
            fail(QStringLiteral("Excel のブック（.xlsx）を読むためのライブラリ libzip を読み込めません（%1）。").arg(lib_.missing));
        int error = 0;
        // encodeName gives the path in the file system's encoding. When zip_open fails, error
        // holds libzip's code for the message.
        zip_.reset(lib_.open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
        if (!zip_) fail(QStringLiteral("Excel のブックとして読めません（zip %1）。").arg(error));
    }

    bool has(const QString& part) const {
        // ZIP_FL_NOCASE makes part lookups case-insensitive, so "XL/Workbook.xml" finds
        // "xl/workbook.xml".
        return lib_.nameLocate(zip_.get(), part.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    // The member's handle passes to the PartDevice, which closes it. The Package must outlive the
    // device, as it does in every caller here. A part that is missing, or that cannot be opened,
    // is refused.
    std::unique_ptr<PartDevice> open(const QString& part, qint64 limit) const {
        const zip_int64_t index = lib_.nameLocate(zip_.get(), part.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0) fail(QStringLiteral("ブックの部品 %1 がありません。").arg(part));
        zip_file_t* f = lib_.fopenIndex(zip_.get(), zip_uint64_t(index), 0);
        if (!f) fail(QStringLiteral("ブックの部品 %1 を開けません（暗号化または破損）。").arg(part));
        return std::make_unique<PartDevice>(f, limit);
    }

private:
    const ZipLibrary& lib_ = zipLibrary();
    std::unique_ptr<zip_t, CloseArchive> zip_;
};

// Ends a part's reading: a reader that stopped on an error (other than the
// caller leaving early) names the part.
void checkEnd(const QXmlStreamReader& xml, const PartDevice& dev, const QString& part) {
    // The device's marks are checked before the XML error, because a part cut off by its limit or
    // by a failed read also leaves the reader with an error; that way the part's own reason is the
    // one reported.
    if (dev.overLimit()) fail(QStringLiteral("ブックの部品 %1 が大きすぎます。").arg(part));
    if (dev.failed()) fail(QStringLiteral("ブックの部品 %1 を読めません（破損）。").arg(part));
    if (xml.hasError()) fail(QStringLiteral("ブックの部品 %1 が壊れています（%2 行目）。").arg(part).arg(xml.lineNumber()));
}

// A part name resolved against the folder of the part that points at it.
QString resolve(const QString& from, const QString& target) {
    // Example: from "xl/workbook.xml", the target "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml" and "../docProps/x.xml" gives "docProps/x.xml". A target starting
    // with "/" is taken from the package root, so "/xl/styles.xml" gives "xl/styles.xml".
    if (target.startsWith(u'/')) return QDir::cleanPath(target.mid(1));
    const qsizetype slash = from.lastIndexOf(u'/');
    return QDir::cleanPath((slash < 0 ? QString() : from.left(slash + 1)) + target);
}

QString relsOf(const QString& part) {
    // Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty name of the
    // package itself gives "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + u"_rels/"_s + part.mid(slash + 1) + u".rels"_s;
}

struct Relationship {
    QString type;    // the last segment of the type URI, e.g. "worksheet"
    QString target;  // resolved part name
};

// Maps each relationship's Id to its type and target. A part without a relationships part gives an
// empty map, and a repeated Id keeps its last entry.
QHash<QString, Relationship> readRelationships(const Package& pkg, const QString& part, const XlsxLimits& limits) {
    QHash<QString, Relationship> rels;
    const QString name = relsOf(part);
    if (!pkg.has(name)) return rels;
    auto dev = pkg.open(name, limits.partBytes);
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"Relationship") continue;
        const auto a = xml.attributes();
        const QString type = a.value("Type"_L1).toString();
        rels.insert(a.value("Id"_L1).toString(),
                    {type.mid(type.lastIndexOf(u'/') + 1), resolve(part, a.value("Target"_L1).toString())});
    }
    checkEnd(xml, *dev, name);
    return rels;
}

// Text of a shared or inline string: its runs joined, without the phonetic
// readings (rPh) of Japanese text, with the _xHHHH_ escapes undone.
QString undoEscapes(const QString& s) {
    // Each _x followed by four hex digits and an underscore becomes that UTF-16 unit, so "_x0041_"
    // gives "A". An underscore not followed by such a group stays as it is.
    if (!s.contains(u"_x")) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = QStringView(s).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Reads from the start of an <si> or <is> element to its end.
QString readRichText(QXmlStreamReader& xml) {
    // depth starts at 1 for the <si> or <is> already read, and the loop ends at that element's
    // end. While inside rPh, phonetic is above 0 and its <t> are passed over. Any other <t> is
    // read through its end, so the ++depth of its start is undone. Example:
    // <si><r><t>a</t></r><r><t>b</t></r><rPh><t>c</t></rPh></si> gives "ab".
    QString text;
    int phonetic = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"rPh") ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == u"rPh") --phonetic;
        }
    }
    return undoEscapes(text);
}

// Which cell formats (the s attribute of a cell) show dates.
std::vector<bool> readDateFormats(const Package& pkg, const QString& part, const XlsxLimits& limits) {
    // Index n of the vector is the cell format whose number is the s attribute: the nth xf inside
    // cellXfs. An xf outside cellXfs, such as one in cellStyleXfs, is not counted. A numFmt read
    // earlier with the same id outranks the built-in table. Without a styles part the vector is
    // empty, and numeric cells stay plain numbers.
    std::vector<bool> dates;
    if (part.isEmpty() || !pkg.has(part)) return dates;
    QHash<int, bool> custom;
    auto dev = pkg.open(part, limits.partBytes);
    QXmlStreamReader xml(dev.get());
    int inCellXfs = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"cellXfs") inCellXfs = 0;
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (xml.name() == u"numFmt") {
            custom.insert(a.value("numFmtId"_L1).toInt(), IsDateFormatCode(a.value("formatCode"_L1).toString()));
        } else if (xml.name() == u"cellXfs") {
            inCellXfs = 1;
        } else if (xml.name() == u"xf" && inCellXfs) {
            if (qsizetype(dates.size()) >= limits.cellFormats) fail(QStringLiteral("書式の数が多すぎます。"));
            const int id = a.value("numFmtId"_L1).toInt();
            dates.push_back(custom.contains(id) ? custom.value(id) : IsBuiltInDateFormat(id));
        }
    }
    checkEnd(xml, *dev, part);
    return dates;
}

QStringList readSharedStrings(const Package& pkg, const QString& part, const XlsxLimits& limits) {
    // The nth <si> is shared string n, the index that a cell of type s holds in its <v>. The count
    // is checked against limits.sharedStrings before each append.
    QStringList strings;
    if (part.isEmpty() || !pkg.has(part)) return strings;
    auto dev = pkg.open(part, limits.partBytes);
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"si") continue;
        if (strings.size() >= limits.sharedStrings) fail(QStringLiteral("共有文字列の数が多すぎます。"));
        strings.append(readRichText(xml));
    }
    checkEnd(xml, *dev, part);
    return strings;
}

struct SheetEntry {
    QString part;
    bool date1904 = false;
};

SheetEntry findSheet(const Package& pkg, const QString& workbook, const QString& sheet,
                     const QHash<QString, Relationship>& rels, const XlsxLimits& limits) {
    // Reads the whole workbook part. workbookPr gives the date system, and the first sheet whose
    // name matches without regard to case gives the relationship id; any later sheet with the same
    // name is passed over. No match throws with noSuchSheet set. A relationship that is missing,
    // or that points to an absent part, is refused.
    SheetEntry entry;
    QString relId;
    bool found = false;
    auto dev = pkg.open(workbook, limits.partBytes);
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (xml.name() == u"workbookPr") {
            const auto v = a.value("date1904"_L1);
            entry.date1904 = v == u"1" || v == u"true";
        } else if (xml.name() == u"sheet" && !found &&
                   a.value("name"_L1).toString().compare(sheet, Qt::CaseInsensitive) == 0) {
            found = true;
            // r:id, in whichever namespace the relationships have.
            for (const QXmlStreamAttribute& at : a)
                if (at.name() == u"id" && !at.namespaceUri().isEmpty()) relId = at.value().toString();
        }
    }
    checkEnd(xml, *dev, workbook);
    if (!found) throw Failure{QStringLiteral("シート「%1」がありません。").arg(sheet), true};
    const auto rel = rels.constFind(relId);
    if (rel == rels.cend() || !pkg.has(rel->target)) fail(QStringLiteral("シート「%1」の部品がありません。").arg(sheet));
    entry.part = rel->target;
    return entry;
}

// The serial of a date and time in Excel's 1900 system, in which 1900 has a
// 29 February: serials before 1900-03-01 are one higher than day counts.
double excelSerial1900(const QDate& date, int secondsOfDay) {
    // Day 0 is 1899-12-30. The count is lowered by one below day 61, which undoes Excel's 29
    // February. Example: 1900-01-01 is 2 days on and gives 1, while 1900-03-01 is 61 and stays 61;
    // a time of 12:00 adds 43200 / 86400 = 0.5.
    qint64 day = QDate(1899, 12, 30).daysTo(date);
    if (day < 61) --day;
    return double(day) + secondsOfDay / 86400.0;
}

// Column number of a cell reference ("B7" is 2); 0 when it has no letters.
int columnOf(QStringView ref) {
    // Letters are read in base 26 with A as 1, case ignored, up to the first other character:
    // "AA1" gives 27. The count stops once it passes XlsMaxColumns, so a long run of letters
    // cannot overflow and is refused by the caller.
    int col = 0;
    for (const QChar c : ref) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') col = col * 26 + (u - u'A' + 1);
        else if (u >= u'a' && u <= u'z') col = col * 26 + (u - u'a' + 1);
        else break;
        if (col > XlsMaxColumns) return XlsMaxColumns + 1;
    }
    return col;
}

class SheetStream {
public:
    // Hands rows to onRow as the sheet's XML is read, without keeping the sheet in memory. Its
    // references to the limits, the date formats, the shared strings and onRow must outlive it, as
    // the locals of ReadXlsxRange do. Once stopped_ is set, nothing more is read or handed on.
    SheetStream(const XlsRange& range, const std::vector<bool>& dateFormats, const QStringList& shared,
                bool date1904, const std::function<bool(const QStringList&)>& onRow, const XlsxLimits& limits)
        : range_(range), limits_(limits), dates_(dateFormats), shared_(shared), date1904_(date1904), onRow_(onRow),
          emptyRow_(range.lastCol - range.firstCol + 1, QStringLiteral("")) {}

    void read(PartDevice& dev, const QString& part) {
        QXmlStreamReader xml(&dev);
        while (!stopped_ && !xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == u"row") readRow(xml);
        }
        // After an early stop the rest of the part is left unread, so checkEnd is skipped.
        if (stopped_) return;
        checkEnd(xml, dev, part);
        // Past the used area every cell is empty.
        while (!stopped_ && next_ <= range_.lastRow) handOn(emptyRow_);
    }

private:
    void handOn(const QStringList& row) {
        ++next_;
        if (!onRow_(row)) stopped_ = true;
    }

    void readRow(QXmlStreamReader& xml) {
        const auto r = xml.attributes().value("r"_L1);
        // A row without r follows the last row read. Row numbers must rise strictly, so a repeated
        // or lower number, or one past XlsMaxRows, is refused.
        const int row = r.isEmpty() ? lastRow_ + 1 : r.toInt();
        if (row <= lastRow_ || row > XlsMaxRows) fail(QStringLiteral("シートの行番号が正しくありません（%1）。").arg(r.toString()));
        lastRow_ = row;
        // The first row past the range ends the reading: the range's remaining rows are handed on
        // empty and the rest of the sheet is not parsed. Example: for range rows 3 to 5 and file
        // rows 1, 4 and 9, row 1 is passed over, row 3 goes empty, row 4 goes with its cells, then
        // row 9 hands on an empty row 5 and stops.
        if (row > range_.lastRow) {
            while (!stopped_ && next_ <= range_.lastRow) handOn(emptyRow_);
            stopped_ = true;
            return;
        }
        // Rows the file leaves out are empty.
        while (!stopped_ && next_ < row) handOn(emptyRow_);
        const bool inRange = row >= range_.firstRow;
        if (inRange) cells_ = emptyRow_;
        int col = 0;
        // Every <c> counts towards limits.cells and must have a rising column, in the range or
        // not. readNextStartElement returns false at </row> or on an XML error.
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            if (++cellCount_ > limits_.cells) fail(QStringLiteral("セルの数が多すぎます。"));
            const auto a = xml.attributes();
            const auto ref = a.value("r"_L1);
            const int c = ref.isEmpty() ? col + 1 : columnOf(ref);
            if (c <= col || c > XlsMaxColumns) fail(QStringLiteral("シートの列番号が正しくありません（%1）。").arg(ref.toString()));
            col = c;
            if (!inRange || c < range_.firstCol || c > range_.lastCol) {
                xml.skipCurrentElement();
                continue;
            }
            const QString type = a.value("t"_L1).toString();
            const auto style = a.value("s"_L1);
            // A missing or unreadable s attribute gives cell format 0.
            cells_[c - range_.firstCol] = CellText(readCell(xml, type, style.isEmpty() ? 0 : style.toInt()));
        }
        // On an XML error the row is not handed on. read's loop then ends, and checkEnd refuses
        // the part.
        if (xml.hasError()) return;
        if (inRange && !stopped_) handOn(cells_);
    }

    // Reads a <c> element to its end; a formula's cached value stands for it.
    XlsCell readCell(QXmlStreamReader& xml, const QString& type, int style) {
        QString value;
        QString inlineText;
        bool hasValue = false;
        // If there are several <v>, the last one counts. A cell with neither <v> nor <is> is
        // empty, whatever its type.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v") {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == u"is") {
                inlineText = readRichText(xml);
                hasValue = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        if (!hasValue) return {};
        if (type == u"inlineStr") return XlsCell::Text(inlineText);
        if (type == u"str") return XlsCell::Text(undoEscapes(value));
        if (type == u"e") return XlsCell::Error();
        // A type-s cell holds an index into the shared strings; it is refused when it is not a
        // whole number within the table.
        if (type == u"s") {
            bool ok = false;
            const qsizetype i = value.toLongLong(&ok);
            if (!ok || i < 0 || i >= shared_.size()) fail(QStringLiteral("共有文字列の番号が正しくありません（%1）。").arg(value));
            return XlsCell::Text(shared_.at(i));
        }
        if (type == u"d") {
            // An ISO 8601 date and time, written by some programs other than Excel.
            const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
            const QDate date = dt.isValid() ? dt.date() : QDate::fromString(value, Qt::ISODate);
            if (!date.isValid()) return XlsCell::Text(value);
            const int secs = dt.isValid() ? dt.time().msecsSinceStartOfDay() / 1000 : 0;
            return XlsCell::Date(excelSerial1900(date, secs), false);
        }
        // Every other type, n or none as well as b, needs a number in <v>, so an empty or
        // non-numeric value is refused. A number whose style shows a date becomes a date in the
        // workbook's system.
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) fail(QStringLiteral("セルの数値が正しくありません（%1）。").arg(value.left(40)));
        if (type == u"b") return XlsCell::Boolean(number);
        if (style >= 0 && style < int(dates_.size()) && dates_[std::size_t(style)])
            return XlsCell::Date(number, date1904_);
        return XlsCell::Number(number);
    }

    const XlsRange range_;
    const XlsxLimits& limits_;
    const std::vector<bool>& dates_;
    const QStringList& shared_;
    const bool date1904_;
    const std::function<bool(const QStringList&)>& onRow_;
    const QStringList emptyRow_;
    QStringList cells_;
    int next_ = range_.firstRow;  // next worksheet row to hand on
    int lastRow_ = 0;             // last row element read
    qint64 cellCount_ = 0;
    bool stopped_ = false;
};

}  // namespace

XlsReadResult ReadXlsxRange(const QString& path, const QString& sheet, const XlsRange& range,
                            const std::function<bool(const QStringList&)>& onRow, const XlsxLimits& limits) {
    try {
        const Package pkg(path);
        // The package's own relationships name the workbook part. It is xl/workbook.xml when no
        // relationship has type officeDocument, and the last one wins when several do.
        QString workbook = QStringLiteral("xl/workbook.xml");
        for (const Relationship& r : readRelationships(pkg, QString(), limits))
            if (r.type == u"officeDocument") workbook = r.target;
        if (!pkg.has(workbook)) fail(QStringLiteral("Excel のブックではありません。"));
        const auto rels = readRelationships(pkg, workbook, limits);
        QString stylesPart, stringsPart;
        for (const Relationship& r : rels) {
            if (r.type == u"styles") stylesPart = r.target;
            else if (r.type == u"sharedStrings") stringsPart = r.target;
        }
        // The sheet is looked up before styles and shared strings are read, so a missing sheet is
        // reported without reading them.
        const SheetEntry entry = findSheet(pkg, workbook, sheet, rels, limits);
        const std::vector<bool> dates = readDateFormats(pkg, stylesPart, limits);
        const QStringList shared = readSharedStrings(pkg, stringsPart, limits);
        SheetStream stream(range, dates, shared, entry.date1904, onRow, limits);
        // The sheet has its own, larger byte limit. pkg is declared before dev, so the archive
        // outlives the member it opened.
        auto dev = pkg.open(entry.part, limits.sheetBytes);
        stream.read(*dev, entry.part);
        return {};
    } catch (const Failure& f) {
        return {false, f.reason, f.noSuchSheet};
    }
}
