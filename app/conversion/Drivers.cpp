#include "app/conversion/Drivers.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/conversion/Steps.h"
#include "platform/db/Assign.h"
#include "platform/db/Database.h"
#include "platform/jet/JetFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace conversion {

namespace {

// Steps of the company-settings and slip conversions are named here in their
// place; they run once they are among ConversionSteps().
std::vector<DriverDesc> buildDrivers() {
    return {
        {QStringLiteral("ZOH Pro"), QStringLiteral("ConvertZOH"), QStringLiteral("ZohData2K.mdb"), QString(),
         true, true, true, -1,
         {{10, "CnvZOHJisyaInfo"}, {30, "CnvZOHSyohin"}, {40, "CnvZOHCode"}, {50, "CnvZOHKokyaku"},
          {60, "CnvZOHUdenHeader"}, {70, "CnvZOHUden"}, {80, "CnvZOHMitumoriHeader"}, {90, "CnvZOHMitumori"}}},
        {QStringLiteral("ROV Pro"), QStringLiteral("ConvertROV"), QStringLiteral("RovData2K.mdb"), QString(),
         true, false, false, -1,
         {{10, "CnvROVJisyaInfo"}, {30, "CnvROVSyohin"}, {40, "CnvROVCode"}, {50, "CnvROVKokyaku"},
          {60, "CnvROVUdenHeader"}, {70, "CnvROVUden"}, {80, "CnvROVMitumoriHeader"}, {90, "CnvROVMitumori"},
          {-1, "CnvROVUJisseki"}}},
        {QStringLiteral("ROV2 Pro"), QStringLiteral("ConvertROV2Pro"), QStringLiteral("Rov2Data2K.mdb"),
         QStringLiteral("c:\\Program Files\\Rov2Pro\\data\\Rov2Data2K.mdb"), true, false, false, -1,
         {{10, "CnvROV2ProJisyaInfo"}, {30, "CnvROV2ProSyohin"}, {40, "CnvROV2ProCode"}, {50, "CnvROV2ProKokyaku"},
          {60, "CnvROV2ProUdenHeader"}, {70, "CnvROV2ProUden"}, {80, "CnvROV2ProMitumoriHeader"},
          {90, "CnvROV2ProMitumori"}, {-1, "CnvROV2ProUJisseki"}}},
        {QStringLiteral("WUX Pro"), QStringLiteral("ConvertWUX"), QStringLiteral("WuxData2K.mdb"), QString(),
         false, false, false, -1,
         {{10, "CnvWuxJisyaInfo"}, {20, "CnvWuxPrintInfo"}, {-1, "CnvWuxSyohin"}, {30, "CnvWuxCode"},
          {-1, "CnvWuxKokyaku"}, {40, "CnvWuxUdenHeader"}, {-1, "CnvWuxUden"}, {50, "CnvWuxSiiresaki"},
          {60, "CnvWuxSdenHeader"}, {-1, "CnvWuxSden"}, {70, "CnvWuxUJisseki"}, {80, "CnvWuxSJisseki"}}},
        {QStringLiteral("TIG Pro"), QStringLiteral("ConvertTIG"), QStringLiteral("TigData2K.mdb"), QString(),
         false, false, false, 80,
         {{10, "CnvTIGJisyaInfo"}, {30, "CnvROVCode"}, {40, "CnvTIGSiiresaki"}, {50, "CnvTIGSdenHeader"},
          {60, "CnvTIGSden"}}},
        {QStringLiteral("VKT Pro"), QStringLiteral("ConvertVKT"), QStringLiteral("VktData2K.mdb"), QString(),
         false, false, false, -1,
         {{10, "CnvVKtJisyaInfo"}, {20, "CnvVktSyohin"}, {-1, "CnvVktCode"}, {30, "CnvVktKokyaku"},
          {40, "CnvVktUdenHeader"}, {50, "CnvVktUden"}, {50, "CnvVktSiiresaki"}, {60, "CnvVktSdenHeader"},
          {70, "CnvVktSden"}, {80, "CnvVktUJisseki"}, {90, "CnvVktSJisseki"}}},
    };
}

void say(const QString& text) { ShowMsg(Msg::その他メッセージ, text); }

// The three slip kinds whose headers are keyed by 伝票番号: the name column
// that tells two slips of one number apart, the counter of the kind, and
// the word of the collision question.
struct SlipKind {
    const char16_t* table;
    const char16_t* name;
    const char16_t* counter;
    const char16_t* word;
};
constexpr SlipKind kSlipKinds[] = {
    {u"顧客元帳ヘッダ", u"名称", u"売上伝票番号MAX", u"売上"},
    {u"見積書ヘッダ", u"名称", u"見積書番号MAX", u"見積"},
    {u"仕入元帳ヘッダ", u"仕入先名", u"仕入伝票番号MAX", u"仕入"},
};

// Receipts and payments out carry this number; it is no slip's.
constexpr int kMovementNumber = 9999999;

const SlipKind* slipKindOf(const StepDesc& step) {
    if (step.keys != QStringList{QStringLiteral("伝票番号")}) return nullptr;
    for (const SlipKind& k : kSlipKinds)
        if (step.targetTable == QString::fromUtf16(k.table)) return &k;
    return nullptr;
}

// The header steps the driver runs, in its order.
std::vector<std::pair<const StepDesc*, const SlipKind*>> headerSteps(const DriverDesc& driver) {
    std::vector<std::pair<const StepDesc*, const SlipKind*>> out;
    for (const DriverStep& ds : driver.steps)
        if (const StepDesc* step = FindStep(QString::fromLatin1(ds.step)))
            if (const SlipKind* k = slipKindOf(*step)) out.emplace_back(step, k);
    return out;
}

QString nameKey(const Value& v) { return v.isNull() ? QStringLiteral("\x01null") : v.toString().toCaseFolded(); }
QString dateKey(const Value& v) {
    if (v.isNull()) return QStringLiteral("\x01null");
    const Date d = v.toDate();
    return d.isValid() ? d.toStorage() : v.toString();
}

// The source headers whose number the data file holds for another name or
// another date: the count per kind and the numbers, in the driver's order.
// One pass over each header table of the data file.
struct Collisions {
    std::vector<int> perKind = std::vector<int>(std::size(kSlipKinds), 0);
    QStringList numbers;
};
Collisions FindCollisions(const DriverDesc& driver, const SrcDB& src, const Database& data) {
    Collisions out;
    for (const auto& [step, kind] : headerSteps(driver)) {
        const QString table = QString::fromUtf16(kind->table), name = QString::fromUtf16(kind->name);
        ColumnInfo numberColumn, dateColumn;
        for (const ColumnInfo& c : data.columns(table)) {
            if (c.name == QStringLiteral("伝票番号")) numberColumn = c;
            if (c.name == QStringLiteral("日付")) dateColumn = c;
        }
        QHash<qint64, std::pair<QString, QString>> stored;   // number -> (name, date) of its first row
        for (Cursor c = data.openCursor(QStringLiteral("SELECT 伝票番号, %1, 日付 FROM %2 WHERE 伝票番号 IS NOT NULL "
                                                       "ORDER BY rowid").arg(quoteIdent(name), quoteIdent(table)));
             !c.eof(); c.moveNext()) {
            const qint64 n = c.value(0).toInt();
            if (!stored.contains(n)) stored.insert(n, {nameKey(c.value(1)), dateKey(c.value(2))});
        }
        // The source's headers of one number are one slip (they end in one
        // row; WUX keeps a slip's payment as a second header of its number):
        // the stored header is that slip's when it agrees with any of them.
        QList<qint64> order;
        QHash<qint64, bool> agrees;   // number held by the data file -> some source header agrees
        for (const SrcRow& row : src.rows(step->sourceTable, step->order)) {
            const Assignment a = AssignChecked(numberColumn, row.value(QStringLiteral("伝票番号")));
            if (!a.accepted() || a.value->isNull()) continue;
            const qint64 n = a.value->toInt();
            const auto hit = stored.constFind(n);
            if (hit == stored.constEnd()) continue;
            if (!agrees.contains(n)) order << n;
            const Value date =
                AssignChecked(dateColumn, row.value(QStringLiteral("日付"))).value.value_or(row.value(QStringLiteral("日付")));
            agrees[n] = agrees.value(n) || (hit->first == nameKey(row.value(name)) && hit->second == dateKey(date));
        }
        for (const qint64 n : order) {
            if (agrees.value(n)) continue;
            ++out.perKind[size_t(kind - kSlipKinds)];
            out.numbers << QString::number(n);
        }
    }
    return out;
}

// Each counter of a slip kind the run converted is raised to the highest
// slip number of its header table when lower, so that converted numbers are
// never handed out again.
void RaiseCounters(const DriverDesc& driver, const Database& data) {
    for (const auto& [step, kind] : headerSteps(driver)) {
        const QString highest = QStringLiteral("(SELECT max(伝票番号) FROM %1 WHERE 伝票番号 < %2)")
                                    .arg(quoteIdent(QString::fromUtf16(kind->table))).arg(kMovementNumber);
        const QString counter = quoteIdent(QString::fromUtf16(kind->counter));
        data.execute(QStringLiteral("UPDATE 自社情報 SET %1 = %2 WHERE rowid = (SELECT min(rowid) FROM 自社情報) "
                                    "AND %2 IS NOT NULL AND (%1 IS NULL OR %1 < %2)").arg(counter, highest));
    }
}

}  // namespace

