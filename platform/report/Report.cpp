/*
 * Lays out a Report's design into Pages of placed items. A Report owns five Sections of controls:
 * page header, group header, detail, group footer and page footer. Restart builds a Runner, which
 * calls the report's event hooks, reads the record source into rows_ through openData, binds each
 * row to the Fields with bindRow, and walks the body top to bottom, breaking pages at the limit
 * set by the footer. A SubReport's Report is laid out by the same Runner into the same pages at
 * its frame, sharing one vertical cursor and pushing later controls down. Also here: schema
 * prefixes for SQL table names, output formatting through an installable formatter, and a small
 * cache of decoded images.
 */
#include "platform/report/Report.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace report {

namespace {

// Twips are compared with a small tolerance so that a section ending exactly
// at the limit fits despite the float arithmetic of margins like 8418.9.
constexpr double Eps = 1e-6;

// Installed by setDatabaseResolver. While it is empty, openData opens the database file itself.
DatabaseResolver& resolver() {
    static DatabaseResolver r;
    return r;
}

OutputFormatter& formatter() {
    static OutputFormatter f;
    return f;
}

// Case-insensitive search for y, d, g or e anywhere in the pattern. "mm/dd" counts as a date
// pattern; "hh:mm" does not.
bool hasDateLetters(const QString& pattern) {
    for (QChar c : pattern) {
        const char16_t u = c.toLower().unicode();
        if (u == u'y' || u == u'd' || u == u'g' || u == u'e') return true;
    }
    return false;
}

}  // namespace

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The end of the identifier, quoted name or text literal starting at i
// ("a", [a], `a`, a, 'text').
int nameEnd(const QString& s, int i) {
    // Inside quotes a doubled quote stays in the literal, but brackets never double. Example:
    // "'a''b' x" from 0 returns 6. An unclosed quote runs to the end, and a character that is
    // neither a quote nor a word character returns i itself.
    const QChar open = s[i];
    const QChar close = open == u'[' ? u']' : open;
    if (open == u'"' || open == u'[' || open == u'`' || open == u'\'') {
        int j = i + 1;
        while (j < s.size()) {
            if (s[j] == close) {
                if (close != u']' && j + 1 < s.size() && s[j + 1] == close) { j += 2; continue; }
                return j + 1;
            }
            ++j;
        }
        return int(s.size());
    }
    int j = i;
    while (j < s.size() && isWordChar(s[j])) ++j;
    return j;
}

int skipSpace(const QString& s, int i) {
    while (i < s.size() && s[i].isSpace()) ++i;
    return i;
}

}  // namespace

// Puts quoteIdent(schema) and a dot before each table named after from, join, into or update.
// Names already followed by a dot, CTE names, text inside literals and subqueries opened by "("
// are left as they are. Example: "select * from a x, b where …" gets the prefix before a and
// before b only. An empty schema returns the SQL unchanged.
QString qualifyTables(const QString& sql, const QString& schema) {
    if (schema.isEmpty()) return sql;
    static const QStringList keywords = {QStringLiteral("from"), QStringLiteral("join"), QStringLiteral("into"),
                                         QStringLiteral("update")};
    // Words after a table that end a FROM list instead of naming an alias.
    static const QStringList clauseWords = {
        QStringLiteral("where"), QStringLiteral("group"), QStringLiteral("order"), QStringLiteral("limit"),
        QStringLiteral("join"), QStringLiteral("inner"), QStringLiteral("left"), QStringLiteral("cross"),
        QStringLiteral("natural"), QStringLiteral("on"), QStringLiteral("using"), QStringLiteral("union"),
        QStringLiteral("having"), QStringLiteral("set"), QStringLiteral("values"), QStringLiteral("select"),
        QStringLiteral("default"), QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("window")};
    // Names of common table expressions are no tables of a file.
    QStringList cteNames;
    static const QRegularExpression cte(
        QStringLiteral("(?:\\bwith(?:\\s+recursive)?|,)\\s*([\\w$]+)\\s*(?:\\([^()]*\\))?\\s+as\\s*\\("),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Only SQL that starts with WITH is searched. The pattern takes the name after WITH and each
    // name after a comma that is followed by "as (".
    if (sql.trimmed().startsWith(QStringLiteral("with"), Qt::CaseInsensitive))
        for (auto it = cte.globalMatch(sql); it.hasNext();) cteNames << it.next().captured(1).toLower();
    QString out;
    out.reserve(sql.size() + 16);
    const QString prefix = quoteIdent(schema) + u'.';
    int i = 0;
    // Copies one table name at i, qualified when it has no schema; returns the index after it.
    auto table = [&](int at) {
        const int end = nameEnd(sql, at);
        // No name starts at at, so nothing is copied and the scan goes on.
        if (end == at) return at;
        const int after = skipSpace(sql, end);
        out += sql.mid(i, at - i);
        const bool qualified = after < sql.size() && sql[after] == u'.';
        if (!qualified && !cteNames.contains(sql.mid(at, end - at).toLower())) out += prefix;
        out += sql.mid(at, end - at);
        i = end;
        return end;
    };
    int k = 0;
    while (k < sql.size()) {
        const QChar c = sql[k];
        // Literals and quoted names are skipped whole, so keywords inside them are never matched.
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            k = nameEnd(sql, k);
            continue;
        }
        if (!isWordChar(c)) { ++k; continue; }
        const int wordEnd = nameEnd(sql, k);
        const QString word = sql.mid(k, wordEnd - k).toLower();
        k = wordEnd;
        if (!keywords.contains(word)) continue;
        int at = skipSpace(sql, k);
        // "from (" opens a subquery. The scan goes on into it and qualifies its own FROM later.
        if (at >= sql.size() || sql[at] == u'(') continue;
        if (word == u"into" || word == u"update" || word == u"join") {
            // "on conflict do update set ..." names no table.
            const int e = nameEnd(sql, at);
            if (word == u"update" && sql.mid(at, e - at).compare(u"set", Qt::CaseInsensitive) == 0) continue;
            k = table(at);
            continue;
        }
        // A FROM list: table [[as] alias] {, table [[as] alias]}
        for (;;) {
            k = table(at);
            int j = skipSpace(sql, k);
            // Skips at most two alias words, as in "x" or "as x", and stops at a clause word so
            // that "from a where" does not swallow "where".
            for (int n = 0; n < 2 && j < sql.size() && isWordChar(sql[j]); ++n) {
                const int e = nameEnd(sql, j);
                if (clauseWords.contains(sql.mid(j, e - j).toLower())) break;
                j = skipSpace(sql, e);
            }
            if (j < sql.size() && sql[j] == u',') {
                at = skipSpace(sql, j + 1);
                // A comma followed by "(" ends the list; the scan then reaches the subquery on its
                // own.
                if (at >= sql.size() || sql[at] == u'(') { k = j + 1; break; }
                continue;
            }
            k = j;
            break;
        }
    }
    // Copies the text after the last qualified name.
    out += sql.mid(i);
    return out;
}

