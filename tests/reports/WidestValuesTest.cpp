// Every registered layout run through the report harness on the widest
// values its fields can receive (names up to their byte limits, amounts and
// quantities at the slip lines' limits with decimals, seven-digit slip
// numbers, two-digit page numbers, dates in the Gregorian and the era
// patterns), then checked item by item on its page lists: each text, as it
// is painted, stays inside its field (shrunk is fine, cut is not) and keeps
// clear of the rules and boxes of its page. The run in era dates names the
// customer and the supplier by a name of 40 characters, the most their
// masters hold, which every layout prints whole.
#include "app/base/Schema.h"
#include "app/base/SharedState.h"
#include "app/reports/Harness.h"
#include "app/reports/LayoutRegistry.h"
#include "platform/report/Page.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace widest_values_test {
using namespace report;
using namespace Qt::StringLiterals;

namespace {

// Full-width characters filling `bytes` CP932 bytes.
QString wide(int bytes) { return QString(std::max(1, bytes / 2), QChar(u'國')); }
// A telephone number of n characters, grouped as one is typed.
QString phone(int n) { return QStringLiteral("0999-9999-9999-9999-9999-9999-9999").left(n); }
QString sqlText(const QString& s) { return u'\'' + QString(s).replace(u"'"_s, u"''"_s) + u'\''; }

constexpr int NameBytes = 100, AddressBytes = 255, PhoneChars = 30, ProductBytes = 50;
// A customer's or supplier's name as long as the masters take it, in the
// widest characters.
const QString PartyName = QStringLiteral("株式会社") + QString(36, QChar(u'國'));
const QString Day = QStringLiteral("2008/12/28");  // Heisei 20: two-digit era year, month and day
const QString Amount = QStringLiteral("-9,999,999,999");
const QString CompanyBlock = QStringLiteral("〒999-9999\r\n") + wide(AddressBytes) + QStringLiteral("\r\nTEL ") +
                             phone(PhoneChars) + QStringLiteral("  FAX ") + phone(PhoneChars);

// Whether a column holds a customer's or supplier's name (a slip prints the
// customer's print name in place of the name when there is one).
bool partyColumn(const QString& column) {
    return column == u"顧客名" || column == u"仕入先名" || column == u"請求先名" || column == u"印刷名";
}

// The widest SQL literal for a work-table column, by its name and declared
// type; `row` numbers the rows from 1 (line numbers, alternating flags);
// `party` fills the customers' and suppliers' names.
QString widestLiteral(const QString& column, const QString& type, int row, bool splitFigures, const QString& party) {
    const QString t = type.toUpper();
    const int width = [&] {
        const auto m = QRegularExpression(QStringLiteral("\\((\\d+)\\)")).match(t);
        return m.hasMatch() ? m.captured(1).toInt() : 255;
    }();
    if (t.startsWith(u"BIT")) return QString::number(row % 2);
    if (t.startsWith(u"DATETIME")) return sqlText(QStringLiteral("2008-12-28 00:00:00"));
    if (t.startsWith(u"LONGTEXT")) return sqlText(CompanyBlock);
    if (t.startsWith(u"TEXT")) {
        if (column.contains(u"郵便番号")) return sqlText(QStringLiteral("999-9999"));
        if (column.contains(u"電話番号") || column.compare(u"fax", Qt::CaseInsensitive) == 0) return sqlText(phone(width));
        if (column.contains(u"小数部")) return sqlText(QStringLiteral("99"));
        if (column == u"曜日") return sqlText(QStringLiteral("水"));
        if (column == u"月") return sqlText(QStringLiteral("2008/12"));
        if (column.contains(u"日付")) return sqlText(Day);
        // The summary invoice's dates, written as the era form prints them.
        if (column == u"印刷日") return sqlText(QStringLiteral("平成20年12月28日"));
        if (column == u"請求期間") return sqlText(QStringLiteral("請求期間  平成20年12月28日 ～ 平成20年12月28日"));
        if (column.contains(u"商品名") || column.contains(u"品名")) return sqlText(wide(ProductBytes));
        if (partyColumn(column)) return sqlText(party);
        return sqlText(wide(width));
    }
    // Numbers.
    static const QStringList rowNumbers = {u"行番号"_s, u"lno"_s, u"no"_s, u"code"_s, u"伝票区分"_s};
    if (rowNumbers.contains(column)) return QString::number(row);
    if (column.contains(u"伝票番号") || column == u"伝票枚数" || column == u"回数") return QStringLiteral("9999998");
    if (column == u"締日" || column == u"支払日") return QStringLiteral("31");
    if (column.contains(u"構成比")) return QStringLiteral("100");
    if (column.contains(u"数量")) return splitFigures ? QStringLiteral("-999999") : QStringLiteral("-999999.99");
    if (column.contains(u"単価") && !column.contains(u"在庫"))
        return splitFigures ? QStringLiteral("-99999999") : QStringLiteral("-99999999.99");
    return QStringLiteral("-9999999999");
}

// The table of the frame check, which its callers make themselves.
const QString FrameCheckTable = QStringLiteral("CREATE TABLE w枠確認 (日付 DATETIME, 名称 TEXT(100), 数量 DOUBLE, 金額 CURRENCY, 済 BIT);");

// Rows of every work table, each column at its widest.
QJsonArray workRows(int rows, const QString& party) {
    QJsonArray sql{FrameCheckTable};
    static const QRegularExpression table(QStringLiteral("CREATE TABLE (\\S+) \\((.*?)\\);"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto it = table.globalMatch(SchemaSql(SchemaFile::Work) + FrameCheckTable); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).startsWith(u'w')) continue;  // control tables and catalogues
        QStringList names, types;
        for (const QString& decl : m.captured(2).split(u',')) {
            const QStringList parts = decl.simplified().split(u' ');
            if (parts.size() < 2) continue;
            names << parts[0];
            types << parts[1];
        }
        const bool split = names.contains(u"数量小数部"_s);
        for (int row = 1; row <= rows; ++row) {
            QStringList values;
            for (int i = 0; i < names.size(); ++i) values << widestLiteral(names[i], types[i], row, split, party);
            sql.append(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(m.captured(1), names.join(u", "), values.join(u", ")));
        }
    }
    return sql;
}

