#include "platform/jet/JetFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <mdbtools.h>

namespace {

const QString kUnreadable = QStringLiteral("ファイルを読めません");
const QString kNotJet = QStringLiteral("Jet データベースではありません");
const QString kVersion = QStringLiteral("対応していない版の Jet データベースです");
const QString kDamaged = QStringLiteral("データベースが壊れています");

// The first page: a Jet file starts 00 01 00 00 "Standard Jet DB" (Access
// 2007 and later: "Standard ACE DB"); the byte at 0x14 is the version.
constexpr int kHeaderSize = 0x80;
constexpr int kOffsetMask = 0x1FFF;
// libmdb converts a text into a fresh buffer of its bind size: small for the
// texts (255 characters at most, 3 bytes each in UTF-8), large while a memo is
// read so that it comes whole.
constexpr size_t kTextBindSize = 4096;
constexpr size_t kMemoBindSize = size_t(1) << 20;

struct HeaderFacts { int version = 0; int pageSize = 0; };

HeaderFacts checkHeader(const QByteArray& head, qint64 fileSize) {
    if (head.size() < kHeaderSize) throw JetError(kNotJet);
    static const char jet[] = "\x00\x01\x00\x00Standard Jet DB";
    static const char ace[] = "\x00\x01\x00\x00Standard ACE DB";
    const bool isJet = std::memcmp(head.constData(), jet, sizeof jet - 1) == 0;
    const bool isAce = std::memcmp(head.constData(), ace, sizeof ace - 1) == 0;
    if (!isJet && !isAce) throw JetError(kNotJet);
    HeaderFacts f;
    switch (static_cast<unsigned char>(head.at(0x14))) {
    case MDB_VER_JET3: f.version = 3; f.pageSize = 2048; break;
    case MDB_VER_JET4: f.version = 4; f.pageSize = 4096; break;
    default: throw JetError(kVersion);
    }
    if (isAce) throw JetError(kVersion);
    // A Jet file is whole pages: anything else was cut short or padded.
    if (fileSize < 2 * f.pageSize || fileSize % f.pageSize != 0) throw JetError(kDamaged);
    return f;
}

JetKind kindOf(int t) {
    switch (t) {
    case MDB_BOOL: return JetKind::Bool;
    case MDB_BYTE: return JetKind::Byte;
    case MDB_INT: return JetKind::Integer;
    case MDB_LONGINT: return JetKind::Long;
    case MDB_MONEY: return JetKind::Currency;
    case MDB_FLOAT: return JetKind::Single;
    case MDB_DOUBLE: return JetKind::Double;
    case MDB_DATETIME: return JetKind::DateTime;
    case MDB_BINARY: return JetKind::Binary;
    case MDB_TEXT: return JetKind::Text;
    case MDB_OLE: return JetKind::Ole;
    case MDB_MEMO: return JetKind::Memo;
    case MDB_REPID: return JetKind::ReplicationId;
    case MDB_NUMERIC: return JetKind::Numeric;
    case MDB_COMPLEX: return JetKind::Complex;
    default: return JetKind::Unknown;
    }
}

template <class T> T readLE(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);   // the files and this machine are little-endian
    return v;
}

QString takeText(char* s) {
    if (!s) return QString();
    QString t = QString::fromUtf8(s);
    g_free(s);
    return t;
}