void setDatabaseResolver(DatabaseResolver r) { resolver() = std::move(r); }
void setOutputFormatter(OutputFormatter f) { formatter() = std::move(f); }

// A Field with a summary gets empty text here; run() fills in page numbers and counts once the
// pages are final.
PageItem placedText(const TextControl& c) {
    PageItem it;
    it.control = c.name();
    it.kind = PageItem::Kind::Text;
    if (c.kind() == ControlKind::Field) {
        const auto& f = static_cast<const Field&>(c);
        it.summary = f.summary;
        it.text = f.summary == Summary::None ? applyOutputFormat(f.text, f.outputFormat) : QString();
    } else {
        it.text = static_cast<const Label&>(c).caption;
    }
    it.font = c.font;
    it.color = c.foreColor;
    it.align = c.align;
    it.valign = c.valign;
    it.rect = QRectF(c.left, c.top, c.width, c.height);
    return it;
}

QString applyOutputFormat(const QString& text, const QString& pattern) {
    // Text comes back unchanged when there is no pattern, no text or no installed formatter.
    if (pattern.isEmpty() || text.isEmpty() || !formatter()) return text;
    // A date pattern formats dates only: a slip number under "mm/dd" is not
    // taken for a day count.
    if (hasDateLetters(pattern) && !pattern.contains(u'#') && !pattern.contains(u'0')) {
        const Date date = Date::parse(text);
        return date.isValid() ? formatter()(Value(date), pattern) : text;
    }
    // Thousands commas are removed before parsing, so "1,234.5" reaches the formatter as 1234.5.
    // Text that does not parse as a number comes back as it is.
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok && !std::isfinite(d)) return {};  // no amount to print
    return ok ? formatter()(Value(d), pattern) : text;
}

void Field::setValue(const Value& v) {
    value = v;
    // A non-finite double is shown as empty text, as in applyOutputFormat.
    text = v.kind() == Value::Kind::Double && !std::isfinite(v.toDouble()) ? QString() : v.toString();
}

// ---- controls and sections ----

bool Image::load(const QString& path) {
    // On every failure picture is left as it was.
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    // Decoded pictures by file, size and modification time: a logo that
    // every page of a job loads is decoded once. One thread (the UI's).
    struct Decoded {
        QDateTime modified;
        qint64 size;
        QImage image;
    };
    static QHash<QString, Decoded> decoded;
    const QString key = info.absoluteFilePath();
    // A hit requires the same absolute path, modification time and size, so an edited file is
    // decoded again.
    if (auto it = decoded.constFind(key);
        it != decoded.cend() && it->modified == info.lastModified() && it->size == info.size()) {
        picture = it->image;
        return true;
    }
    QImageReader reader(path);
    // A picture beyond 64 million pixels is refused before it is decoded.
    const QSize dims = reader.size();
    // reader.size() can be invalid for formats that cannot tell their size before decoding. Those
    // are decoded without this check.
    if (dims.isValid() && qint64(dims.width()) * dims.height() > 64'000'000) return false;
    QImage img;
    if (!reader.read(&img) || img.isNull()) return false;
    // At 16 entries the whole cache is emptied rather than one entry removed.
    if (decoded.size() >= 16) decoded.clear();
    decoded.insert(key, {info.lastModified(), info.size(), img});
    picture = img;
    return true;
}