// The hand-over records at their widest: texts as the print routines write
// them (amounts formatted, dates "yyyy/mm/dd"); `party` names the customer
// or supplier.
QJsonObject handOver(const QString& party) {
    const QJsonObject slip{
        {"伝票番号", "9999998"}, {"日付", Day}, {"郵便番号", "999-9999"}, {"住所1", wide(AddressBytes)},
        {"住所2", wide(AddressBytes)}, {"電話番号", phone(PhoneChars)}, {"FAX", phone(PhoneChars)},
        {"顧客名", party}, {"自社名", wide(NameBytes)}, {"自社名2", wide(NameBytes)},
        {"有効期限", wide(NameBytes)}, {"支払条件", wide(NameBytes)}, {"受渡場所", wide(NameBytes)},
        {"納期", wide(NameBytes)}, {"敬称", wide(20)}, {"担当", wide(50)}, {"税抜計", Amount}, {"税計", Amount},
        {"入金", Amount}, {"合計", Amount}, {"明細行数", 4}, {"トータルページ", 99}, {"カレントページ", 99},
        {"件名", wide(255)}, {"印刷タイトル", wide(50)}, {"メモ", CompanyBlock}, {"備考", wide(255)},
        {"印刷名", party}, {"入金日付", Day}, {"但書", wide(NameBytes)}};
    const QJsonObject invoice{
        {"郵便番号", "999-9999"}, {"印刷日付", Day}, {"住所1", wide(AddressBytes)}, {"住所2", wide(AddressBytes)},
        {"電話番号", phone(PhoneChars)}, {"FAX", phone(PhoneChars)}, {"顧客名", party}, {"敬称", wide(20)},
        {"繰越", -9999999999.0}, {"売上計", -9999999999.0}, {"税計", -9999999999.0}, {"入金額", -9999999999.0},
        {"残高", -9999999999.0}, {"開始日付", Day}, {"終了日付", Day}, {"入金値引", -9999999999.0},
        {"数量計", -999999.99}, {"明細行数", 4}, {"請求書印刷日", "2008-12-28"}, {"但書", wide(NameBytes)},
        {"領収書日付", "2008-12-28"}, {"TotalPage", 99}, {"トータルページ", 99}, {"カレントページ", 1},
        {"印刷部数", 1}, {"領収書番号", 9999998}};
    const QJsonObject list{
        {"名称", party}, {"開始日付", Day}, {"終了日付", Day}, {"繰越", Amount}, {"入金額", Amount},
        {"合計", Amount}, {"税計", Amount}, {"残高", Amount}, {"伝票枚数", "9999998"}, {"顧客区分選択", wide(50)},
        {"印刷日", "2008-12-28"}, {"合計数量", -999999.99}, {"粗利合計", -9999999999.0}, {"売上合計", -9999999999.0},
        {"仕入合計", -9999999999.0}, {"入金合計", -9999999999.0}, {"出金合計", -9999999999.0},
        {"売上平均", -9999999999.0}, {"仕入平均", -9999999999.0}, {"印刷開始行", 1}, {"金種選択", wide(100)}};
    return {{"伝票印刷データ", slip}, {"請求書印刷データ", invoice}, {"一覧印刷データ", list}};
}

