// A work file that cannot be used (read-only, not a database, a folder):
// the program starts on the data file alone, every screen of the menu says
// what it cannot do in one message at most, beside its window already in
// place, and nothing ends the program.
#include "app/base/DataEnv.h"
#include "app/shell/MainMenu.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Place.h"
#include "support/AppFixture.h"
#include "support/PermissionBitsHold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum class Fault { ReadOnly, NotADatabase, Folder };

struct FaultCase {
    Fault fault;
    const char* name;
    const char* reason;  // why the work file is not open, as told
};

const FaultCase kFaults[] = {
    {Fault::ReadOnly, "ReadOnly", "書き込みできません"},
    {Fault::NotADatabase, "NotADatabase", "データベースファイルではないか、壊れています"},
    {Fault::Folder, "Folder", "フォルダです（ファイルではありません）"},
};

// The frames of the shown screens that stick out of the screen's area.
QStringList outside() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList out;
    for (const Form* f : Form::LoadedForms())
        if (f->isVisible() && !area.contains(f->frameGeometry()))
            out << u"%1 at %2,%3 %4x%5"_s.arg(f->formName()).arg(f->frameGeometry().x()).arg(f->frameGeometry().y())
                       .arg(f->frameGeometry().width()).arg(f->frameGeometry().height());
    return out;
}

class NoWorkFile : public AppFixture, public testing::WithParamInterface<FaultCase> {
protected:
    NoWorkFile() : AppFixture(Start::ByTest) {}

    QString workFile() const { return folder.dataFolder() + u"Vkt2Work.mdb"_s; }