SubReport::SubReport(QString name) : Control(ControlKind::SubReport, std::move(name)) {}
SubReport::~SubReport() = default;
void SubReport::attach(std::unique_ptr<Report> report) { report_ = std::move(report); }
// Dropping the frame's copy during a run is allowed, because runSub holds its own reference until
// detachAll.
void SubReport::detach() { report_.reset(); }

template <class T> T* Section::add(std::unique_ptr<T> c) {
    // The section owns the control; the returned pointer lives as long as the section does.
    T* p = c.get();
    controls_.push_back(std::move(c));
    return p;
}

Label* Section::addLabel(const QString& name, double l, double t, double w, double h, const QString& caption) {
    auto c = std::make_unique<Label>(name);
    c->left = l; c->top = t; c->width = w; c->height = h; c->caption = caption;
    return add(std::move(c));
}

Field* Section::addField(const QString& name, double l, double t, double w, double h, const QString& dataField) {
    auto c = std::make_unique<Field>(name);
    c->left = l; c->top = t; c->width = w; c->height = h; c->dataField = dataField;
    return add(std::move(c));
}

// Stores the bounding box plus two direction flags. Example: (100,50)→(20,10) gives left 20, top
// 10, width 80, height 40 and both flags true, so the drawn direction survives the box.
void Line::setPoints(double x1, double y1, double x2, double y2) {
    left = std::min(x1, x2);
    top = std::min(y1, y2);
    width = std::abs(x2 - x1);
    height = std::abs(y2 - y1);
    fromRight_ = x1 > x2;
    fromBottom_ = y1 > y2;
}

Line* Section::addLine(const QString& name, double x1, double y1, double x2, double y2) {
    auto c = std::make_unique<Line>(name);
    c->setPoints(x1, y1, x2, y2);
    return add(std::move(c));
}

Shape* Section::addShape(const QString& name, double l, double t, double w, double h) {
    auto c = std::make_unique<Shape>(name);
    c->left = l; c->top = t; c->width = w; c->height = h;
    return add(std::move(c));
}

Image* Section::addImage(const QString& name, double l, double t, double w, double h) {
    auto c = std::make_unique<Image>(name);
    c->left = l; c->top = t; c->width = w; c->height = h;
    return add(std::move(c));
}

SubReport* Section::addSubReport(const QString& name, double l, double t, double w, double h) {
    auto c = std::make_unique<SubReport>(name);
    c->left = l; c->top = t; c->width = w; c->height = h;
    return add(std::move(c));
}

// Returns the first match in insertion order, so a later control with the same name is never
// found. The typed lookups below return nullptr when that control is of another kind.
Control* Section::control(const QString& name) const {
    for (const auto& c : controls_)
        if (c->name() == name) return c.get();
    return nullptr;
}
Label* Section::label(const QString& name) const { return dynamic_cast<Label*>(control(name)); }
Field* Section::field(const QString& name) const { return dynamic_cast<Field*>(control(name)); }
Line* Section::line(const QString& name) const { return dynamic_cast<Line*>(control(name)); }
Shape* Section::shape(const QString& name) const { return dynamic_cast<Shape*>(control(name)); }
Image* Section::image(const QString& name) const { return dynamic_cast<Image*>(control(name)); }
SubReport* Section::subReport(const QString& name) const { return dynamic_cast<SubReport*>(control(name)); }

// ---- the run ----

class Runner {
public:
    // One layout pass over a root report and every SubReport copy it reaches. All of them share
    // the cursor y_, the page list of the root and its page numbering.
    explicit Runner(Report& root) : root_(root) {}

    // Initialize runs once per Report object, over all of its runs; start and the page hooks run
    // on every run.
    void run() {
        root_.runner_ = this;
        if (!root_.initialized_) {
            root_.initialized_ = true;
            root_.Initialize();
        }
        start(root_);
        laying_ = true;
        openPage();
        flowBody(root_, root_.leftMargin);
        closePage();
        laying_ = false;
        root_.ReportEnd();
        // Page numbers and counts are known only now that the pages are final.
        const int count = int(root_.pages_.size());
        for (Page& p : root_.pages_)
            for (PageItem& it : p.items) {
                // PageNumber gets the number of its own page, and PageCount gets the final total.
                if (it.summary == Summary::PageNumber) it.text = QString::number(p.number);
                else if (it.summary == Summary::PageCount) it.text = QString::number(count);
            }
    }

    // Ends the run: the copies it laid out forget it, and those that an
    // event released meanwhile are freed only now.
    void detachAll() {
        // Runs after every run, even a failed one, so no Report keeps a pointer to this stack-held
        // Runner.
        root_.runner_ = nullptr;
        for (const auto& r : held_) r->runner_ = nullptr;
        held_.clear();
    }