// An exact decimal as libmdb writes it ("-12.3400") into a Value: Int when
// it has no decimals, Money up to four, else Double.
Value numericValue(const QString& text) {
    bool ok = false;
    const qsizetype point = text.indexOf(u'.');
    const qsizetype scale = point < 0 ? 0 : text.size() - point - 1;
    if (scale == 0) {
        const qlonglong v = text.toLongLong(&ok);
        if (ok) return Value(v);
    }
    if (scale <= 4) {
        QString t = text.trimmed();
        const bool neg = t.startsWith(u'-');
        if (neg) t.remove(0, 1);
        const qsizetype dot = t.indexOf(u'.');
        QString whole = dot < 0 ? t : t.left(dot);
        QString frac = dot < 0 ? QString() : t.mid(dot + 1);
        frac = (frac + QStringLiteral("0000")).left(4);
        if (whole.isEmpty()) whole = QStringLiteral("0");
        const qlonglong w = whole.toLongLong(&ok);
        bool okf = false;
        const qlonglong f = frac.toLongLong(&okf);
        if (ok && okf && w < (std::numeric_limits<qlonglong>::max() / Money::Scale) - 1) {
            const qlonglong raw = w * Money::Scale + f;
            return Value(Money::fromRaw(neg ? -raw : raw));
        }
    }
    const double d = text.toDouble(&ok);
    return ok ? Value(d) : Value();
}

}  // namespace

JetError::JetError(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}

struct JetFile::Impl {
    MdbHandle* mdb = nullptr;
    qint64 pages = 0;                 // whole pages in the file
    int pageSize = 0;
    const QByteArray* bytes = nullptr;  // the file in memory, or
    mutable QFile file;                 // the file read page by page
    ~Impl() { if (mdb) mdb_close(mdb); }

    bool inFile(qint64 page) const { return page >= 0 && page < pages; }

    // A page as the file holds it, read apart from libmdb's page buffers.
    QByteArray page(qint64 pg) const {
        if (!inFile(pg)) return {};
        if (bytes) return bytes->mid(pg * pageSize, pageSize);
        return file.seek(pg * pageSize) ? file.read(pageSize) : QByteArray();
    }

