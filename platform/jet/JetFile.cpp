#include "platform/jet/JetFile.h"

#include <QFile>
#include <QFileInfo>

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
    ~Impl() { if (mdb) mdb_close(mdb); }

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
        MdbTableDef* t = mdb_read_table(e);
        if (!t) throw JetError(kDamaged);
        if (!mdb_read_columns(t) || t->num_cols > MDB_MAX_COLS) {
            mdb_free_tabledef(t);
            throw JetError(kDamaged);
        }
        return t;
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
    file.close();
    version_ = f.version;
    openHandle(nullptr, path);
}

std::unique_ptr<JetFile> JetFile::fromBytes(const QByteArray& bytes) {
    std::unique_ptr<JetFile> j(new JetFile);
    j->d_ = std::make_unique<Impl>();
    const HeaderFacts f = checkHeader(bytes.left(kHeaderSize), bytes.size());
    j->version_ = f.version;
    j->buffer_ = bytes;
    j->buffer_.detach();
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
    if (!mdb_read_catalog(mdb, MDB_TABLE)) throw JetError(kDamaged);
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
    MdbHandle* mdb = d_->mdb;
    const unsigned ncols = t->num_cols;
    std::vector<MdbColumn*> cols(ncols);
    for (unsigned i = 0; i < ncols; ++i) cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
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
        const int n = mdb_crack_row(t, start, size, fields);
        std::vector<Value> values(ncols);
        for (int i = 0; i < n && i < int(ncols); ++i) {
            const int c = fields[i].colnum;
            if (c < 0 || c >= int(ncols)) continue;
            values[size_t(c)] = d_->value(cols[size_t(c)], fields[i]);
        }
        sink(std::move(values));
    }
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