    int pageNo() const { return pageNo_; }
    bool laying() const { return laying_; }

private:
    struct Repeat {
        Report* report = nullptr;  // whose group header repeats on a new page
        double x0 = 0;
    };

    struct Columns {
        int col = 0;
        double rowY = 0, rowH = 0;
    };

    std::vector<Page>& pages() { return root_.pages_; }
    Page& page() { return pages().back(); }

    // sections_[4] is the page footer. Example: paper height 16000, bottom margin 1000 and a
    // visible 500-high footer leave the body ending at 14500.
    double limit() const {
        const Section& f = *root_.sections_[4];
        return root_.paperTwips().height() - root_.bottomMargin - (f.visible ? f.height : 0);
    }

    void start(Report& r) {
        // Resets everything per run, because a SubReport copy may be laid out again for each
        // detail row. ReportStart runs before openData, so the hook can still change data.
        r.newPageBefore_ = false;
        r.stopped_ = false;
        r.padding_ = false;
        r.row_ = 0;
        r.rows_.clear();
        r.cols_.clear();
        r.colIndex_.clear();
        r.hasSource_ = false;
        r.ReportStart();
        r.openData();
    }

    void openPage() {
        const int code = root_.paperSize;
        // An unknown paper code throws here, and Restart turns it into lastError_.
        if (code != PaperCustom && code != PaperPrinterDefault && !findPaper(code))
            throw std::runtime_error(QStringLiteral("用紙 %1 は使えません").arg(code).toStdString());
        Page p;
        p.paper = root_.paperTwips();
        p.landscape = root_.landscape;
        p.number = ++pageNo_;
        pages().push_back(std::move(p));
        bodyPlaced_ = false;
        root_.PageStart();
        Section& h = root_.pageHeader();
        // Format fires even for a hidden header; BeforePrint and AfterPrint fire only for a
        // visible one. frame_ is raised so that nothing in the header breaks the page.
        root_.fire(SectionKind::PageHeader, 0);
        y_ = root_.topMargin;
        if (h.visible) {
            root_.fire(SectionKind::PageHeader, 1);
            ++frame_;
            y_ = placeControls(root_, h, root_.leftMargin, y_);
            --frame_;
            root_.fire(SectionKind::PageHeader, 2);
        }
    }

    void closePage() {
        Section& f = root_.pageFooter();
        root_.fire(SectionKind::PageFooter, 0);
        if (f.visible) {
            // The footer sits at a fixed distance from the paper's bottom, whatever y_ reached.
            const double fy = root_.paperTwips().height() - root_.bottomMargin - f.height;
            root_.fire(SectionKind::PageFooter, 1);
            ++frame_;
            placeControls(root_, f, root_.leftMargin, fy);
            --frame_;
            root_.fire(SectionKind::PageFooter, 2);
        }
    }

    void breakPage() {
        closePage();
        openPage();
        // The header of a group that goes on over the page comes again.
        if (repeat_.report) {
            Report& r = *repeat_.report;
            Section& gh = r.groupHeader1();
            r.fire(SectionKind::GroupHeader1, 0);
            if (!gh.visible) return;
            r.fire(SectionKind::GroupHeader1, 1);
            // The repeated header counts as content, so the next overflow breaks again instead of
            // placing on the same page.
            bodyPlaced_ = true;
            y_ = placeControls(r, gh, repeat_.x0, y_);
            r.fire(SectionKind::GroupHeader1, 2);
        }
    }

    bool fits(double h) const { return y_ + h <= limit() + Eps; }

    void flowBody(Report& r, double x0) {
        const Section& gh = r.groupHeader1();
        // Groups are formed only when a group key is set and data was read. Otherwise there is one
        // header, the detail rows and one footer. Without a record source the detail runs once.
        if (!gh.groupKey.isEmpty() && r.hasSource_) {
            flowGroups(r, x0);
            return;
        }
        placeGroupSection(r, SectionKind::GroupHeader1, x0);
        Columns cs;
        if (!r.stopped_) {
            const int n = r.hasSource_ ? int(r.rows_.size()) : 1;
            for (int i = 0; i < n && !r.stopped_; ++i) {
                r.row_ = i;
                r.bindRow();
                detailOnce(r, x0, false, cs);
            }
            padRows(r, x0, cs);
            // A column row left part filled still advances y_ past its tallest cell.
            if (cs.col != 0) y_ = cs.rowY + cs.rowH;
        }
        if (!r.stopped_) placeGroupSection(r, SectionKind::GroupFooter1, x0);
    }

    // After the last row: blank rows until one would open a page.
    void padRows(Report& r, double x0, Columns& cs) {
        if (!r.padAfterData || r.stopped_ || r.detail().height <= 0) return;
        r.padding_ = true;
        // row_ past the last row makes eof() true and column() return null values, so every blank
        // row binds empty Fields.
        r.row_ = int(r.rows_.size());
        // A guard against a layout that never fills its page.
        for (int guard = 0; guard < 100000 && !r.stopped_; ++guard) {
            r.bindRow();
            if (!detailOnce(r, x0, true, cs)) break;
        }
    }