const std::vector<DriverDesc>& Drivers() {
    static const std::vector<DriverDesc> drivers = buildDrivers();
    return drivers;
}

const DriverDesc* FindDriver(const QString& entry) {
    for (const DriverDesc& d : Drivers())
        if (d.entry == entry) return &d;
    return nullptr;
}

std::unique_ptr<SrcDB> OpenSrcDB(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw JetError(QStringLiteral("ファイルを読めません"));
    const QByteArray head = f.read(16);
    f.close();
    if (head == QByteArray("SQLite format 3\0", 16)) return std::make_unique<SqliteSrcDB>(path);
    return std::make_unique<JetSrcDB>(path);
}

QStringList MissingSourceParts(const DriverDesc& driver, const SrcDB& src) {
    QStringList missing;
    auto need = [&](const QString& table, const QStringList& columns) {
        if (!src.hasTable(table)) {
            if (!missing.contains(table)) missing << table;
            return;
        }
        for (const QString& c : columns) {
            const QString name = table + u'.' + c;
            if (!src.hasColumn(table, c) && !missing.contains(name)) missing << name;
        }
    };
    for (const DriverStep& ds : driver.steps) {
        const StepDesc* step = FindStep(QString::fromLatin1(ds.step));
        if (!step) continue;
        need(step->sourceTable, step->order + step->required);
        for (const auto& [table, columns] : step->alsoReads) need(table, columns);
    }
    return missing;
}

