// How a failed read or write is told: which file, what went wrong in
// Japanese, SQLite's reason on its own line, never the statement; and the
// live file untouched by a write that failed.
#include "ShellTestSupport.h"

#include "app/base/DbFailure.h"

#include <QDir>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class DbFailure : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startAndClose();
    }
    // Runs a write of about `bytes` bytes to the data file in one transaction,
    // as a save does; returns the failure.
    std::optional<DbError> save(int bytes = 16) {
        try {
            Transaction tx(DataEnv.Ws);
            DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set 自社名 = ?"), {QString(bytes, u'x')});
            DataEnv.DataDB.execute(QStringLiteral("insert into コードマスタ (sname) values (?)"), {QString(bytes, u'y')});
            tx.commit();
        } catch (const DbError& e) {
            return e;
        }
        return std::nullopt;
    }
    QString nativeData() const { return QDir::toNativeSeparators(dataFile()); }
};

// The report names what was being done and the file, in Japanese; SQLite's
// reason follows on a line of its own; the statement never shows.
TEST_F(DbFailure, ReadOnlyFileIsNamedWithTheReason) {
    ASSERT_TRUE(start().isEmpty());
    const QByteArray before = bytesOf(dataFile());
    DataEnv.Ws.open(dataFile(), workFile(), /*readOnly=*/true);
    DataEnv.DataDB = DataEnv.Ws.data();
    DataEnv.WorkDB = DataEnv.Ws.work();
    const auto e = save();
    ASSERT_TRUE(e);
    ReportDbFailure(*e, QStringLiteral("自社情報の登録"));
    ASSERT_EQ(boxes.Shown().size(), 1);
    const QStringList lines = boxes.Shown()[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << boxes.Shown()[0].text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("自社情報の登録ができませんでした。"));
    EXPECT_EQ(lines[1], QStringLiteral("データファイル「%1」に書き込めません（読み取り専用です）。").arg(nativeData()));
    EXPECT_EQ(lines[2], QStringLiteral("詳細: attempt to write a readonly database"));
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("自社情報の登録"));
    EXPECT_EQ(boxes.Shown()[0].icon, MessageBox::Icon::Exclamation);
    EXPECT_EQ(bytesOf(dataFile()), before);
}