    // Rows in groups by the group header's key: each group gets its header
    // (bound to its first row) and its footer (bound to its last row).
    void flowGroups(Report& r, double x0) {
        const Section& gh = r.groupHeader1();
        const Section& gf = r.groupFooter1();
        const Section& d = r.detail();
        // openData has already refused a missing key column, so keyCol is valid here.
        const int keyCol = r.colIndex_.value(gh.groupKey.toCaseFolded(), -1);
        const int n = int(r.rows_.size());
        auto sameKey = [&](int a, int b) {
            const Value& va = r.rows_[size_t(a)][size_t(keyCol)];
            const Value& vb = r.rows_[size_t(b)][size_t(keyCol)];
            // Keys compare by null-ness and string form, so 1 and "1" fall in one group. Groups
            // are runs of equal neighbours, so unsorted data repeats a group.
            return va.isNull() == vb.isNull() && va.toString() == vb.toString();
        };
        const double bodyTop = root_.topMargin + (root_.pageHeader().visible ? root_.pageHeader().height : 0);
        for (int i = 0; i < n && !r.stopped_;) {
            int j = i + 1;
            while (j < n && sameKey(i, j)) ++j;
            r.row_ = i;
            r.bindRow();
            if (bodyPlaced_ && !frame_) {
                const int cols = std::max(1, d.columnCount);
                // Example: header 300, 5 rows in 2 columns at 200 and footer 300 give 300 + 3×200
                // + 300 = 1200. The break happens only when the group does not fit here but fits
                // below an empty page's header; a longer group just flows.
                const double h = (gh.visible ? gh.height : 0) + ((j - i + cols - 1) / cols) * (d.visible ? d.height : 0) +
                                 (gf.visible ? gf.height : 0);
                if (gh.newPage || (gh.keepTogether && !fits(h) && bodyTop + h <= limit() + Eps)) breakPage();
            }
            placeGroupSection(r, SectionKind::GroupHeader1, x0);
            // Saved and restored, so that after a SubReport's groups the outer group's header
            // repeats again.
            const Repeat outer = repeat_;
            if (gh.repeatOnPage) repeat_ = {&r, x0};
            Columns cs;
            for (int k = i; k < j && !r.stopped_; ++k) {
                r.row_ = k;
                r.bindRow();
                detailOnce(r, x0, false, cs);
            }
            if (j == n) padRows(r, x0, cs);  // the last group's footer follows the blank rows
            if (cs.col != 0) y_ = cs.rowY + cs.rowH;
            repeat_ = outer;
            if (r.stopped_) return;
            r.padding_ = false;
            // The footer binds to the group's last row, not to the blank padding rows.
            r.row_ = j - 1;
            r.bindRow();
            placeGroupSection(r, SectionKind::GroupFooter1, x0);
            // A footer's newPage breaks only between groups, never after the last one.
            if (gf.newPage && j < n && !frame_) breakPage();
            i = j;
        }
    }

    void placeGroupSection(Report& r, SectionKind k, double x0) {
        Section& s = r.section(k);
        r.fire(k, 0);
        if (!s.visible) return;
        // Breaks only when the page already holds body content. Otherwise the section is placed
        // anyway, so one taller than the body space does not break page after page.
        if (!fits(s.height) && bodyPlaced_ && !frame_) breakPage();
        r.fire(k, 1);
        // An empty band (the usual group header of a plain list) does not
        // count as content: a first row that asks for a new page gets none.
        if (s.height > 0 || !s.controls().empty()) bodyPlaced_ = true;
        y_ = placeControls(r, s, x0, y_);
        r.fire(k, 2);
    }

    // Formats and places one Detail; false when it was not placed.
    bool detailOnce(Report& r, double x0, bool pad, Columns& cs) {
        Section& d = r.detail();
        // Cleared before Format so the hook can ask for a new page for this row alone. The request
        // is honoured only when the page or the column row already holds something.
        r.newPageBefore_ = false;
        r.fire(SectionKind::Detail, 0);
        if (r.stopped_) return false;
        // A hidden detail still counts as placed for a data row, but it ends the padding.
        if (!d.visible) return !pad;
        const int n = std::max(1, d.columnCount);
        const bool wantBreak = r.newPageBefore_ && (bodyPlaced_ || cs.col != 0);
        if (cs.col == 0 || wantBreak) {
            if (cs.col != 0) {
                y_ = cs.rowY + cs.rowH;
                cs.col = 0;
            }
            if (wantBreak || !fits(d.height)) {
                // Padding never breaks the page; it only fills the one that is open.
                if (pad) return false;
                if ((bodyPlaced_ || wantBreak) && !frame_) breakPage();
            }
            cs.rowY = y_;
            cs.rowH = 0;
        }
        // Each column is printWidth / n wide. Example: printWidth 9000 in 3 columns puts column 2
        // at x0 + 6000.
        const double x = x0 + cs.col * (r.printWidth / n);
        const int pagesBefore = int(pages().size());
        r.fire(SectionKind::Detail, 1);
        bodyPlaced_ = true;
        const double end = placeControls(r, d, x, cs.rowY);
        if (int(pages().size()) != pagesBefore) {
            // A SubReport carried the row over to a later page.
            cs.rowY = y_ = end;
            cs.rowH = 0;
            cs.col = 0;
        } else {
            // The row is as tall as its tallest cell. y_ stays at the row's top until the last
            // column is placed.
            cs.rowH = std::max(cs.rowH, end - cs.rowY);
            if (++cs.col >= n) {
                cs.col = 0;
                y_ = cs.rowY + cs.rowH;
            } else {
                y_ = cs.rowY;
            }
        }
        r.fire(SectionKind::Detail, 2);
        return true;
    }

