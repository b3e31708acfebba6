#include "app/reports/ReportFrame.h"

#include "app/printing/TextFitting.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "platform/text/Format.h"

#include <QFileInfo>

using namespace report;

void InstallReportServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    setDatabaseResolver([](const QString& path) -> Database {
        // The program's own work file is already open on the shared
        // connection; fetched at the moment of use, never cached.
        if (!path.isEmpty() && !DataEnv.WorkFilePath.isEmpty() &&
            QFileInfo(path).absoluteFilePath() == QFileInfo(DataEnv.WorkFilePath).absoluteFilePath())
            return DataEnv.WorkDB;
        return Database();
    });
    setOutputFormatter([](const Value& v, const QString& pattern) { return Format(v, pattern); });
}

LayoutBase::LayoutBase() {
    InstallReportServices();
    data.databaseName = DataEnv.WorkFilePath;
}

namespace {

bool reportFailure(const Report& layout) {
    ShowMsg(Msg::その他注意, QStringLiteral("帳票を作成できませんでした。\r\n%1").arg(layout.lastError()));
    return false;
}

bool printAndReport(Report& layout) {
    if (layout.PrintReport(true)) return true;
    switch (layout.lastPrintResult()) {
    case PrintResult::Cancelled: return false;
    case PrintResult::NoPrinter:
        ShowMsg(Msg::その他注意, QStringLiteral("プリンタがありません。プリンタを設定してください。"));
        return false;
    case PrintResult::Failed:
        if (layout.pages().empty() && !layout.lastError().isEmpty()) return reportFailure(layout);
        ShowMsg(Msg::その他注意, QStringLiteral("印刷できませんでした。\r\n%1").arg(layout.lastError()));
        return false;
    case PrintResult::Printed: break;
    }
    return true;
}

}  // namespace

bool RunLayout(Report& layout, bool preview) {
    if (!layout.Restart()) return reportFailure(layout);
    if (preview) {
        layout.Show();
        return true;
    }
    return printAndReport(layout);
}

bool PrintLayoutOnly(Report& layout) { return printAndReport(layout); }

QString HeaderDatePattern() {
    const QString 年号 = 自社情報Settings.年号;
    return 年号.isEmpty() || 年号 == u"西暦" ? QStringLiteral("yyyy/mm/dd") : QStringLiteral("gee/mm/dd");
}

QString PrintDateText(const QDate& today) { return Format(Value(today), HeaderDatePattern()); }

QString PeriodText(const QString& date) {
    if (date.isEmpty()) return {};
    const Date d = Date::parse(date);
    return d.isValid() ? Format(Value(d), HeaderDatePattern()) : date;
}

QString RowDateText(const QString& date, bool receiptList) {
    if (date.isEmpty()) return {};
    const Date d = Date::parse(date);
    if (!d.isValid()) return date;
    const QString pattern = 自社情報Settings.年号 == u"和暦"
                                ? (receiptList ? QStringLiteral("ee/mm/dd") : QStringLiteral("gee/mm/dd"))
                                : QStringLiteral("yy/mm/dd");
    return Format(Value(d), pattern);
}

namespace {
// The settings screen stores a full-width plus, data from earlier products an ASCII one.
bool isBoth(const QString& s) { return s == u"数量＋単価" || s == u"数量+単価"; }
}  // namespace

bool Is数量小数(const QString& setting) { return setting == u"数量" || isBoth(setting); }
bool Is単価小数(const QString& setting) { return setting == u"単価" || isBoth(setting); }

QString DecimalFormat(bool withDecimals, bool blankZero) {
    if (withDecimals) return QStringLiteral("#,##0.00");
    return blankZero ? QStringLiteral("#,###") : QStringLiteral("#,##0");
}

QString BlankZero(const QString& text) {
    return text == u"0" || text == u"0.00" ? QString() : text;
}

QString MarkText(bool value, const QString& falseMark) { return value ? QStringLiteral("○") : falseMark; }

QString MoneyText(const QString& formatted) { return u'\\' + formatted; }

void AddPageNumber(Section& section, double left, double top, double fontSize) {
    Label* page = section.addLabel(QStringLiteral("lblPage"), left, top, 600, 300, QStringLiteral("Page"));
    Field* number = section.addField(QStringLiteral("txtPageNo"), left + 600, top, 500, 300);
    number->summary = Summary::PageNumber;
    number->align = HAlign::Right;
    Label* slash = section.addLabel(QStringLiteral("lblSlash"), left + 1150, top, 200, 300, QStringLiteral("/"));
    slash->align = HAlign::Center;
    Field* count = section.addField(QStringLiteral("txtPageCount"), left + 1400, top, 500, 300);
    count->summary = Summary::PageCount;
    for (TextControl* c : std::initializer_list<TextControl*>{page, number, slash, count}) c->font.setSize(fontSize);
}

int FitFontSize(const QString& text, double widthMm, int mode) {
    印字サイズWork.FitText = text;
    印字サイズWork.FitWidth = widthMm;
    印字サイズWork.FitFlag = mode;
    Calc印字サイズ();
    return 印字サイズWork.FitFontSize;
}