// Another program holding a write transaction on the file, and a file that
// may grow no further (a full disk): reported by name and reason, the live
// file byte for byte as it was.
TEST_F(DbFailure, BusyAndFullFilesLeaveTheLiveFileAsItWas) {
    ASSERT_TRUE(start().isEmpty());
    const QByteArray before = bytesOf(dataFile());
    {
        Workspace other;
        ASSERT_TRUE(other.open(dataFile(), QString()).ok() || other.data().isOpen());
        other.data().execute(QStringLiteral("begin immediate"));
        const auto e = save();
        ASSERT_TRUE(e);
        const QString text = DbFailureText(*e, QStringLiteral("設定の登録"));
        EXPECT_TRUE(text.contains(QStringLiteral("データファイル「%1」は他で使用中のため書き込めません").arg(nativeData())))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("詳細: database is locked"))) << text.toStdString();
        other.data().execute(QStringLiteral("rollback"));
    }
    EXPECT_EQ(bytesOf(dataFile()), before);

    // A file size limit makes every write past it fail as on a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = rlim_t(before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto e = save(1 << 20);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_TRUE(e);
    const QString text = DbFailureText(*e, QStringLiteral("設定の登録"));
    EXPECT_TRUE(text.contains(QStringLiteral("データファイル「%1」").arg(nativeData()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("」に書き込めません（ディスクの空きが足りないか"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n詳細: "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("update"), Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains(QStringLiteral("insert"), Qt::CaseInsensitive));
    // The next use sees the file as it was.
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from コードマスタ where sname like 'yyy%'")).toInt(), 0);
    CloseDatabases();
    EXPECT_EQ(bytesOf(dataFile()), before);
}

// A data file in a folder the program may not write to: the journal cannot
// be made beside it. (The superuser writes anywhere: nothing to show then.)
TEST_F(DbFailure, ReadOnlyFolderIsNamed) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    ASSERT_TRUE(start().isEmpty());
    const QByteArray before = bytesOf(dataFile());
    QFile::setPermissions(folder.dataFolder(), QFile::ReadOwner | QFile::ExeOwner);
    const auto e = save();
    QFile::setPermissions(folder.dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(e);
    EXPECT_TRUE(DbFailureText(*e, QStringLiteral("設定の登録"))
                    .contains(QStringLiteral("データファイル「%1」に書き込めません（").arg(nativeData())));
    CloseDatabases();
    EXPECT_EQ(bytesOf(dataFile()), before);
}

// A file that could not be opened, a statement the file cannot serve, and a
// failure of the program's own rules: each in a sentence of its own.
TEST_F(DbFailure, OtherFailuresInASentence) {
    const QString missing = folder.file(QStringLiteral("無い フォルダ/Vkt2Data.mdb"));
    DataEnv.DataFilePath = QDir::toNativeSeparators(missing);
    OpenDatabases(missing, workFile());
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString expected;
    } const cases[] = {
        {"file not open", [] { DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報")); },
         QStringLiteral("自社情報の読み込みができませんでした。\nデータファイル「%1」が開かれていません（ファイルが見つかりません）。")
             .arg(QDir::toNativeSeparators(missing))},
        {"no such table", [] { DataEnv.WorkDB.openRecordset(QStringLiteral("select * from 無いテーブル")); },
         QStringLiteral("自社情報の読み込みができませんでした。\n作業ファイル「%1」を処理できません。\n詳細: no such table: 無いテーブル")
             .arg(QDir::toNativeSeparators(workFile()))},
        {"own rule", [] { throw DbError(QStringLiteral("番号は保存されている番号より小さくできません")); },
         QStringLiteral("自社情報の読み込みができませんでした。\n番号は保存されている番号より小さくできません")},
    };
    DataEnv.WorkFilePath = QDir::toNativeSeparators(workFile());
    for (const Case& c : cases) {
        try {
            c.fail();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const DbError& e) {
            EXPECT_EQ(DbFailureText(e, QStringLiteral("自社情報の読み込み")), c.expected) << c.what;
        }
    }
}

// While a screen opens, the failures on a file that is not open are kept and
// told in one message: what cannot be done there, why, and what the opening
// could not do. Any other failure is told at once; a single kept one that
// says what can still be done is told as it stands.
TEST_F(DbFailure, FailuresOnAFileNotOpenAreToldOnceAfterTheOpening) {
    const QString missing = folder.file(QStringLiteral("無い フォルダ/Vkt2Data.mdb"));
    DataEnv.DataFilePath = QDir::toNativeSeparators(missing);
    OpenDatabases(missing, workFile());
    const auto fail = [](const QString& what, const Database& db) {
        try {
            db.scalar(QStringLiteral("select count(*) from 無いテーブル"));
        } catch (const DbError& e) {
            ReportDbFailure(e, what);
        }
    };
    {
        NotOpenFailures kept;
        fail(QStringLiteral("明細の読み込み"), DataEnv.DataDB);
        fail(QStringLiteral("番号の読み込み"), DataEnv.WorkDB);  // open: told at once
        fail(QStringLiteral("明細のクリア"), DataEnv.DataDB);
        fail(QStringLiteral("明細の読み込み"), DataEnv.DataDB);
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_TRUE(boxes.Last().text.startsWith(QStringLiteral("番号の読み込みができませんでした。")));
        kept.Tell(QStringLiteral("売上伝票"));
        ASSERT_EQ(boxes.Shown().size(), 2);
        EXPECT_EQ(boxes.Last().title, QStringLiteral("売上伝票"));
        EXPECT_EQ(boxes.Last().text,
                  QStringLiteral("「売上伝票」の画面では、データファイルを使う操作はできません。\n"
                                 "データファイル「%1」が開かれていません（ファイルが見つかりません）。\n"
                                 "開くときにできなかったこと: 明細の読み込み、明細のクリア。")
                      .arg(QDir::toNativeSeparators(missing)));
        kept.Tell(QStringLiteral("売上伝票"));  // told once
        EXPECT_EQ(boxes.Shown().size(), 2);
    }
    {
        NotOpenFailures kept;
        try {
            DataEnv.DataDB.scalar(QStringLiteral("select 1"));
        } catch (const DbError& e) {
            ReportDbFailure(e, QStringLiteral("ファイルの場所の読み込み"), QStringLiteral("ほかの設定は登録できます。"));
        }
        kept.Tell(QStringLiteral("設定"));
        ASSERT_EQ(boxes.Shown().size(), 3);
        EXPECT_EQ(boxes.Last().title, QStringLiteral("ファイルの場所の読み込み"));
        EXPECT_TRUE(boxes.Last().text.startsWith(QStringLiteral("ファイルの場所の読み込みができませんでした。\n")));
        EXPECT_TRUE(boxes.Last().text.endsWith(QStringLiteral("\nほかの設定は登録できます。")));
    }
    // With none living, each failure is told as it comes.
    fail(QStringLiteral("明細の読み込み"), DataEnv.DataDB);
    EXPECT_EQ(boxes.Shown().size(), 4);
}

}  // namespace