    // Places the visible controls of a section whose top is at y0; runs its
    // SubReports top to bottom; returns the section's bottom. The push-down
    // rule: a control (a SubReport too) whose Top is at or below the bottom
    // of a SubReport's frame follows the last such SubReport: it keeps its
    // design distance to the frame's bottom, measured from where that copy
    // really ended (never above the frame's own bottom). A copy taller than
    // its frame so moves everything below it down by its growth, and the
    // copies of a sheet follow one another. Controls above or beside every
    // frame keep their places; a Field never grows.
    double placeControls(Report& r, Section& s, double x0, double y0) {
        std::vector<SubReport*> subs;
        for (const auto& c : s.controls())
            if (c->kind() == ControlKind::SubReport && c->visible && static_cast<SubReport*>(c.get())->report())
                subs.push_back(static_cast<SubReport*>(c.get()));
        // stable_sort keeps design order for frames with the same top.
        std::stable_sort(subs.begin(), subs.end(), [](SubReport* a, SubReport* b) { return a->top < b->top; });
        // Returns the last frame in top order whose bottom lies at or above c's top, or -1 when c
        // is above or beside every frame.
        auto anchorOf = [&](const Control& c) {
            int a = -1;
            for (int k = 0; k < int(subs.size()); ++k)
                if (subs[size_t(k)] != &c && subs[size_t(k)]->top + subs[size_t(k)]->height <= c.top + Eps) a = k;
            return a;
        };
        // Controls with no anchoring frame are placed first, at their design place relative to y0.
        for (const auto& c : s.controls())
            if (c->kind() != ControlKind::SubReport && anchorOf(*c) < 0) placeItem(*c, x0, y0);
        double end = y0 + s.height;
        std::vector<double> anchorY(subs.size());
        for (int k = 0; k < int(subs.size()); ++k) {
            SubReport& sr = *subs[size_t(k)];
            const int a = anchorOf(sr);
            const double bottom = sr.top + sr.height;
            // A frame anchored to another keeps its design gap below where that copy really ended,
            // so stacked copies follow one another.
            const double sy = a < 0 ? y0 + sr.top
                                    : anchorY[size_t(a)] + (sr.top - (subs[size_t(a)]->top + subs[size_t(a)]->height));
            const int pagesBefore = int(pages().size());
            double ey;
            if (sr.canGrow) {
                ey = runSub(sr, x0 + sr.left, sy);
            } else {
                // A fixed frame: no page break inside it, and nothing of the
                // copy from the frame's bottom on.
                const size_t itemsBefore = page().items.size();
                ++frame_;
                runSub(sr, x0 + sr.left, sy);
                --frame_;
                const double bottomY = sy + sr.height;
                auto& items = page().items;
                items.erase(std::remove_if(items.begin() + long(itemsBefore), items.end(),
                                           [&](const PageItem& it) {
                                               const double t = it.kind == PageItem::Kind::Line
                                                                    ? std::min(it.line.y1(), it.line.y2())
                                                                    : it.rect.top();
                                               return t >= bottomY - Eps;
                                           }),
                            items.end());
                ey = bottomY;
            }
            const bool samePage = int(pages().size()) == pagesBefore;
            // A growable copy ends no higher than its frame's bottom on the same page. Once it has
            // crossed a page, its real end is taken as it is.
            anchorY[size_t(k)] = samePage ? (sr.canGrow ? std::max(ey, sy + sr.height) : ey) : ey;
            for (const auto& c : s.controls())
                if (c->kind() != ControlKind::SubReport && anchorOf(*c) == k)
                    placeItem(*c, x0, anchorY[size_t(k)] - bottom);
            // Design space below the frame. Example: a section 2000 high with the frame's bottom
            // at 1000 ends 1000 below where the copy stopped.
            const double tail = std::max(0.0, s.height - bottom);
            // After a page break the earlier end belongs to an earlier page, so it is replaced
            // rather than compared.
            end = samePage ? std::max(end, anchorY[size_t(k)] + tail) : anchorY[size_t(k)] + tail;
        }
        return end;
    }

