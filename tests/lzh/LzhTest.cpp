// LHA archives: our writer checked by lhasa (list, test, extract, byte for
// byte) and by our reader; our reader on archives made by other LHA tools,
// at header levels 0 to 2 and every method it reads; broken and hostile
// archives refused without writing outside the target.
#include "platform/lzh/Lzh.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString fixture(const QString& name) { return QStringLiteral(VKT_FIXTURES_DIR) + u"/lzh/"_s + name; }

// lhasa's `lha` run in `dir`; its output, or a failure naming its exit code.
QString lha(const QString& dir, const QStringList& args, int* code) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(u"lha"_s, args);
    if (!p.waitForFinished(120000)) {
        *code = -1;
        return {};
    }
    *code = p.exitCode();
    return QString::fromLocal8Bit(p.readAll());
}

TEST(LzhRead, EveryMethodAndHeaderLevelOfOtherTools) {
    QTemporaryDir dir;
    for (const char* name : {"explzh723_h0_lh5.lzh", "explzh723_h1_lh5.lzh", "explzh723_h2_lh5.lzh", "explzh723_h0_lh6.lzh",
                             "explzh723_h2_lh6.lzh", "explzh723_h0_lh7.lzh", "explzh723_h2_lh7.lzh"}) {
        SCOPED_TRACE(name);
        const QString out = dir.filePath(u"gpl-2"_s);
        QFile::remove(out);
        ASSERT_EQ(ExtractLzh(fixture(QString::fromUtf8(name)), u"GPL-2"_s, out), QString());
        const QByteArray data = FileBytes(out);
        EXPECT_EQ(data.size(), 18092);
        EXPECT_EQ(LzhCrc16(data.constData(), data.size()), 0xa33a);
    }
    // Stored: a gzip file that unpacks to the same text.
    const QString gz = dir.filePath(u"gpl-2.gz"_s);
    ASSERT_EQ(ExtractLzh(fixture(u"explzh723_h0_lh0.lzh"_s), u"gpl-2.gz"_s, gz), QString());
    EXPECT_EQ(FileBytes(gz).size(), 6829);
    QProcess gunzip;
    gunzip.start(u"gzip"_s, {u"-dc"_s, gz});
    ASSERT_TRUE(gunzip.waitForFinished(30000));
    EXPECT_EQ(gunzip.readAllStandardOutput(), FileBytes(dir.filePath(u"gpl-2"_s)));

    // Folders are listed, never extracted; a member is found by its name alone.
    for (const char* name : {"explzh723_h1_subdir.lzh", "explzh723_h2_subdir.lzh"}) {
        QString why;
        const std::vector<LzhEntry> entries = ListLzh(fixture(QString::fromUtf8(name)), &why);
        EXPECT_EQ(why, QString());
        ASSERT_EQ(entries.size(), 3u) << name;
        EXPECT_TRUE(entries[0].directory());
        EXPECT_TRUE(entries[2].folder.startsWith(u"subdir/subdir2"_s)) << entries[2].folder.toStdString();
        const QString out = dir.filePath(u"hello.txt"_s);
        QFile::remove(out);
        ASSERT_EQ(ExtractLzh(fixture(QString::fromUtf8(name)), u"hello.txt"_s, out), QString());
        EXPECT_EQ(FileBytes(out), "hello world\n");
        EXPECT_FALSE(ExtractLzh(fixture(QString::fromUtf8(name)), u"subdir"_s, dir.filePath(u"d"_s)).isEmpty());
    }
}

TEST(LzhRead, BrokenAndHostileArchivesWriteNothingAstray) {
    QTemporaryDir dir;
    const QString target = dir.filePath(u"out/member"_s);
    QDir().mkpath(dir.filePath(u"out"_s));
    EXPECT_FALSE(ExtractLzh(fixture(u"regression_truncated.lzh"_s), u"gpl-2"_s, target).isEmpty());
    EXPECT_FALSE(QFile::exists(target));

    // Paths with ".." or from the root: the member goes where the caller says.
    for (const auto& [archive, member] : {std::pair{"regression_dotdot.lzh", "evil2.txt"}, {"regression_abspath.lzh", "absolute_path.txt"}}) {
        QFile::remove(target);
        ASSERT_EQ(ExtractLzh(fixture(QString::fromUtf8(archive)), QString::fromUtf8(member), target), QString()) << archive;
        EXPECT_TRUE(QFile::exists(target));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList(u"out"_s));
        EXPECT_EQ(QDir(dir.filePath(u"out"_s)).entryList(QDir::Files), QStringList(u"member"_s));
    }

    // A flipped byte of the packed data, a cut in the middle, a stranger.
    const QByteArray good = FileBytes(fixture(u"explzh723_h2_lh5.lzh"_s));
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    WriteFileBytes(dir.filePath(u"flipped.lzh"_s), flipped);
    WriteFileBytes(dir.filePath(u"cut.lzh"_s), good.left(good.size() / 2));
    WriteFileBytes(dir.filePath(u"text.lzh"_s), QByteArray("not an archive at all, just some text\n").repeated(3));
    WriteFileBytes(dir.filePath(u"before.txt"_s), "before");
    for (const char* name : {"flipped.lzh", "cut.lzh", "text.lzh"}) {
        EXPECT_FALSE(ExtractLzh(dir.filePath(QString::fromUtf8(name)), u"gpl-2"_s, dir.filePath(u"before.txt"_s)).isEmpty()) << name;
        EXPECT_EQ(FileBytes(dir.filePath(u"before.txt"_s)), "before");
    }
}