    void SetUp() override {
        AppFixture::SetUp();
        switch (GetParam().fault) {
        case Fault::ReadOnly:
            ASSERT_TRUE(start().isEmpty());
            stop();
            ASSERT_TRUE(QFile::setPermissions(workFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            break;
        case Fault::NotADatabase: {
            ASSERT_TRUE(QDir().mkpath(folder.dataFolder()));
            QFile f(workFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("作業ファイルではありません\n").repeated(300));
            break;
        }
        case Fault::Folder: ASSERT_TRUE(QDir().mkpath(workFile() + u"/中身"_s)); break;
        }
        {
            const PermissionBitsHold hold;
            if (GetParam().fault == Fault::ReadOnly && writable(workFile()))
                GTEST_SKIP() << "read-only files can be written here";
            menu = std::make_unique<MainMenu>(folder.path());
        }
        ASSERT_FALSE(DataEnv.WorkDB.isOpen());
        ASSERT_TRUE(DataEnv.DataDB.isOpen());
        menu->show();
        flush();
        // Each box is looked at as it comes up: no window sticks out, and
        // the one opened last stands where it is once opened.
        boxes.OnShown([this](const MessageBox::Desc& box) {
            EXPECT_EQ(outside(), QStringList()) << box.text.toStdString();
            const QList<Form*> loaded = Form::LoadedForms();
            atBox = loaded.isEmpty() ? QRect() : loaded.last()->frameGeometry();
            ownerAtBox = QApplication::activeWindow();
        });
    }
    void TearDown() override {
        boxes.OnShown({});
        if (menu) Form::UnloadAll(menu.get());
        flush();
        menu.reset();
        QFile::setPermissions(workFile(), QFile::ReadOwner | QFile::WriteOwner);
        AppFixture::TearDown();
    }

    Form* openFromMenu(const QString& button, const QString& screen) {
        EXPECT_NO_THROW(menu->button(button)->click()) << screen.toStdString();
        flush();
        return Form::Find(screen);
    }

    static void fill(QWidget* w, const QString& box, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        e->setText(text);
    }
    static void click(QWidget* w, const QString& button) {
        auto* b = w->findChild<QAbstractButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        EXPECT_NO_THROW(b->click()) << button.toStdString();
    }

    std::unique_ptr<MainMenu> menu;
    QRect atBox;  // the frame of the last window opened when the last box came up
    // The window a box came up over (a box belongs to the active window): the
    // screen that raised it, not the menu, which would stand in front of it.
    QPointer<QWidget> ownerAtBox;
};

// The start-up tells why the work file is not open and what cannot be used
// without it; then each screen says so once at most.
TEST_P(NoWorkFile, EveryScreenOfTheMenuSaysSoOnceAtMost) {
    ASSERT_EQ(boxes.Shown().size(), 1);
    const QString told = boxes.Last().text;
    EXPECT_TRUE(told.contains(u"作業ファイル「%1」を開けません: %2"_s.arg(QDir::toNativeSeparators(workFile()),
                                                                          QString::fromUtf8(GetParam().reason))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"伝票（売上・入金・仕入・出金・見積）、一覧と集計表"_s)) << told.toStdString();
    boxes.Clear();

    QList<std::pair<QString, QString>> buttons = MainMenu::ScreenButtons();
    buttons << std::pair{u"cmd情報"_s, u"FrmInfo"_s} << std::pair{u"cmdHint"_s, u"Hint"_s};
    // The screens that keep working without the work file say nothing; the
    // settings say that only the locations cannot be stored.
    const QStringList silent{u"JisyaInfo"_s, u"SetDenpyo"_s, u"FrmInfo"_s};
    for (const auto& [button, screen] : std::as_const(buttons)) {
        SCOPED_TRACE(screen.toStdString());
        Form* f = openFromMenu(button, screen);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        if (silent.contains(screen)) {
            EXPECT_EQ(messages(), QStringList());
        } else {
            ASSERT_EQ(messages().size(), 1) << messages().join(u"\n---\n"_s).toStdString();
            EXPECT_EQ(atBox, f->frameGeometry());
            EXPECT_EQ(ownerAtBox, f);
            EXPECT_TRUE(messages()[0].contains(u"作業ファイル「%1」が開かれていません"_s.arg(QDir::toNativeSeparators(workFile()))))
                << messages()[0].toStdString();
        }
        boxes.Clear();
        Form::UnloadAll(menu.get());
        flush();
    }
}

// The renames of the maintenance screen keep the program running: the
// supplier's, on the data file alone, renames as ever; the customer's and the
// product's, which move the recovery copies in the work file too, are told
// as failed and change nothing.
TEST_P(NoWorkFile, RenamesOnTheMaintenanceScreenKeepTheProgramRunning) {
    const char* rows[] = {
        "insert into 顧客マスタ (名称, ふりがな, 請求先名) values ('A商店', 'えー', 'A商店')",
        "insert into 商品マスタ (名称, ふりがな) values ('りんご', 'りんご')",
        "insert into 仕入先マスタ (名称, ふりがな) values ('X物産', 'えっくす')",
        "insert into 仕入元帳ヘッダ (伝票番号, 仕入先名, 名称) values (1, 'X物産', 'X物産')",
        "insert into 仕入元帳 (日付, 伝票番号, 伝票区分, 行番号, 仕入先名, 商品名) values "
        "('2024-04-01 11:00:00', 1, 3, 0, 'X物産', 'りんご')",
    };
    for (const char* sql : rows) DataEnv.DataDB.execute(QString::fromUtf8(sql));
    Form* hosyu = openFromMenu(u"cmd保守"_s, u"Hosyu"_s);
    ASSERT_NE(hosyu, nullptr);
    boxes.Clear();

    fill(hosyu, u"txt旧仕入先名"_s, u"X物産"_s);
    fill(hosyu, u"txt新仕入先名"_s, u"Z商事"_s);
    fill(hosyu, u"txt新仕入先ふりがな"_s, u"ぜっと"_s);
    click(hosyu, u"cmd仕入先名変更"_s);
    EXPECT_EQ(messages(), QStringList({u"仕入先名を変更します、よろしいですか"_s, u"仕入先名を変更しました。"_s}));
    const auto cell = [](const char* sql) { return DataEnv.DataDB.scalar(QString::fromUtf8(sql)).toString(); };
    EXPECT_EQ(cell("select 名称 || '|' || ふりがな from 仕入先マスタ"), u"Z商事|ぜっと"_s);
    EXPECT_EQ(cell("select 仕入先名 || '|' || 名称 from 仕入元帳ヘッダ"), u"Z商事|Z商事"_s);
    EXPECT_EQ(cell("select 仕入先名 from 仕入元帳"), u"Z商事"_s);

    struct Rename {
        const char *old, *neu, *reading, *button, *asked, *failed, *master;
    } const renames[] = {
        {"txt旧顧客名", "txt新顧客名", "txt新ふりがな", "cmd顧客名変更", "顧客名を変更します、よろしいですか",
         "顧客名の変更ができませんでした。", "select 名称 from 顧客マスタ"},
        {"txt旧品名", "txt新品名", "txt新品名ふりがな", "cmd品名変更", "品名を変更します、よろしいですか",
         "品名の変更ができませんでした。", "select 名称 from 商品マスタ"},
    };
    const char* olds[] = {"A商店", "りんご"};
    for (int i = 0; i < 2; ++i) {
        const Rename& r = renames[i];
        boxes.Clear();
        fill(hosyu, QString::fromUtf8(r.old), QString::fromUtf8(olds[i]));
        fill(hosyu, QString::fromUtf8(r.neu), u"新しい名前"_s);
        fill(hosyu, QString::fromUtf8(r.reading), u"あたらしい"_s);
        click(hosyu, QString::fromUtf8(r.button));
        ASSERT_EQ(messages().size(), 2) << messages().join(u"\n---\n"_s).toStdString();
        EXPECT_EQ(messages()[0], QString::fromUtf8(r.asked));
        EXPECT_TRUE(messages()[1].startsWith(QString::fromUtf8(r.failed))) << messages()[1].toStdString();
        EXPECT_EQ(cell(r.master), QString::fromUtf8(olds[i]));
    }
    EXPECT_TRUE(hosyu->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Faults, NoWorkFile, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