// The stationery row each layout reads: every optional text switched on.
const std::pair<const char16_t*, const char16_t*> Stationery[] = {
    {u"rpt売上伝票", u"N410"}, {u"rpt売上伝票明細", u"N410"}, {u"rptN420", u"N420"}, {u"rptN420明細", u"N420"},
    {u"rptN430", u"N430"}, {u"rptN430明細", u"N430"}, {u"rptN440", u"N440"}, {u"rptN450", u"N450"},
    {u"rptN450明細", u"N450"}, {u"rpt納品書A401", u"NA4"}, {u"Rpt見積書A401", u"QA4"}, {u"rpt見積書310", u"Q310"},
    {u"rpt請求明細610", u"B610"}, {u"rpt請求明細620", u"B620"}, {u"rptB630", u"B630"}, {u"rptB640", u"B640"},
    {u"rptB640B", u"B640B"}, {u"rptB640B明細", u"B640B"}, {u"rptB650", u"B650"}, {u"rptB650明細", u"B650"},
    {u"rpt合計請求書B810", u"B810"}, {u"rpt請求書", u"BA4"}, {u"rpt枠確認", u"BA4"}, {u"rpt顧客LG910", u"LG910U"},
    {u"rpt顧客LG920", u"LG920U"}, {u"rpt仕入元帳", u"LG910S"}, {u"rpt仕入元帳LG920", u"LG920S"},
};

QString stationeryOf(const QString& layout) {
    for (const auto& [name, code] : Stationery)
        if (layout == QString::fromUtf16(name)) return QString::fromUtf16(code);
    return {};
}

// The name of the customers and suppliers in a run: the masters' widest in
// the run of era dates, a longer one (as an import may bring) in the other.
QString partyOf(const QString& era) { return era.isEmpty() ? PartyName : wide(NameBytes); }

QJsonObject fixture(const QString& layout, const QString& era, const QString& kind) {
    const QString code = stationeryOf(layout);
    QJsonArray data{QStringLiteral(
                        "update 自社情報 set 自社名 = %1, 自社名2 = %1, 郵便番号 = '9999999', 住所1 = %2, 電話番号 = %3, "
                        "fax = %3, 取引銀行1 = %1, 取引銀行2 = %1, 取引銀行3 = %1, 年号 = %4, 売上小数 = '数量＋単価', "
                        "仕入小数 = '数量＋単価', メモ太字 = 1, 見積税計算 = 1, 入金値引 = 1, 在庫管理 = 1")
                        .arg(sqlText(wide(NameBytes)), sqlText(wide(AddressBytes)), sqlText(phone(PhoneChars)),
                             sqlText(era))};
    if (!code.isEmpty())
        data.append(QStringLiteral("insert into 印刷フォーム (型番, タイトル1, タイトル2, タイトル3, 自社情報印刷, 顧客電話番号印刷, "
                                   "顧客FAX番号印刷, 顧客番号印刷, 領収書番号印刷, 数量計印刷, 印鑑タイトル1, 印鑑タイトル2, "
                                   "印鑑タイトル3, 印鑑タイトル4) values (%1, %2, %2, %2, 1, 1, 1, 1, 1, 1, %3, %3, %3, %3)")
                        .arg(sqlText(code), sqlText(wide(50)), sqlText(wide(20))));
    QJsonObject h = handOver(partyOf(era));
    QJsonObject list = h.value(u"一覧印刷データ").toObject();
    list.insert(u"集計区分", kind);
    h.insert(u"一覧印刷データ", list);
    h.insert(u"PrintPageNo", 0);
    h.insert(u"印刷明細行数", 4);
    QJsonObject fx{{"data", data}, {"work", workRows(4, partyOf(era))}, {"handover", h}, {"today", "2008-12-28"}};
    if (!code.isEmpty()) fx.insert(u"型番", code);
    return fx;
}

