// The component system: registry round trip, creation, late-bound calls and
// the errors the caller sees.
#include "platform/com/Com.h"
#include "platform/com/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QUuid Clsid = QUuid::fromString(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0001}");
const QUuid Iid = QUuid::fromString(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0002}");

// Reads the whole file as UTF-8 for the text checks; if the file cannot be opened the result is
// empty, and the contains checks then fail.
QString readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE in a void helper returns only from writeAll, so the calling test goes on after a
    // failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns the ComError that f throws; other exceptions pass through. If f throws nothing, a
// failure is recorded and an Ok error with an empty message comes back, so the caller's status and
// message checks fail too.
template <class F>
ComError expectComError(F f) {
    try {
        f();
    } catch (const ComError& e) {
        return e;
    }
    ADD_FAILURE() << "no ComError";
    return ComError(ComStatus::Ok, {});
}

class ComTest : public ::testing::Test {
protected:
    // Each test gets its own registry file in a fresh temporary folder, and the file does not
    // exist until something registers.
    void SetUp() override {
        registry = dir.filePath(QStringLiteral("components.reg"));
        Com::setRegistryPath(registry);
    }
    // Resets Com to an empty registry path, so it is not left pointing into the folder that is
    // removed with the fixture.
    void TearDown() override { Com::setRegistryPath({}); }
    QTemporaryDir dir;
    QString registry;
    const QString gadget = QStringLiteral(VKT_TEST_GADGET);
};