    // libmdb reads a page past the file's end as an empty one, or keeps the
    // page it read before, with a warning: a file cut short at a page
    // boundary would read as one with fewer tables or rows, or send libmdb
    // round a chain of pages without end. Every table's definition pages,
    // the page of its usage map, every page that map names and every page a
    // long value of the catalogue is kept on must lie inside the file, the
    // catalogue's own table (whose definition is page 2) before libmdb reads
    // it: its rows list the other tables.
    void checkCatalogue() const {
        MdbCatalogEntry catalogue{};
        catalogue.mdb = mdb;
        std::strcpy(catalogue.object_name, "MSysObjects");
        catalogue.object_type = MDB_TABLE;
        catalogue.table_pg = 2;
        checkTablePages(&catalogue);
        MdbTableDef* t = readTable(&catalogue);
        struct Free { MdbTableDef* t; ~Free() { mdb_free_tabledef(t); } } guard{t};
        forEachRow(t, [&](const MdbField* fields, int n) {
            for (int i = 0; i < n; ++i) {
                const int c = fields[i].colnum;
                if (c < 0 || c >= int(t->num_cols)) continue;
                const int type = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, unsigned(c)))->col_type;
                if ((type == MDB_OLE || type == MDB_MEMO) && !fields[i].is_null) checkLongValue(fields[i]);
            }
        });
    }
    void checkTables() const {
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE) checkTablePages(e);
        }
    }
    void checkTablePages(MdbCatalogEntry* e) const {
        // A definition page: bytes 4-7 the next page of the definition (0 at
        // its end); the usage map is a row, its page in the upper 24 bits.
        QSet<qint64> seen;
        for (qint64 pg = qint64(e->table_pg); pg != 0;) {
            const QByteArray p = page(pg);
            if (p.isEmpty() || seen.contains(pg)) throw JetError(kDamaged);
            seen.insert(pg);
            const auto* at = reinterpret_cast<const unsigned char*>(p.constData());
            if (seen.size() == 1 && !inFile(qint64(readLE<quint32>(at + mdb->fmt->tab_usage_map_offset) >> 8)))
                throw JetError(kDamaged);
            pg = qint64(readLE<quint32>(at + 4));
        }
        MdbTableDef* t = mdb_read_table(e);
        if (!t) throw JetError(kDamaged);
        struct Free { MdbTableDef* t; ~Free() { mdb_free_tabledef(t); } } guard{t};
        // The map: type 0 is a bitmap of pages from a base page, type 1 a list
        // of the pages that hold such bitmaps.
        if (t->map_sz < 1 || t->usage_map[0] > 1) throw JetError(kDamaged);
        if (t->usage_map[0] == 1)
            for (size_t at = 1; at + 4 <= t->map_sz; at += 4)
                if (const qint64 map = readLE<quint32>(t->usage_map + at); map != 0 && !inFile(map)) throw JetError(kDamaged);
        for (gint32 next = 0;;) {
            next = mdb_map_find_next(mdb, t->usage_map, unsigned(t->map_sz), guint32(next));
            if (next == 0) break;
            if (!inFile(next)) throw JetError(kDamaged);
        }
    }

    // A long value (memo, OLE, the catalogue's properties) from its 12-byte
    // reference in the row on libmdb's page: a length whose top bit marks a
    // value kept in the row and whose next bit one kept whole in one row
    // elsewhere, then that row's number (low byte) and page. A value in parts
    // chains them: each part starts with the reference of the next, 0 at the
    // end. Every part must lie inside the file, and the chain must end.
    void checkLongValue(const MdbField& f) const {
        if (f.siz < MDB_MEMO_OVERHEAD || f.start < 0 || f.start + f.siz > mdb->fmt->pg_size) return;
        const unsigned char* ref = mdb->pg_buf + f.start;
        const quint32 head = readLE<quint32>(ref);
        if (head & 0x80000000u) return;
        const bool inParts = !(head & 0x40000000u);
        QSet<quint32> seen;
        for (quint32 next = readLE<quint32>(ref + 4); next != 0;) {
            const QByteArray p = page(qint64(next >> 8));
            if (p.isEmpty() || seen.contains(next)) throw JetError(kDamaged);
            if (!inParts) return;
            seen.insert(next);
            const auto* at = reinterpret_cast<const unsigned char*>(p.constData());
            const int rowsAt = mdb->fmt->row_count_offset;
            const unsigned row = next & 0xff;
            if (row >= readLE<quint16>(at + rowsAt)) throw JetError(kDamaged);
            const int start = readLE<quint16>(at + rowsAt + 2 + 2 * int(row)) & kOffsetMask;
            if (start + 4 > pageSize) throw JetError(kDamaged);
            next = readLE<quint32>(at + start);
        }
    }

    // Reads the table's definition and columns; the caller frees it.
    static MdbTableDef* readTable(MdbCatalogEntry* e) {
        MdbTableDef* t = mdb_read_table(e);
        if (!t) throw JetError(kDamaged);
        if (!mdb_read_columns(t) || t->num_cols > MDB_MAX_COLS) {
            mdb_free_tabledef(t);
            throw JetError(kDamaged);
        }
        return t;
    }

    // Every row of the table in stored order, taken apart into its fields
    // (libmdb's page buffer holds the row meanwhile).
    void forEachRow(MdbTableDef* t, const std::function<void(const MdbField*, int)>& row) const {
        MdbField fields[MDB_MAX_COLS];
        mdb_rewind_table(t);
        while (mdb_fetch_row(t)) {
            // libmdb has read the row; take it apart again to keep Null apart
            // from "" and to read fixed values from their stored bytes.
            int start = 0;
            size_t size = 0;
            if (t->cur_row == 0 || mdb_find_row(mdb, int(t->cur_row) - 1, &start, &size) != 0) continue;
            start &= kOffsetMask;
            std::memset(fields, 0, sizeof fields);
            row(fields, mdb_crack_row(t, start, size, fields));
        }
    }

    MdbCatalogEntry* entry(const QString& table) const {
        const QByteArray name = table.toUtf8();
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE && mdb_is_user_table(e) && name == e->object_name) return e;
        }
        return nullptr;
    }

    // Reads the table's definition and columns; the caller frees it.
    MdbTableDef* open(const QString& table) const {
        MdbCatalogEntry* e = entry(table);
        if (!e) throw JetError(QStringLiteral("表「%1」がありません").arg(table));
        return readTable(e);
    }

    Value value(MdbColumn* col, const MdbField& f) const {
        if (col->col_type == MDB_BOOL) return Value(!f.is_null);   // kept in the null mask
        if (f.is_null) return Value();
        const int pg = mdb->fmt->pg_size;
        if (f.start < 0 || f.siz < 0 || f.start + f.siz > pg) return Value();
        const unsigned char* p = mdb->pg_buf + f.start;
        auto fits = [&](int n) { return f.siz >= n; };
        switch (col->col_type) {
        case MDB_BYTE: return fits(1) ? Value(int(p[0])) : Value();
        case MDB_INT: return fits(2) ? Value(int(readLE<qint16>(p))) : Value();
        case MDB_LONGINT: return fits(4) ? Value(qlonglong(readLE<qint32>(p))) : Value();
        case MDB_FLOAT: return fits(4) ? Value(double(readLE<float>(p))) : Value();
        case MDB_DOUBLE: return fits(8) ? Value(readLE<double>(p)) : Value();
        case MDB_MONEY: return fits(8) ? Value(Money::fromRaw(readLE<qint64>(p))) : Value();
        case MDB_DATETIME: return fits(8) ? Value(JetDateFromDays(readLE<double>(p))) : Value();
        case MDB_NUMERIC:
            if (!fits(17)) return Value();
            // libmdb writes the exact value out in full; its two fields for
            // precision and scale are not reliably the right way round, so
            // the number of decimals is taken from the text.
            return numericValue(takeText(mdb_numeric_to_string(mdb, f.start, col->col_scale, col->col_prec)));
        case MDB_TEXT:
            if (f.siz == 0) return Value(QString(""));
            return Value(takeText(mdb_col_to_string(mdb, mdb->pg_buf, f.start, MDB_TEXT, f.siz)));
        case MDB_MEMO:
            // A memo field holds at least its 12-byte reference.
            if (f.siz < MDB_MEMO_OVERHEAD) return Value(QString(""));
            checkLongValue(f);
            mdb_set_bind_size(mdb, kMemoBindSize);
            {
                Value memo(takeText(mdb_col_to_string(mdb, mdb->pg_buf, f.start, MDB_MEMO, f.siz)));
                mdb_set_bind_size(mdb, kTextBindSize);
                return memo;
            }
        default: return Value();
        }
    }
};

