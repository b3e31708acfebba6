/*
 * Runs one layout from the command line against a JSON fixture, for testing and for the catalogue
 * pictures. It creates empty data and work files of the schema in a temporary folder, runs the
 * fixture's SQL and hand-over values, fixes the clock, and runs the layout once per sheet through
 * RunSheets, collecting each sheet's pages. The pages can then be dumped, checked against an
 * expectation file, written to PDF, drawn as two JPEG pictures, previewed or printed. The return
 * value is 2 for bad usage or fixture, 1 for a failed run or output, and 0 otherwise.
 */
#include "app/reports/Harness.h"

#include "app/reports/StationeryPicture.h"

#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Schema.h"
#include "platform/report/Output.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace report;

namespace {

// Whole doubles below 9e15 in size become integers, so 3.0 gives qint64 3 while 2.5 stays a
// double; null, arrays and objects give an empty Value.
Value valueOf(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Bool: return Value(v.toBool());
    case QJsonValue::Double: {
        const double d = v.toDouble();
        return d == std::floor(d) && std::abs(d) < 9e15 ? Value(qint64(d)) : Value(d);
    }
    case QJsonValue::String: return Value(v.toString());
    default: return Value();
    }
}

// Whole values print with no decimals and others with one: 1440 gives "1440", 720.5 gives "720.5".
QString fmt(double v) { return QString::number(v, 'f', v == std::floor(v) ? 0 : 1); }

bool runSql(const Database& db, const QJsonValue& list, QTextStream& err) {
    // A missing or non-array list runs nothing and succeeds.
    for (const QJsonValue& s : list.toArray()) {
        try {
            // Each statement works on the file it was listed for, even where
            // the other file holds a table of the same name.
            db.execute(qualifyTables(s.toString(), db.schema()));
        } catch (const DbError& e) {
            err << "fixture SQL failed: " << s.toString() << ": " << e.message() << Qt::endl;
            // Stops at the first failing statement, so later statements of the list never run.
            return false;
        }
    }
    return true;
}

// Hand-over values of the fixture or of one sheet: the three records by
// field, "PrintPageNo" and "印刷明細行数". Null sets a field's empty value.
bool applyHandOver(const QJsonObject& handOver, QTextStream& err) {
    const std::pair<const char16_t*, HandOverRecord> records[] = {
        {u"伝票印刷データ", HandOverRecord::伝票}, {u"請求書印刷データ", HandOverRecord::請求書}, {u"一覧印刷データ", HandOverRecord::一覧}};
    // An absent record gives an empty object and sets nothing; the first unknown field stops the
    // whole hand-over.
    for (const auto& [name, record] : records) {
        const QJsonObject fields = handOver.value(QString::fromUtf16(name)).toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!SetHandOverField(record, it.key(), valueOf(it.value()))) {
                err << QString::fromUtf16(name) << " has no field " << it.key() << Qt::endl;
                return false;
            }
    }
    // Only keys present are set, so values from the fixture stay until a sheet names them.
    if (handOver.contains(u"PrintPageNo")) PrintPageNo = valueOf(handOver.value(u"PrintPageNo"));
    if (handOver.contains(u"印刷明細行数")) 印刷明細行数 = handOver.value(u"印刷明細行数").toInt();
    return true;
}