TEST_F(ComTest, RegisterCreateUnregisterRoundTrip) {
    // Registration writes the class UUID, the interface UUID, the name TestGadget.Gadget and the
    // third UUID into the registry text.
    Com::registerServer(gadget);
    const QString text = readAll(registry);
    EXPECT_TRUE(text.contains(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0001}"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0002}"_s));
    EXPECT_TRUE(text.contains(u"TestGadget.Gadget"_s));
    EXPECT_TRUE(text.contains(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0003}"_s));

    // Registering twice keeps one entry.
    Com::registerServer(gadget);
    // After a second registration of the same library, reading the registry back must give exactly
    // one entry, and its library field must not be absolute.
    std::vector<ComRegEntry> entries;
    ASSERT_EQ(ComRegistry::read(registry, entries, nullptr), ComStatus::Ok);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(QDir::isAbsolutePath(entries[0].library)) << "library path is relative to the registry";

    {
        // The braces end o's lifetime before the server is unregistered below.
        ComObject o = Com::create(Clsid, Iid);
        // An untyped property starts Empty and reads as an empty string, while typed properties
        // start at their type's value: a default Money for Price and false for Flag.
        EXPECT_TRUE(o.get(u"Name"_s).isEmpty()) << "a fresh property is Empty";
        EXPECT_EQ(o.get(u"Name"_s).toString(), QString());
        EXPECT_EQ(o.get(u"Price"_s), Value(Money()));
        EXPECT_EQ(o.get(u"Flag"_s), Value(false));
        o.put(u"Name"_s, Value(u"顧客"_s));
        EXPECT_EQ(o.get(u"NAME"_s), Value(u"顧客"_s)) << "names are matched without regard to case";
        // The lowercase "copy" still reaches Copy, which sets Out to the current Name.
        o.call(u"copy"_s);
        EXPECT_EQ(o.get(u"Out"_s), Value(u"顧客"_s));
        EXPECT_EQ(o.call(u"Echo"_s, 42), Value(42));
    }

    Com::unregisterServer(gadget);
    ASSERT_EQ(ComRegistry::read(registry, entries, nullptr), ComStatus::Ok);
    EXPECT_TRUE(entries.empty());
    // Once the entry is gone, create fails with ClassNotAvailable, and the message names the class
    // UUID.
    const ComError e = expectComError([&] { Com::create(Clsid, Iid); });
    EXPECT_EQ(e.status(), ComStatus::ClassNotAvailable);
    EXPECT_TRUE(e.message().contains(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0001}"_s)) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(u"登録されていません"_s));
}

// Copies the library into one folder and registers it there, then copies the library and the
// registry into a second folder and creates from that copy alone.
TEST_F(ComTest, RegistryMovesWithItsFolder) {
    // The program folder is installed elsewhere: library and registry travel
    // together and the relative path still finds the library.
    QTemporaryDir first, second;
    ASSERT_TRUE(QFile::copy(gadget, first.filePath(u"TestGadget.so"_s)));
    Com::setRegistryPath(first.filePath(u"components.reg"_s));
    Com::registerServer(first.filePath(u"TestGadget.so"_s));
    // The tabs around the bare file name show that the library field holds only the name, relative
    // to the registry's folder.
    EXPECT_TRUE(readAll(first.filePath(u"components.reg"_s)).contains(u"\tTestGadget.so\t"_s));
    ASSERT_TRUE(QFile::copy(first.filePath(u"TestGadget.so"_s), second.filePath(u"TestGadget.so"_s)));
    ASSERT_TRUE(QFile::copy(first.filePath(u"components.reg"_s), second.filePath(u"components.reg"_s)));
    Com::setRegistryPath(second.filePath(u"components.reg"_s));
    EXPECT_FALSE(Com::create(Clsid, Iid).isNull());
}

TEST_F(ComTest, LateBoundErrorsAreComErrors) {
    Com::registerServer(gadget);
    ComObject o = Com::create(Clsid, Iid);
    struct Case {
        const char* what;
        std::function<void()> act;
        ComStatus status;
        QString inMessage;
    } cases[] = {
        {"unknown member get", [&] { o.get(u"Nope"_s); }, ComStatus::UnknownName, u"Nope"_s},
        {"unknown member put", [&] { o.put(u"Nope"_s, 1); }, ComStatus::UnknownName, u"Nope"_s},
        {"unknown method", [&] { o.call(u"Nope"_s); }, ComStatus::UnknownName, u"Nope"_s},
        {"text into currency", [&] { o.put(u"Price"_s, Value(u"abc"_s)); }, ComStatus::TypeMismatch, u"Price"_s},
        {"null into currency", [&] { o.put(u"Price"_s, Value()); }, ComStatus::TypeMismatch, u"Price"_s},
        {"date into boolean", [&] { o.put(u"Flag"_s, Value(Date(2024, 1, 2))); }, ComStatus::TypeMismatch, u"Flag"_s},
        {"put on read-only", [&] { o.put(u"Out"_s, 1); }, ComStatus::NotSupported, u"Out"_s},
        {"call a property", [&] { o.call(u"Name"_s); }, ComStatus::NotSupported, u"Name"_s},
        {"get a method", [&] { o.get(u"Echo"_s); }, ComStatus::NotSupported, u"Echo"_s},
        {"too few arguments", [&] { o.call(u"Echo"_s); }, ComStatus::BadParamCount, u"Echo"_s},
        {"failing method", [&] { o.call(u"Boom"_s); }, ComStatus::Failed, u"boom"_s},
    };
    // Every case runs on the same object in order, so the later checks also show that errors leave
    // it usable.
    for (const Case& c : cases) {
        const ComError e = expectComError(c.act);
        EXPECT_EQ(e.status(), c.status) << c.what;
        EXPECT_TRUE(e.message().contains(c.inMessage)) << c.what << ": " << e.message().toStdString();
    }
    // Values that convert are taken, in the target type.
    o.put(u"Price"_s, Value(u"1,234.5"_s));
    EXPECT_EQ(o.get(u"Price"_s), Value(Money::fromDouble(1234.5)));
    o.put(u"Flag"_s, Value(u"true"_s));
    EXPECT_EQ(o.get(u"Flag"_s), Value(true));
    o.put(u"Flag"_s, Value::empty());
    EXPECT_EQ(o.get(u"Flag"_s), Value(false));
    // The object still works after the errors.
    o.put(u"Name"_s, Value::null());
    EXPECT_TRUE(o.get(u"Name"_s).isNull());
}

TEST_F(ComTest, CreationFailuresNameTheirCause) {
    // Missing registry.
    ComError e = expectComError([&] { Com::create(Clsid, Iid); });
    EXPECT_EQ(e.status(), ComStatus::RegistryFailed);
    EXPECT_TRUE(e.message().contains(u"components.reg"_s)) << e.message().toStdString();

    // Corrupt registry.
    writeAll(registry, "# header\n{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0001}\tonly two fields\n");
    e = expectComError([&] { Com::create(Clsid, Iid); });
    EXPECT_EQ(e.status(), ComStatus::RegistryFailed);
    EXPECT_TRUE(e.message().contains(u"2 行目"_s)) << e.message().toStdString();
    // Registration also fails on the corrupt file and leaves it as it is.
    e = expectComError([&] { Com::registerServer(gadget); });
    EXPECT_EQ(e.status(), ComStatus::RegistryFailed) << "a corrupt registry is not overwritten";

    // Missing library.
    const QByteArray line = "{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0001}\t%1\t{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0002}\tTestGadget.Gadget\t"
                            "{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0003}\n";
    // The library field %1 is replaced in a copy of the template line; Gone.so exists nowhere in
    // the folder.
    writeAll(registry, QByteArray(line).replace("%1", "Gone.so"));
    e = expectComError([&] { Com::create(Clsid, Iid); });
    EXPECT_TRUE(e.message().contains(u"Gone.so"_s)) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(u"見つかりません"_s));

    // A file that is not a library.
    writeAll(dir.filePath(u"Broken.so"_s), "not a library");
    writeAll(registry, QByteArray(line).replace("%1", "Broken.so"));
    e = expectComError([&] { Com::create(Clsid, Iid); });
    EXPECT_TRUE(e.message().contains(u"Broken.so"_s)) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(u"読み込めません"_s));

    // A library that is not a component.
    const QString plain = QFileInfo(QStringLiteral(VKT_TEST_GADGET)).absolutePath() + QStringLiteral("/../bin/libvkt_db.so");
    ASSERT_TRUE(QFileInfo::exists(plain)) << plain.toStdString();
    writeAll(registry, QByteArray(line).replace("%1", QFileInfo(plain).absoluteFilePath().toUtf8()));
    e = expectComError([&] { Com::create(Clsid, Iid); });
    EXPECT_TRUE(e.message().contains(u"DllGetClassObject"_s)) << e.message().toStdString();

    // The class without the interface asked for.
    QFile::remove(registry);
    Com::registerServer(gadget);
    e = expectComError([&] { Com::create(Clsid, QUuid::fromString(u"{11111111-2222-3333-4444-555555555555}")); });
    EXPECT_EQ(e.status(), ComStatus::NoInterface);
}