// The reader checks both CRCs itself: a member whose size is right but whose
// bytes are not, and a level-2 header changed without its own CRC.
TEST(LzhRead, EachCrcIsCheckedOnItsOwn) {
    QTemporaryDir dir;
    WriteFileBytes(dir.filePath(u"before"_s), "before");
    const auto refused = [&](const QByteArray& archive, const QString& member) {
        WriteFileBytes(dir.filePath(u"bad.lzh"_s), archive);
        const QString why = ExtractLzh(dir.filePath(u"bad.lzh"_s), member, dir.filePath(u"before"_s));
        EXPECT_EQ(FileBytes(dir.filePath(u"before"_s)), "before");
        return why;
    };

    // Stored (-lh0-): one flipped byte keeps the size and breaks the data CRC.
    QByteArray stored = FileBytes(fixture(u"explzh723_h0_lh0.lzh"_s));
    QString why;
    const std::vector<LzhEntry> entries = ListLzh(fixture(u"explzh723_h0_lh0.lzh"_s), &why);
    ASSERT_EQ(entries.size(), 1u);
    const qint64 at = entries[0].dataOffset + entries[0].packedSize / 2;
    stored[at] = char(stored[at] ^ 0x01);
    EXPECT_EQ(refused(stored, u"gpl-2.gz"_s), u"書庫の「gpl-2.gz」の CRC が合いません"_s);

    // Level 2: the member's data CRC (bytes 21-22) rewritten, the header's CRC not.
    QByteArray level2 = FileBytes(fixture(u"explzh723_h2_lh5.lzh"_s));
    ASSERT_EQ(quint8(level2[20]), 2);
    level2[21] = char(level2[21] ^ 0x10);
    WriteFileBytes(dir.filePath(u"header.lzh"_s), level2);
    EXPECT_TRUE(ListLzh(dir.filePath(u"header.lzh"_s), &why).empty());
    EXPECT_EQ(why, u"書庫のヘッダが壊れています"_s);
    EXPECT_EQ(refused(level2, u"GPL-2"_s), u"書庫のヘッダが壊れています"_s);
}

// Random and compressible contents around the size of a floppy disk.
QByteArray content(qint64 size, bool random) {
    QByteArray out;
    out.reserve(size);
    QRandomGenerator gen(size);
    const char* words[] = {"得意先 ", "売上 ", "12,345 ", "\r\n", "alpha ", "\x00\x01\x02"};
    while (out.size() < size) {
        if (random) {
            const quint32 r = gen.generate();
            out.append(reinterpret_cast<const char*>(&r), 4);
        } else {
            out.append(words[gen.bounded(6)]);
        }
    }
    out.truncate(size);
    return out;
}

TEST(LzhWrite, LhasaListsTestsAndExtractsOurArchivesByteForByte) {
    QTemporaryDir dir;
    int code = 0;
    struct Case {
        qint64 size;
        bool random;
        const char* method;
    } cases[] = {{0, true, "-lh0-"},         {1, true, "-lh0-"},         {1439999, false, "-lh5-"},
                 {1440000, true, "-lh0-"},   {1440001, false, "-lh5-"},  {3000000, false, "-lh5-"},
                 {3000000, true, "-lh0-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        SCOPED_TRACE(c.random);
        const QByteArray data = content(c.size, c.random);
        const QString source = dir.filePath(u"source"_s), archive = dir.filePath(u"vkt2data.lzh"_s);
        WriteFileBytes(source, data);
        QFile::remove(archive);
        std::vector<int> heard;
        ASSERT_EQ(WriteLzh(archive, u"vkt2data.mdb"_s, source, [&heard](int p) { heard.push_back(p); }), QString());
        EXPECT_EQ(heard.back(), 100);
        QString why;
        const std::vector<LzhEntry> entries = ListLzh(archive, &why);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].method, QString::fromUtf8(c.method));
        EXPECT_EQ(entries[0].level, 2);
        EXPECT_EQ(entries[0].originalSize, c.size);

        EXPECT_TRUE(lha(dir.path(), {u"l"_s, archive}, &code).contains(u"vkt2data.mdb"_s));
        EXPECT_EQ(code, 0);
        const QString tested = lha(dir.path(), {u"t"_s, archive}, &code);
        EXPECT_EQ(code, 0) << tested.toStdString();
        EXPECT_FALSE(tested.contains(u"error"_s, Qt::CaseInsensitive)) << tested.toStdString();
        const QString into = dir.filePath(u"x"_s);
        QDir(into).removeRecursively();
        QDir().mkpath(into);
        lha(into, {u"xq"_s, archive}, &code);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(FileBytes(into + u"/vkt2data.mdb"_s) == data);
        const QString ours = dir.filePath(u"ours"_s);
        QFile::remove(ours);
        ASSERT_EQ(ExtractLzh(archive, u"VKT2DATA.MDB"_s, ours), QString());
        EXPECT_TRUE(FileBytes(ours) == data);
    }
    const QString report = LzhReport(ListLzh(dir.filePath(u"vkt2data.lzh"_s), nullptr).at(0));
    EXPECT_TRUE(report.startsWith(u"vkt2data.mdb  3000000 → "_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"-lh0-"_s));
}

TEST(LzhWrite, AFailedWriteLeavesNoArchive) {
    QTemporaryDir dir;
    WriteFileBytes(dir.filePath(u"source"_s), "some data");
    EXPECT_FALSE(WriteLzh(dir.filePath(u"no/such/folder/a.lzh"_s), u"a"_s, dir.filePath(u"source"_s)).isEmpty());
    EXPECT_FALSE(WriteLzh(dir.filePath(u"a.lzh"_s), u"a"_s, dir.filePath(u"missing"_s)).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"a.lzh"_s)));
}

}  // namespace