    double runSub(SubReport& sr, double x, double y) {
        // Held until the whole run ends: an event may release the copy
        // (the sheet layouts do so in ReportEnd) while it is laid out.
        std::shared_ptr<Report> keep = sr.report_;
        if (!keep) return y;  // released by an earlier event of this section
        held_.push_back(keep);
        Report& sub = *keep;
        sub.runner_ = this;
        if (!sub.initialized_) {
            sub.initialized_ = true;
            sub.Initialize();
        }
        start(sub);
        // The copy writes on the shared cursor, and its own page breaks go through the root's
        // header and footer.
        y_ = y;
        flowBody(sub, x);
        sub.ReportEnd();
        return y_;
    }

    void placeItem(const Control& c, double dx, double dy) {
        if (!c.visible) return;
        PageItem it;
        it.control = c.name();
        switch (c.kind()) {
        case ControlKind::Label:
        case ControlKind::Field: {
            // Labels and Fields get their text, font and alignment from placedText and are then
            // moved by the offset. Lines keep their endpoints, and Shapes and Images fall through
            // to the shared rectangle below.
            it = placedText(static_cast<const TextControl&>(c));
            it.rect.translate(dx, dy);
            page().items.push_back(std::move(it));
            return;
        }
        case ControlKind::Line: {
            const auto& l = static_cast<const Line&>(c);
            it.kind = PageItem::Kind::Line;
            it.line = QLineF(dx + l.x1(), dy + l.y1(), dx + l.x2(), dy + l.y2());
            it.color = l.color;
            it.weight = l.weight;
            page().items.push_back(std::move(it));
            return;
        }
        case ControlKind::Shape: {
            const auto& s = static_cast<const Shape&>(c);
            it.kind = PageItem::Kind::Rect;
            it.color = s.lineColor;
            it.weight = s.weight;
            break;
        }
        case ControlKind::Image: {
            const auto& im = static_cast<const Image&>(c);
            // An Image with no picture places nothing.
            if (im.picture.isNull()) return;
            it.kind = PageItem::Kind::Image;
            it.image = im.picture;
            it.zoom = im.zoom;
            break;
        }
        case ControlKind::SubReport: return;
        }
        it.rect = QRectF(dx + c.left, dy + c.top, c.width, c.height);
        page().items.push_back(std::move(it));
    }

    Report& root_;
    std::vector<std::shared_ptr<Report>> held_;  // the copies laid out in this run
    double y_ = 0;
    bool bodyPlaced_ = false;
    Repeat repeat_;
    int frame_ = 0;  // > 0 while a page header or footer is placed: no page breaks
    int pageNo_ = 0;
    bool laying_ = false;  // a page is open
};

// ---- the report ----

Report::Report() {
    // The slot order here is the row order of fire's table and the index limit() uses for the page
    // footer.
    sections_[0] = std::make_unique<Section>(SectionKind::PageHeader, QStringLiteral("PageHeader"));
    sections_[1] = std::make_unique<Section>(SectionKind::GroupHeader1, QStringLiteral("GroupHeader1"));
    sections_[2] = std::make_unique<Section>(SectionKind::Detail, QStringLiteral("Detail"));
    sections_[3] = std::make_unique<Section>(SectionKind::GroupFooter1, QStringLiteral("GroupFooter1"));
    sections_[4] = std::make_unique<Section>(SectionKind::PageFooter, QStringLiteral("PageFooter"));
}

Report::~Report() = default;

// An unknown paper code is measured as A4 here, but openPage refuses it. Landscape swaps width and
// height.
QSizeF Report::paperTwips() const {
    QSizeF s;
    if (paperSize == PaperCustom) s = QSizeF(customWidth, customHeight);
    else if (paperSize == PaperPrinterDefault) s = printerDefaultPaper();
    else if (const PaperDesc* p = findPaper(paperSize)) s = p->twips;
    else s = findPaper(PaperA4)->twips;  // refused when a page opens
    return landscape ? s.transposed() : s;
}

Control* Report::control(const QString& name) const {
    for (const auto& s : sections_)
        if (Control* c = s->control(name)) return c;
    return nullptr;
}
Field* Report::field(const QString& name) const { return dynamic_cast<Field*>(control(name)); }
Label* Report::label(const QString& name) const { return dynamic_cast<Label*>(control(name)); }

// With data, true once row_ is past the last row. Without data, true only while blank rows are
// padded.
bool Report::eof() const { return hasSource_ ? row_ >= int(rows_.size()) : padding_; }

bool Report::hasColumn(const QString& name) const { return colIndex_.contains(name.toCaseFolded()); }

// An unknown column throws, which fails the run. A row outside the data, as while padding, gives a
// null Value.
Value Report::column(const QString& name) const {
    const int i = colIndex_.value(name.toCaseFolded(), -1);
    if (i < 0) throw DbError(QStringLiteral("列 %1 がレコードソースにありません").arg(name));
    if (row_ < 0 || row_ >= int(rows_.size())) return Value();
    return rows_[size_t(row_)][size_t(i)];
}

// Returns 0 outside a run.
int Report::pageNumber() const { return runner_ ? runner_->pageNo() : 0; }

