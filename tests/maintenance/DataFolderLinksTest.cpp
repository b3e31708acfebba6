// Every name the program writes in the data folder, planted beforehand as a
// symbolic link to a file outside the folder or as a dangling link, through
// every routine that writes it: the link is replaced, its target is never
// opened, nothing is made outside, and the routine still succeeds.
#include "MaintenanceFixture.h"

#include "app/base/Clock.h"
#include "app/base/Compaction.h"
#include "app/base/CompanySettings.h"
#include "app/maintenance/DataFiles.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuFileTabs.h"
#include "app/maintenance/Split.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TabStrip.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Fixture that drives every routine writing in the data folder, with a folder standing for the
// drive; panel collects the compaction panel's texts, and TearDown clears that hook and the test
// clock so neither outlives the test.
class DataFolderLinks : public MaintenanceFixture<Hosyu> {
public:  // to the table's routines
    void SetUp() override {
        MaintenanceFixture::SetUp();
        // Random content, about 1.6 MB once packed: two disks.
        DataEnv.DataDB.execute(u"create table 添付 (b blob)"_s);
        // 2 × 800000 random bytes hardly compress, so the archive passes the 1440000 bytes a disk
        // holds and the set needs vkt_d001 and vkt_d002.
        DataEnv.DataDB.execute(u"insert into 添付 select randomblob(800000) from (select 1 union all select 2)"_s);
        disk = folder.file(u"usb"_s);
        outside = folder.file(u"outside"_s);
        QDir().mkpath(disk);
        QDir().mkpath(outside);
        h = open();
        h->SSTab1->SetTab(HosyuTab::データコピー);
        h->tabデータコピー->cmbFDD->SetText(disk);
        SetCompactionPanelHook([this](const QString& text) { panel << text; });
    }
    void TearDown() override {
        SetCompactionPanelHook({});
        SetClockForTests(std::nullopt);
        MaintenanceFixture::TearDown();
    }
    QString file(const QString& name) const { return folder.file(name); }
    // Text of the last message box, or empty if none; clears the boxes so the next run starts
    // afresh.
    QString lastBox() {
        const auto shown = boxes.Shown();
        const QString text = shown.empty() ? QString() : shown.back().text;
        boxes.Clear();
        return text;
    }

    // What the outside folder holds: each file's name, permission bits and
    // content.
    std::string outsideFiles() const {
        // Hidden and system files count too, sorted by name; the first 40 bytes are enough to show
        // any write, mode change or new file outside.
        QStringList out;
        for (const QFileInfo& fi : QDir(outside).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            out << u"%1 %2 %3"_s.arg(fi.fileName()).arg(int(fi.permissions()), 0, 16).arg(QString::fromLatin1(FileBytes(fi.absoluteFilePath()).left(40)));
        return out.join(u'\n').toStdString();
    }

    QString disk, outside;
    QStringList panel;
    Hosyu* h = nullptr;
};

// A routine with the names it writes in the data folder; prepare creates what run needs before
// links are planted over those names.
struct Writer {
    const char* what;
    std::vector<QString> names;                      // written in the data folder
    std::function<void(DataFolderLinks&)> prepare;  // before the links are planted
    std::function<QString(DataFolderLinks&)> run;   // empty when it succeeded
};

TEST_F(DataFolderLinks, NoNameIsWrittenThroughALink) {
    // Success is recognised only by the box that ends a backup; any other last text becomes the
    // failure.
    const auto backUp = [](DataFolderLinks& t) {
        t.h->tabデータコピー->cmdFD書込->click();
        const QString last = t.lastBox();
        return last == u"保存が終了しました。"_s ? QString() : last;
    };
    const std::vector<Writer> writers = {
        {"the compactions of a start",
         {u"Vkt2DataBack.mdb"_s, u"Vkt2DataCompct.mdb"_s, u"Vkt2WorkCompct.mdb"_s},
         {},
         [](DataFolderLinks& t) {
             // A fixed clock, a monthly setting and no last compaction date make both compactions
             // due now.
             SetClockForTests(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
             自社情報Settings.最適化 = u"月１回"_s;
             DataEnv.WorkDB.execute(u"update 管理ワーク set 最適化日付 = null"_s);
             t.panel.clear();
             WorkFile最適化();
             DataFile最適化();
             // When a compaction ran its panel's last text must be empty; no text at all becomes a
             // failure string.
             return t.panel.isEmpty() ? u"no compaction"_s : t.panel.last();
         }},
        {"a data file read back from a file",
         {u"Vkt2Data.mdb.incoming"_s, u"Vkt2DataBack.mdb"_s},
         [](DataFolderLinks& t) { CopyDataFileTo(t.file(u"copy.mdb"_s)); },
         [](DataFolderLinks& t) { return ReplaceDataFile(t.file(u"copy.mdb"_s)); }},
        {"the backup to disks",
         {u"vkt2data.snapshot"_s, u"vkt2data.snapshot.part"_s, u"vkt2data.lzh"_s, u"vkt_d001"_s, u"vkt_d002"_s,
          u"vkt2ctl"_s},
         {},
         backUp},
        {"the restore from disks",
         {u"vkt2data.lzh"_s, u"vkt2data.extracted"_s, u"Vkt2Data.mdb.incoming"_s, u"Vkt2DataBack.mdb"_s},
         [backUp](DataFolderLinks& t) { ASSERT_EQ(backUp(t), QString()); },
         [](DataFolderLinks& t) {
             t.h->tabデータコピー->cmdFD読込->click();
             const QString last = t.lastBox();
             return last == u"読込が終了しました。"_s ? QString() : last;
         }},
        {"the split",
         {u"DevBackVkt2Data.mdb"_s, u"DevBackVkt2Data.mdb.part"_s, u"Vkt2DataBack.mdb"_s, u"Vkt2DataCompct.mdb"_s},
         {},
         [](DataFolderLinks& t) {
             const bool done = Exec分割実行(QDate(2024, 4, 1), 分割ファイルPath(u"old"_s), {});
             // The split file is removed so the next pass starts without it.
             QFile::remove(分割ファイルPath(u"old"_s));
             return done ? QString() : t.lastBox();
         }},
    };
    // Each routine runs twice: once over links to existing files outside, once over dangling
    // links.
    for (const Writer& w : writers)
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(w.what) + (dangling ? ", dangling links" : ", links to files outside"));
            if (w.prepare) w.prepare(*this);
            boxes.Clear();
            for (const QString& name : w.names) {
                const QString target = outside + u'/' + name;
                if (!dangling) {
                    QFile f(target);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write("not the program's: " + name.toLatin1());
                    f.close();
                    // Distinctive permissions, so a mode change made through a link shows in
                    // outsideFiles.
                    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
                }
                const QString at = folder.dataFolder() + name;
                // QFile::link does not overwrite, so any file of that name is removed first.
                QFile::remove(at);
                ASSERT_TRUE(QFile::link(target, at)) << name.toStdString();
            }
            const auto before = outsideFiles();
            EXPECT_EQ(w.run(*this).toStdString(), "");
            // Nothing outside was written, created, removed or given other permissions.
            EXPECT_EQ(outsideFiles(), before);
            // Removing the names and the outside files lets the next pass plant its links afresh.
            for (const QString& name : w.names) QFile::remove(folder.dataFolder() + name);
            for (const QString& name : QDir(outside).entryList(QDir::Files)) QFile::remove(outside + u'/' + name);
        }
}

}  // namespace