JetFile::JetFile(const QString& path) : d_(std::make_unique<Impl>()) {
    QFile file(path);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly)) throw JetError(kUnreadable);
    const HeaderFacts f = checkHeader(file.read(kHeaderSize), file.size());
    d_->pages = file.size() / f.pageSize;
    d_->pageSize = f.pageSize;
    file.close();
    d_->file.setFileName(path);
    if (!d_->file.open(QIODevice::ReadOnly)) throw JetError(kUnreadable);
    version_ = f.version;
    openHandle(nullptr, path);
}

std::unique_ptr<JetFile> JetFile::fromBytes(const QByteArray& bytes) {
    std::unique_ptr<JetFile> j(new JetFile);
    j->d_ = std::make_unique<Impl>();
    const HeaderFacts f = checkHeader(bytes.left(kHeaderSize), bytes.size());
    j->d_->pages = bytes.size() / f.pageSize;
    j->d_->pageSize = f.pageSize;
    j->version_ = f.version;
    j->buffer_ = bytes;
    j->buffer_.detach();
    j->d_->bytes = &j->buffer_;
    j->openHandle(&j->buffer_, QString());
    return j;
}

void JetFile::openHandle(const QByteArray* bytes, const QString& path) {
    d_->mdb = bytes ? mdb_open_buffer(const_cast<char*>(bytes->constData()), size_t(bytes->size()), MDB_NOFLAGS)
                    : mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!d_->mdb) throw JetError(kDamaged);
    MdbHandle* mdb = d_->mdb;
    if (mdb->f->jet_version != (version_ == 3 ? MDB_VER_JET3 : MDB_VER_JET4)) throw JetError(kVersion);
    if (version_ == 3) {
        // Jet 3 texts are in the code page the header names; libmdb takes the
        // character set from the environment when it sets up its converter.
        codePage_ = mdb->f->code_page;
        const char* before = std::getenv("MDB_JET3_CHARSET");
        const QByteArray saved = before ? QByteArray(before) : QByteArray();
        ::setenv("MDB_JET3_CHARSET", JetCharsetOf(codePage_).constData(), 1);
        mdb_iconv_close(mdb);
        mdb_iconv_init(mdb);
        if (before) ::setenv("MDB_JET3_CHARSET", saved.constData(), 1);
        else ::unsetenv("MDB_JET3_CHARSET");
    }
    mdb_set_bind_size(mdb, kTextBindSize);
    d_->checkCatalogue();
    if (!mdb_read_catalog(mdb, MDB_TABLE)) throw JetError(kDamaged);
    d_->checkTables();
}