// Where a painted text leaves its field: empty when it stays inside. Every
// line stands on a baseline inside the field; only the descent of the last
// may reach below it, where figures have no ink.
QString overflow(const PageItem& it) {
    const PaintedText p = paintedText(it);
    if (p.text.isEmpty()) return QStringLiteral("no room for it");
    const QFontMetricsF fm(p.font);
    const QRectF need = fm.boundingRect(p.rect, p.flags, p.text);
    constexpr double Tolerance = 2;  // twips of measuring noise
    if (need.left() >= it.rect.left() - Tolerance && need.right() <= it.rect.right() + Tolerance &&
        need.top() >= it.rect.top() - Tolerance && need.bottom() - fm.descent() <= it.rect.bottom() + Tolerance)
        return {};
    return QStringLiteral("needs %1x%2 at %3 points, has %4x%5")
        .arg(need.width(), 0, 'f', 0)
        .arg(need.height(), 0, 'f', 0)
        .arg(p.font.pixelSize() / 20.0)
        .arg(it.rect.width())
        .arg(it.rect.height());
}

// Every layout in both date settings, run once for the tests below: the
// name of the run ("rpt納品書A401 西暦") and its sheets' pages.
struct LayoutRun {
    QString layout;
    QString run;
    QString party;  // the customers' and suppliers' name
    std::vector<std::vector<Page>> sheets;
};

const std::vector<LayoutRun>& allRuns() {
    static const std::vector<LayoutRun> runs = [] {
        std::vector<LayoutRun> r;
        QTemporaryDir dir;
        const std::pair<QString, QString> settings[] = {{u"西暦"_s, u"売上"_s}, {QString(), u"仕入"_s}};
        for (const QString& layout : LayoutNames()) {
            for (const auto& [era, kind] : settings) {
                const QString path = dir.filePath(layout + QStringLiteral(".json"));
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << path.toStdString();
                file.write(QJsonDocument(fixture(layout, era, kind)).toJson());
                file.close();
                QString out, err;
                QTextStream o(&out), e(&err);
                LayoutRun run{layout, layout + u' ' + (era.isEmpty() ? u"era"_s : era), partyOf(era), {}};
                const int code = RunReportHarness({layout, path}, o, e, &run.sheets);
                ResetSharedState();
                EXPECT_EQ(code, 0) << run.run.toStdString() << ": " << err.toStdString();
                r.push_back(std::move(run));
            }
        }
        return r;
    }();
    return runs;
}

// Calls f(run, page, item) for every text item that prints something.
template <class F> int forEachText(F f) {
    int texts = 0;
    for (const LayoutRun& run : allRuns())
        for (const auto& pages : run.sheets)
            for (const Page& page : pages)
                for (const PageItem& it : page.items) {
                    if (it.kind != PageItem::Kind::Text || it.text.isEmpty()) continue;
                    ++texts;
                    f(run, page, it);
                }
    return texts;
}

std::string where(const LayoutRun& run, const Page& page, const PageItem& it) {
    return (run.run + QStringLiteral(" page %1: ").arg(page.number) + it.control + QStringLiteral(" \"") +
            it.text.left(40) + u'"')
        .toStdString();
}

// --- clearance from the rules ---

constexpr double MinClearance = 0.5 * 1440 / 25.4;  // twips: half a millimetre
constexpr double InkTwipsPerPixel = 3;              // resolution of the ink measure (480 dpi)

// The box a text's ink covers as painted, in page twips; empty for a text
// without ink (blanks). Measured on the painted glyphs, since a line box
// holds leading and a descent that most glyphs leave empty.
QRectF inkBox(const PageItem& it) {
    const QRectF bounds = paintedBounds(it);
    if (bounds.isEmpty()) return {};
    const QRectF area = bounds.adjusted(-200, -200, 200, 200);
    QImage img(int(std::ceil(area.width() / InkTwipsPerPixel)), int(std::ceil(area.height() / InkTwipsPerPixel)),
               QImage::Format_Grayscale8);
    img.fill(255);
    {
        QPainter painter(&img);
        painter.scale(1 / InkTwipsPerPixel, 1 / InkTwipsPerPixel);
        painter.translate(-area.topLeft());
        Page one;
        PageItem black = it;
        black.color = 0;
        one.items.push_back(black);
        paintPage(painter, one);
    }
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            if (row[x] < 128) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {};
    return QRectF(area.left() + x0 * InkTwipsPerPixel, area.top() + y0 * InkTwipsPerPixel,
                  (x1 - x0 + 1) * InkTwipsPerPixel, (y1 - y0 + 1) * InkTwipsPerPixel);
}

// Distance from a point to a segment.
double distance(const QPointF& p, const QLineF& s) {
    const QPointF d = s.p2() - s.p1();
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = s.p1() + t * d - p;
    return std::sqrt(QPointF::dotProduct(q, q));
}