// phase 0 is Format, 1 is BeforePrint and 2 is AfterPrint.
void Report::fire(SectionKind k, int phase) {
    using F = void (Report::*)();
    static const F table[5][3] = {
        {&Report::PageHeader_Format, &Report::PageHeader_BeforePrint, &Report::PageHeader_AfterPrint},
        {&Report::GroupHeader1_Format, &Report::GroupHeader1_BeforePrint, &Report::GroupHeader1_AfterPrint},
        {&Report::Detail_Format, &Report::Detail_BeforePrint, &Report::Detail_AfterPrint},
        {&Report::GroupFooter1_Format, &Report::GroupFooter1_BeforePrint, &Report::GroupFooter1_AfterPrint},
        {&Report::PageFooter_Format, &Report::PageFooter_BeforePrint, &Report::PageFooter_AfterPrint},
    };
    (this->*table[int(k)][phase])();
}

void Report::openData() {
    const QString source = data.recordSource.trimmed();
    // With no record source hasSource_ stays false, and the detail is laid out once.
    if (source.isEmpty()) return;
    Database db;
    if (resolver()) db = resolver()(data.databaseName);
    // A resolver that returns no open database falls back to opening the named file. The workspace
    // is kept in a member so that its connection outlives this call.
    if (!db.isOpen()) {
        if (data.databaseName.isEmpty() || !QFileInfo::exists(data.databaseName))
            throw DbError(QStringLiteral("データベース %1 がありません").arg(data.databaseName));
        // Another file than the program's own: opened on its own connection,
        // and only read.
        privateWs_ = std::make_shared<Workspace>();
        const OpenResult res = privateWs_->open(data.databaseName, QString(), true);
        if (!res.dataError.isEmpty()) throw DbError(res.dataError);
        db = privateWs_->data();
    }
    // A bare table name and "select * from <table>" read in the order the rows
    // were added. Every table is read from the file the data control names.
    static const QRegularExpression bare(QStringLiteral("^\\[?([^\\s\\[\\];.]+)\\]?$"));
    static const QRegularExpression all(QStringLiteral("^select\\s+\\*\\s+from\\s+\\[?([^\\s\\[\\];.]+)\\]?\\s*;?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = bare.match(source);
    if (!m.hasMatch()) m = all.match(source);
    // "Orders", "[Orders]" and "select * from Orders;" all become a select from the quoted name
    // ordered by rowid. Any other SQL is used as written, and either kind then gets the schema
    // prefix.
    QString sql = m.hasMatch() ? QStringLiteral("select * from %1 order by rowid").arg(quoteIdent(m.captured(1))) : source;
    sql = qualifyTables(sql, db.schema());
    Recordset rs = db.openRecordset(sql);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        cols_ << rs.fieldName(i);
        colIndex_.insert(rs.fieldName(i).toCaseFolded(), i);
    }
    const QString& key = groupHeader1().groupKey;
    // The group key and every Field's dataField are checked before any row is read, so a
    // misspelled column fails the run at once.
    if (!key.isEmpty() && !hasColumn(key))
        throw DbError(QStringLiteral("列 %1 がレコードソースにありません").arg(key));
    for (const auto& s : sections_)
        for (const auto& c : s->controls())
            if (c->kind() == ControlKind::Field) {
                const QString& df = static_cast<Field*>(c.get())->dataField;
                if (!df.isEmpty() && !hasColumn(df))
                    throw DbError(QStringLiteral("列 %1 がレコードソースにありません").arg(df));
            }
    // Every row is read into memory before layout starts.
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<Value> row;
        row.reserve(size_t(rs.fieldCount()));
        for (int i = 0; i < rs.fieldCount(); ++i) row.push_back(rs.value(i));
        rows_.push_back(std::move(row));
    }
    hasSource_ = true;
}

// Binds the Fields of all sections, not just the detail, so headers and footers show the current
// row.
void Report::bindRow() {
    for (const auto& s : sections_)
        for (const auto& c : s->controls())
            if (c->kind() == ControlKind::Field) {
                auto* f = static_cast<Field*>(c.get());
                if (!f->dataField.isEmpty()) f->setValue(column(f->dataField));
            }
}

bool Report::Restart() {
    pages_.clear();
    lastError_.clear();
    hasRun_ = true;
    // Every error becomes lastError_ and leaves no pages. detachAll runs after an exception too.
    Runner runner(*this);
    try {
        runner.run();
    } catch (const DbError& e) {
        lastError_ = e.message();
    } catch (const std::exception& e) {
        lastError_ = QString::fromUtf8(e.what());
    } catch (...) {
        lastError_ = QStringLiteral("帳票を作成できません");
    }
    runner.detachAll();
    runFailed_ = !lastError_.isEmpty();
    if (runFailed_) {
        pages_.clear();
        return false;
    }
    return true;
}

void Report::removePage(int index) {
    // An out-of-range index is ignored.
    if (index < 0 || index >= int(pages_.size())) return;
    // The page being laid out stays until it is closed.
    if (runner_ && runner_->laying() && index == int(pages_.size()) - 1) return;
    pages_.erase(pages_.begin() + index);
}

}  // namespace report