// The expected page lists: "sheet n" and "page n" lines choose a page (sheet
// 1 and page 1 until one is named), every other line is an item line as
// DumpPage writes it and must be on that page; "#" starts a comment. Misses
// are written to err with the page's items of the same control.
bool checkExpectations(const QString& path, const std::vector<std::vector<Page>>& sheets, QTextStream& err) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "cannot read " << path << Qt::endl;
        return false;
    }
    // Reuses DumpPage, so an expected line matches when it equals the dump's item text with its
    // two-space indent trimmed.
    auto itemLines = [](const Page& page) {
        QString text;
        QTextStream s(&text);
        DumpPage(page, s);
        QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        lines.removeFirst();  // the page line
        for (QString& l : lines) l = l.trimmed();
        return lines;
    };
    static const QRegularExpression header(QStringLiteral("^(sheet|page) (\\d+)$"));
    int sheet = 1, page = 1, misses = 0, lineNo = 0;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (const auto m = header.match(line); m.hasMatch()) {
            (m.captured(1) == u"sheet" ? sheet : page) = m.captured(2).toInt();
            if (m.captured(1) == u"sheet") page = 1;
            continue;
        }
        const QString where = QStringLiteral("%1:%2: sheet %3 page %4").arg(path).arg(lineNo).arg(sheet).arg(page);
        // A missing page counts as a miss but checking goes on, so every miss is reported in one
        // run.
        if (sheet < 1 || sheet > int(sheets.size()) || page < 1 || page > int(sheets[size_t(sheet - 1)].size())) {
            err << where << ": no such page" << Qt::endl;
            ++misses;
            continue;
        }
        const QStringList items = itemLines(sheets[size_t(sheet - 1)][size_t(page - 1)]);
        if (items.contains(line)) continue;
        ++misses;
        err << where << ": missing " << line << Qt::endl;
        // The control is the second word, e.g. Field4 in a "text Field4 ..." line; items of that
        // control are shown as hints.
        const QString control = line.section(u' ', 1, 1);
        for (const QString& it : items)
            if (it.section(u' ', 1, 1) == control) err << "    found " << it << Qt::endl;
    }
    return misses == 0;
}

}  // namespace

// Writes one page line and one line per item; CR LF inside a text becomes a literal \n so that
// each item stays on one line.
void DumpPage(const Page& page, QTextStream& out) {
    out << "page " << page.number << " " << fmt(page.paper.width()) << "x" << fmt(page.paper.height())
        << (page.landscape ? " landscape" : "") << Qt::endl;
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Text:
            out << "  text " << it.control << " " << fmt(it.rect.left()) << "," << fmt(it.rect.top()) << " "
                << fmt(it.rect.width()) << "x" << fmt(it.rect.height()) << " [" << it.font.face << " "
                << it.font.size() << (it.font.bold ? " bold" : "") << "] \"" << QString(it.text).replace("\r\n", "\\n")
                << "\"" << Qt::endl;
            break;
        case PageItem::Kind::Line:
            out << "  line " << it.control << " " << fmt(it.line.x1()) << "," << fmt(it.line.y1()) << " - "
                << fmt(it.line.x2()) << "," << fmt(it.line.y2()) << Qt::endl;
            break;
        case PageItem::Kind::Rect:
            out << "  rect " << it.control << " " << fmt(it.rect.left()) << "," << fmt(it.rect.top()) << " "
                << fmt(it.rect.width()) << "x" << fmt(it.rect.height()) << Qt::endl;
            break;
        case PageItem::Kind::Image:
            out << "  image " << it.control << " " << fmt(it.rect.left()) << "," << fmt(it.rect.top()) << " "
                << fmt(it.rect.width()) << "x" << fmt(it.rect.height()) << (it.zoom ? " zoom" : " clip") << Qt::endl;
            break;
        }
    }
}