// Distance from a box to a segment: 0 when they meet.
double distance(const QRectF& r, const QLineF& s) {
    const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    if (r.contains(s.p1()) || r.contains(s.p2())) return 0;
    double best = std::min(distance(s.p1(), edges[0]), distance(s.p2(), edges[0]));
    for (const QLineF& e : edges) {
        if (e.intersects(s, nullptr) == QLineF::BoundedIntersection) return 0;
        best = std::min({best, distance(s.p1(), e), distance(s.p2(), e), distance(e.p1(), s)});
    }
    return best;
}

// The rules a page draws, each as a segment named by its control: a box
// gives its four edges.
std::vector<std::pair<QLineF, QString>> rulesOf(const Page& page) {
    std::vector<std::pair<QLineF, QString>> rules;
    for (const PageItem& it : page.items) {
        if (it.kind == PageItem::Kind::Line) rules.emplace_back(it.line, it.control);
        if (it.kind != PageItem::Kind::Rect) continue;
        const QRectF& r = it.rect;
        for (const QLineF& e : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())})
            rules.emplace_back(e, it.control);
    }
    return rules;
}

}  // namespace

TEST(WidestValues, EveryTextOfEveryLayoutStaysInsideItsField) {
    const int texts = forEachText([](const LayoutRun& run, const Page& page, const PageItem& it) {
        const QString why = overflow(it);
        EXPECT_TRUE(why.isEmpty()) << where(run, page, it) << " " << why.toStdString();
    });
    EXPECT_GT(texts, 0);
}

// The layouts that print a customer's or supplier's name: the slips on
// every stationery and on A4, the quotations, the invoices, the ledger
// sheets and the lists.
const char16_t* const PartyLayouts[] = {
    u"rpt売上伝票", u"rpt売上伝票明細", u"rptN420", u"rptN420明細", u"rptN430", u"rptN430明細", u"rptN440", u"rptN450",
    u"rptN450明細", u"rpt納品書A401", u"rpt仕入伝票A401", u"Rpt見積書A401", u"rpt見積書310", u"rpt請求明細610",
    u"rpt請求明細620", u"rptB630", u"rptB640", u"rptB640B", u"rptB640B明細", u"rptB650", u"rpt合計請求書B810",
    u"rpt請求書", u"rpt枠確認", u"rpt顧客LG910", u"rpt顧客LG920", u"rpt仕入元帳", u"rpt仕入元帳LG920", u"rpt売上一覧",
    u"rpt仕入一覧", u"rpt見積一覧", u"rpt入金一覧", u"rpt出金一覧", u"rpt顧客詳細",
};

// A customer's or supplier's name of 40 characters is printed whole wherever
// a layout shows it: no layout cuts it to a length of its own.
TEST(WidestValues, EveryLayoutPrintsAFortyCharacterNameWhole) {
    QStringList printing;
    forEachText([&](const LayoutRun& run, const Page& page, const PageItem& it) {
        if (run.party != PartyName || !it.text.contains(PartyName.left(8))) return;
        if (!printing.contains(run.layout)) printing << run.layout;
        EXPECT_TRUE(it.text.contains(PartyName)) << where(run, page, it) << " has "
                                                 << it.text.count(QChar(u'國')) + 4 << " of its 40 characters";
    });
    for (const char16_t* layout : PartyLayouts)
        EXPECT_TRUE(printing.contains(QString::fromUtf16(layout))) << QString::fromUtf16(layout).toStdString();
}

// Every text's ink, as painted, keeps half a millimetre from every line and
// box edge of its page (from the rule's line as it is placed), so that no
// rule strikes through a text or touches its figures.
TEST(WidestValues, EveryTextOfEveryLayoutKeepsClearOfTheRules) {
    const Page* ruled = nullptr;
    std::vector<std::pair<QLineF, QString>> rules;
    const int texts = forEachText([&](const LayoutRun& run, const Page& page, const PageItem& it) {
        if (ruled != &page) {
            ruled = &page;
            rules = rulesOf(page);
        }
        // The line box first: most texts stand far from every rule.
        const QRectF lineBox = paintedBounds(it);
        if (rules.empty() || lineBox.isEmpty()) return;
        std::optional<QRectF> ink;
        for (const auto& [rule, control] : rules) {
            if (distance(lineBox, rule) >= MinClearance) continue;
            if (!ink) ink = inkBox(it);
            if (ink->isEmpty()) return;
            const double d = distance(*ink, rule);
            EXPECT_GE(d, MinClearance - InkTwipsPerPixel)
                << where(run, page, it) << " ink " << ink->left() << "," << ink->top() << " " << ink->width() << "x"
                << ink->height() << " is " << d << " twips from " << control.toStdString();
        }
    });
    EXPECT_GT(texts, 0);
}

}  // namespace widest_values_test