TEST_F(ComTest, ReadOnlyRegistryIsRefused) {
    Com::registerServer(gadget);
    const QString before = readAll(registry);
    // The file is left readable by owner and group only; unregistering must fail with
    // RegistryFailed and leave the text byte for byte as before.
    QFile::setPermissions(registry, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const ComError e = expectComError([&] { Com::unregisterServer(gadget); });
    EXPECT_EQ(e.status(), ComStatus::RegistryFailed);
    EXPECT_TRUE(e.message().contains(u"読み取り専用"_s)) << e.message().toStdString();
    EXPECT_EQ(readAll(registry), before);
    // Reading it still works.
    EXPECT_FALSE(Com::create(Clsid, Iid).isNull());
    // Gives the owner write permission back after the check.
    QFile::setPermissions(registry, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// canUnloadNow stays false while any ComObject that refers to the object remains; a copy shares
// the object, so releasing one of the two is not enough.
TEST_F(ComTest, CanUnloadNowTellsWhetherAnObjectLives) {
    Com::registerServer(gadget);
    ComObject o = Com::create(Clsid, Iid);
    EXPECT_FALSE(Com::canUnloadNow(Clsid));
    ComObject copy = o;
    o.release();
    EXPECT_FALSE(Com::canUnloadNow(Clsid)) << "a copy still holds the object";
    copy.release();
    EXPECT_TRUE(Com::canUnloadNow(Clsid));
}

}  // namespace
