#include "app/conversion/Drivers.h"

#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/conversion/Steps.h"
#include "platform/db/Database.h"
#include "platform/jet/JetFile.h"

#include <QFile>
#include <QFileInfo>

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
    try {
        const QStringList missing = MissingSourceParts(driver, *src);
        if (!missing.isEmpty()) {
            show(false);
            say(QStringLiteral("指定されたデータは %1 のデータではありません。").arg(driver.entry) + QStringLiteral("\n") +
                missing.join(QStringLiteral("、")));
            return result;
        }
        Transaction t(ws);
        for (const DriverStep& ds : driver.steps) {
            if (ds.progress >= 0) bar(ds.progress);
            if (const StepDesc* step = FindStep(QString::fromLatin1(ds.step)))
                result.counts.push_back(RunStep(*step, *src, data, cb));
        }
        if (driver.beforeClose >= 0) bar(driver.beforeClose);
        t.commit();
    } catch (const DbError& e) {
        show(false);
        ReportDbFailure(e, QStringLiteral("コンバート"));
        result.counts.clear();
        return result;
    } catch (const JetError& e) {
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