DriverResult RunDriver(const DriverDesc& driver, const QString& path, Workspace& ws, const Database& data,
                       const DriverUi& ui) {
    DriverResult result;
    if (path.isEmpty()) {
        say(QStringLiteral("インポートデータを指定してください。"));
        return result;
    }
    if (!QFileInfo(path).isFile()) {
        say(QStringLiteral("指定された場所にデータはありません。"));
        return result;
    }
    auto bar = [&](int v) { if (ui.setBar) ui.setBar(v); };
    auto show = [&](bool on) { if (ui.showBar) ui.showBar(on); };

    std::unique_ptr<SrcDB> src;
    auto open = [&]() -> bool {
        try {
            src = OpenSrcDB(path);
            src->tables();
            return true;
        } catch (const JetError& e) {
            show(false);
            say(path + QStringLiteral(" を開けません。（") + e.reason() + QStringLiteral("）"));
        } catch (const DbError& e) {
            show(false);
            say(path + QStringLiteral(" を開けません。（") + e.reason() + QStringLiteral("）"));
        }
        return false;
    };
    if (driver.opensFirst) {
        if (!open()) return result;
        show(true);
        bar(10);
    } else {
        show(true);
        bar(10);
        if (!open()) return result;
    }

    // From here a failure of either file ends the run with nothing written:
    // the data file's is told as the conversion not done, naming the file; a
    // source found damaged half way is told as a source that cannot be read.
    StepCallbacks cb{ui.label};
    bool settingsWritten = false;
    const auto savedCompany = 自社情報Settings;
    const auto savedPaper = 用紙Settings;
    auto restoreSettings = [&] {
        自社情報Settings = savedCompany;
        用紙Settings = savedPaper;
    };
    try {
        const QStringList missing = MissingSourceParts(driver, *src);
        if (!missing.isEmpty()) {
            show(false);
            say(QStringLiteral("指定されたデータは %1 のデータではありません。").arg(driver.entry) + QStringLiteral("\n") +
                missing.join(QStringLiteral("、")));
            return result;
        }
        // Slips of the source whose numbers the data file holds for other
        // slips would be mixed with them: the user decides.
        const Collisions clash = FindCollisions(driver, *src, data);
        if (!clash.numbers.isEmpty()) {
            const QString text = QStringLiteral("同じ伝票番号の別の伝票（売上 %1 件、見積 %2 件、仕入 %3 件：%4）")
                                     .arg(clash.perKind[0]).arg(clash.perKind[1]).arg(clash.perKind[2])
                                     .arg(clash.numbers.mid(0, 5).join(QStringLiteral("、")));
            if (!ShowMsg(Msg::その他上書き, text)) {
                show(false);
                return result;
            }
        }
        Transaction t(ws);
        for (const DriverStep& ds : driver.steps) {
            if (ds.progress >= 0) bar(ds.progress);
            if (const StepDesc* step = FindStep(QString::fromLatin1(ds.step))) {
                result.counts.push_back(RunStep(*step, *src, data, cb));
                if (step->settingsRow && step->targetTable == QStringLiteral("自社情報") &&
                    result.counts.back().added + result.counts.back().overwritten > 0)
                    settingsWritten = true;
            }
        }
        RaiseCounters(driver, data);
        if (driver.beforeClose >= 0) bar(driver.beforeClose);
        // The settings in use become the converted ones, read inside the
        // transaction: a row that cannot be read back fails the run like any
        // other failure of the data file, and a failure up to the commit puts
        // back the old settings.
        if (settingsWritten) {
            Load自社情報(OnUnreadable::Raise);
            Read用紙設定(OnUnreadable::Raise);
        }
        t.commit();
    } catch (const DbError& e) {
        restoreSettings();
        show(false);
        ReportDbFailure(e, QStringLiteral("コンバート"));
        result.counts.clear();
        return result;
    } catch (const JetError& e) {
        restoreSettings();
        show(false);
        say(path + QStringLiteral(" を開けません。（") + e.reason() + QStringLiteral("）"));
        result.counts.clear();
        return result;
    }
    src.reset();
    if (driver.hundredFirst) { bar(100); show(false); }
    else { show(false); bar(100); }
    say(QStringLiteral("コンバートが終了しました"));
    const QStringList lines = SummaryLines(result.counts);
    if (!lines.isEmpty())
        ShowMsg(Msg::その他注意, QStringLiteral("変換できなかったデータがあります。\n") + lines.join(u'\n'));
    result.ran = true;
    return result;
}

}  // namespace conversion