int RunReportHarness(const QStringList& args, QTextStream& out, QTextStream& err,
                     std::vector<std::vector<report::Page>>* sheetsOut) {
    QStringList positional;
    QString pdfPath, expectPath, examplePicture, blankPicture;
    bool dump = false, realToday = false, preview = false, print = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option without its value falls to the unknown-option branch; e.g. a trailing --pdf
        // returns 2.
        if (a == u"--pdf" && i + 1 < args.size()) pdfPath = args[++i];
        else if (a == u"--expect" && i + 1 < args.size()) expectPath = args[++i];
        else if (a == u"--dump") dump = true;
        else if (a == u"--today") realToday = true;
        else if (a == u"--preview") preview = true;
        else if (a == u"--print") print = true;
        else if (a == u"--pictures" && i + 2 < args.size()) {
            examplePicture = args[++i];
            blankPicture = args[++i];
        }
        else if (a.startsWith(u"--")) {
            err << "unknown option " << a << Qt::endl;
            return 2;
        } else positional << a;
    }
    // Exactly the layout name and the fixture path must remain.
    if (positional.size() != 2) {
        err << "usage: report-harness <layout> <fixture.json> [--pdf <file>] [--expect <file>] [--dump] [--today] [--preview] [--print]"
               " [--pictures <example.jpg> <blank.jpg>]" << Qt::endl
            << "layouts: " << LayoutNames().join(u' ') << Qt::endl;
        return 2;
    }
    QFile file(positional[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "cannot read " << positional[1] << Qt::endl;
        return 2;
    }
    QJsonParseError parseError;
    const QJsonObject fx = QJsonDocument::fromJson(file.readAll(), &parseError).object();
    if (parseError.error != QJsonParseError::NoError) {
        err << positional[1] << ": " << parseError.errorString() << Qt::endl;
        return 2;
    }

    // Fresh files of this program's schema in a folder of their own.
    QTemporaryDir dir;
    // The data and work files go into the temporary folder, away from any real data.
    DataEnv.DataFilePath = dir.path() + QStringLiteral("/Vkt2Data.mdb");
    DataEnv.WorkFilePath = dir.path() + QStringLiteral("/Vkt2Work.mdb");
    try {
        createDatabaseFile(DataEnv.DataFilePath, SchemaSql(SchemaFile::Data));
        createDatabaseFile(DataEnv.WorkFilePath, SchemaSql(SchemaFile::Work));
    } catch (const DbError& e) {
        err << e.message() << Qt::endl;
        return 2;
    }
    const OpenResult opened = OpenDatabases(DataEnv.DataFilePath, DataEnv.WorkFilePath);
    if (!opened.ok()) {
        err << opened.dataError << opened.workError << Qt::endl;
        return 2;
    }
    // Declared after dir, so its destructor runs first and closes the databases before the folder
    // is removed.
    struct Closer {
        ~Closer() {
            CloseDatabases();
            DataEnv.DataFilePath.clear();
            DataEnv.WorkFilePath.clear();
        }
    } closer;
    // Inserts one default row into an empty 自社情報, so the fixture's SQL can update it and Load自社情報
    // finds a row.
    if (DataEnv.DataDB.hasTable(QStringLiteral("自社情報")) &&
        DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt() == 0)
        DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 default values"));
    // Data SQL runs before work SQL, and a failure in the data list skips the work list.
    if (!runSql(DataEnv.DataDB, fx.value(u"data"), err) || !runSql(DataEnv.WorkDB, fx.value(u"work"), err)) return 2;
    // The catalogue's pictures show the stationery as the maker prints it: no
    // user offsets.
    if (!examplePicture.isEmpty())
        DataEnv.DataDB.execute(QStringLiteral(
            "update 印刷フォーム set LM = 0, TM = 0, T1 = 0, T2 = 0, T3 = 0, TM1 = 0, TM2 = 0, TM3 = 0"));
    // Loaded after the fixture's SQL, so the settings are the fixture's.
    Load自社情報();

    if (!applyHandOver(fx.value(u"handover").toObject(), err)) return 2;

    const QDate today = QDate::fromString(fx.value(u"today").toString(), Qt::ISODate);
    // Unless --today is given, the clock stands at 9:00 on the fixture's today, or on 2005-03-31
    // when it is absent or not an ISO date; ClockReset releases it on every return.
    if (!realToday) SetClockForTests(QDateTime(today.isValid() ? today : QDate(2005, 3, 31), QTime(9, 0)));
    struct ClockReset {
        ~ClockReset() { SetClockForTests(std::nullopt); }
    } clockReset;

    // One instance serves every sheet of the job, as in the print routines.
    std::shared_ptr<Report> layout = CreateLayout(positional[0]);
    if (!layout) {
        err << "unknown layout " << positional[0] << "; layouts: " << LayoutNames().join(u' ') << Qt::endl;
        return 2;
    }
    // Without a sheets array the layout runs once, with an empty sheet.
    const QJsonArray sheets = fx.contains(u"sheets") ? fx.value(u"sheets").toArray() : QJsonArray{QJsonObject{}};
    PrintJob job;
    // The document name defaults to the layout name.
    job.setDocument(fx.value(u"document").toString(positional[0]), fx.value(u"number").toString());
    std::vector<Page> jobPages;
    std::vector<std::vector<Page>> sheetPages;
    if (sheetsOut) sheetsOut->clear();
    // Each sheet: its work-table contents, its hand-over values, the layout
    // row read afresh; then the run, whose pages number from 1.
    bool badFixture = false;
    // Sheet n's work SQL and hand-over follow the fixture's; a sheet's 型番, or else the fixture's,
    // rereads the 印刷フォーム row, and an empty one keeps the current row.
    const auto prepare = [&](int n) {
        const QJsonObject sheet = sheets[n - 1].toObject();
        if (!runSql(DataEnv.WorkDB, sheet.value(u"work"), err) || !applyHandOver(sheet.value(u"handover").toObject(), err)) {
            badFixture = true;
            return false;
        }
        const QString 型番 = sheet.value(u"型番").toString(fx.value(u"型番").toString());
        if (!型番.isEmpty()) 印刷フォームSlot = Read印刷フォーム(型番);
        return true;
    };
    const auto afterRun = [&](int n) {
        if (dump && sheets.size() > 1) out << "sheet " << n << Qt::endl;
        if (dump)
            for (const Page& p : layout->pages()) DumpPage(p, out);
        jobPages.insert(jobPages.end(), layout->pages().begin(), layout->pages().end());
        // Copies the pages now, before the next sheet's run replaces them in the shared layout.
        sheetPages.push_back(layout->pages());
    };
    const SheetOutput output = print ? SheetOutput::Print : preview ? SheetOutput::Preview : SheetOutput::None;
    const bool whole = RunSheets(*layout, int(sheets.size()), output, prepare, afterRun, &job);
    // A fixture error inside prepare returns 2 before any run error is reported.
    if (badFixture) return 2;
    // A cancelled job is not an error; the failing sheet is the one after those collected, e.g.
    // two collected makes it sheet 3.
    if (!whole && !job.cancelled()) {
        err << positional[0] << ": "
            << (sheets.size() > 1 ? QStringLiteral("sheet %1: ").arg(sheetPages.size() + 1) : QString())
            << layout->lastError() << Qt::endl;
        return 1;
    }
    // Set before the checks, so the caller gets the pages even when expectations or output fail.
    if (sheetsOut) *sheetsOut = sheetPages;
    if (!expectPath.isEmpty() && !checkExpectations(expectPath, sheetPages, err)) return 1;
    if (!pdfPath.isEmpty()) {
        QString why;
        if (!writePdf(jobPages, pdfPath, &why)) {
            err << why << Qt::endl;
            return 1;
        }
    }
    if (!examplePicture.isEmpty()) {
        // Page 1 of the first sheet.
        if (sheetPages.empty() || sheetPages.front().empty()) {
            err << positional[0] << ": no page to draw" << Qt::endl;
            return 1;
        }
        // Both pictures are drawn from the first page of the first sheet.
        const Page& first = sheetPages.front().front();
        for (const auto& [path, picture] : {std::pair{examplePicture, StationeryExamplePicture(first)},
                                            std::pair{blankPicture, StationeryBlankPicture(first)}}) {
            // Creates the picture's folder when it does not exist yet.
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (!picture.save(path, "JPG", 85)) {
                err << "cannot write " << path << Qt::endl;
                return 1;
            }
        }
    }
    if (print) {
        // The job is finished only with --print.
        const PrintResult done = job.finish();
        if (done == PrintResult::Failed) {
            err << job.error() << Qt::endl;
            return 1;
        }
        if (!job.writtenFile().isEmpty()) out << "written to " << job.writtenFile() << Qt::endl;
    }
    out << positional[0] << ": ";
    if (sheets.size() > 1) out << sheets.size() << " sheet(s), ";
    out << jobPages.size() << " page(s)" << Qt::endl;
    // Blocks in the event loop until the application quits, then returns 0.
    if (preview) QApplication::exec();
    return 0;
}