JetFile::~JetFile() = default;

QStringList JetFile::tables() const {
    QStringList out;
    MdbHandle* mdb = d_->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
            out << QString::fromUtf8(e->object_name);
    }
    return out;
}

bool JetFile::hasTable(const QString& table) const { return d_->entry(table) != nullptr; }

std::vector<JetColumn> JetFile::columns(const QString& table) const {
    MdbTableDef* t = d_->open(table);
    std::vector<JetColumn> out;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        auto* c = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        out.push_back({QString::fromUtf8(c->name), kindOf(c->col_type), c->col_size});
    }
    mdb_free_tabledef(t);
    return out;
}

void JetFile::readRows(const QString& table, const std::function<void(std::vector<Value>&&)>& sink) const {
    MdbTableDef* t = d_->open(table);
    struct Free { MdbTableDef* t; ~Free() { mdb_free_tabledef(t); } } guard{t};
    const unsigned ncols = t->num_cols;
    std::vector<MdbColumn*> cols(ncols);
    for (unsigned i = 0; i < ncols; ++i) cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
    d_->forEachRow(t, [&](const MdbField* fields, int n) {
        std::vector<Value> values(ncols);
        for (int i = 0; i < n && i < int(ncols); ++i) {
            const int c = fields[i].colnum;
            if (c < 0 || c >= int(ncols)) continue;
            values[size_t(c)] = d_->value(cols[size_t(c)], fields[i]);
        }
        sink(std::move(values));
    });
}

std::vector<std::vector<Value>> JetFile::rows(const QString& table) const {
    std::vector<std::vector<Value>> out;
    readRows(table, [&](std::vector<Value>&& r) { out.push_back(std::move(r)); });
    return out;
}

QByteArray JetCharsetOf(int codePage) {
    if (codePage <= 0) return QByteArrayLiteral("CP1252");
    return QByteArrayLiteral("CP") + QByteArray::number(codePage);
}

QString DecodeJetText(const QByteArray& bytes, int codePage) {
    iconv_t cd = iconv_open("UTF-8", JetCharsetOf(codePage).constData());
    if (cd == iconv_t(-1)) return QString(bytes.size(), QChar(0xFFFD));
    QByteArray out;
    out.resize(bytes.size() * 4 + 4);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    QString result;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1)) {
            // An undecodable byte: mark it and go on after it.
            result += QString::fromUtf8(out.constData(), dst - out.constData());
            result += QChar(0xFFFD);
            dst = out.data();
            outLeft = size_t(out.size());
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    result += QString::fromUtf8(out.constData(), dst - out.constData());
    iconv_close(cd);
    return result;
}

Date JetDateFromDays(double days) {
    // About ±8,200 years of days: anything further is no date of 1-9999.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return Date();
    const double whole = std::trunc(days);
    qint64 secs = std::llround(std::fabs(days - whole) * 86400.0);
    QDate d = QDate(1899, 12, 30).addDays(qint64(whole));
    if (secs >= 86400) { d = d.addDays(1); secs -= 86400; }
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return Date();
    return Date(d, QTime(0, 0).addSecs(int(secs)));
}
