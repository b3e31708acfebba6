/*
 * Client side of the component model: ComObject holds one counted reference to an IComObject and
 * turns every non-Ok status from get, put or call into a ComError. Com::create looks up a class id
 * in the registry file and loads the library it names, once per absolute path. It then asks the
 * library's DllGetClassObject for a factory and wraps the instance that factory returns.
 * registerServer, unregisterServer and canUnloadNow call functions the library exports. The
 * registry path override and the table of loaded libraries are shared by all callers and are read
 * or written under g_mutex.
 */
#include "platform/com/Com.h"

#include "platform/com/ComServer.h"
#include "platform/com/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <dlfcn.h>

// --------------------------------------------------------------- ComObject

class ComAccess {
public:
    // Wraps p without addRef, so the reference that createInstance handed over becomes the one
    // this ComObject releases; the copy constructor, by contrast, adds one.
    static ComObject adopt(IComObject* p) { return ComObject(p); }
};

ComObject::ComObject(const ComObject& o) : p_(o.p_) { if (p_) p_->addRef(); }
ComObject::ComObject(ComObject&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
// The argument is a copy or a moved value; after the swap it holds the old pointer and releases it
// when it goes out of scope.
ComObject& ComObject::operator=(ComObject o) noexcept { std::swap(p_, o.p_); return *this; }
ComObject::~ComObject() { release(); }

void ComObject::release() {
    // p_ is cleared before release runs, so a second call finds null and does nothing.
    if (p_) std::exchange(p_, nullptr)->release();
}

Value ComObject::invoke(InvokeKind kind, const QString& name, const std::vector<Value>& args) const {
    if (!p_) throw ComError(ComStatus::Failed, QStringLiteral("オブジェクトがありません (%1)").arg(name));
    Value result;
    QString message;
    const ComStatus s = p_->invoke(kind, name, args.data(), int(args.size()), &result, &message);
    if (s != ComStatus::Ok) {
        // Falls back to the member name and the status text when the object gave no message.
        if (message.isEmpty()) message = QStringLiteral("%1: %2").arg(name, comStatusText(s));
        throw ComError(s, message);
    }
    return result;
}

Value ComObject::get(const QString& name) const { return invoke(InvokeKind::Get, name, {}); }
void ComObject::put(const QString& name, const Value& v) const { invoke(InvokeKind::Put, name, {v}); }
Value ComObject::call(const QString& name, const std::vector<Value>& args) const { return invoke(InvokeKind::Call, name, args); }

// --------------------------------------------------------------- libraries

namespace {

QMutex g_mutex;
QString g_registryPath;
// Libraries stay loaded until the process ends: each keeps its lookup state
// for the run, and unloading code that a window may still reference is
// never worth the risk.
QHash<QString, void*> g_libraries;

QString guidText(const QUuid& u) { return u.toString(QUuid::WithBraces).toUpper(); }

void* loadLibrary(const QString& path) {
    const QString abs = QFileInfo(path).absoluteFilePath();
    {
        QMutexLocker lock(&g_mutex);
        // The cache is checked under the lock, but the load itself runs without it.
        if (void* h = g_libraries.value(abs)) return h;
    }
    if (!QFileInfo(abs).isFile())
        throw ComError(ComStatus::Failed, QStringLiteral("コンポーネントのライブラリ「%1」が見つかりません").arg(QDir::toNativeSeparators(abs)));
    // Clears any earlier dlerror text so the message read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here; RTLD_LOCAL
    // keeps each library's exports, such as DllGetClassObject, out of the global scope where they
    // would clash.
    void* h = dlopen(QFile::encodeName(abs).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        throw ComError(ComStatus::Failed, QStringLiteral("コンポーネントのライブラリ「%1」を読み込めません: %2")
                                              .arg(QDir::toNativeSeparators(abs), QString::fromLocal8Bit(why ? why : "")));
    }
    QMutexLocker lock(&g_mutex);
    g_libraries.insert(abs, h);
    return h;
}

template <class Fn>
Fn symbol(void* lib, const char* name, const QString& path) {
    dlerror();
    void* p = dlsym(lib, name);
    if (!p)
        throw ComError(ComStatus::Failed, QStringLiteral("ライブラリ「%1」はコンポーネントではありません (%2 がありません)")
                                              .arg(QDir::toNativeSeparators(path), QString::fromLatin1(name)));
    return reinterpret_cast<Fn>(p);
}

// Reads the whole registry file on each call; the first entry with a matching clsid wins, and
// libPath receives its library path.
ComRegEntry lookup(const QUuid& clsid, QString& libPath) {
    const QString reg = Com::registryPath();
    std::vector<ComRegEntry> entries;
    QString message;
    if (ComRegistry::read(reg, entries, &message) != ComStatus::Ok) throw ComError(ComStatus::RegistryFailed, message);
    for (const ComRegEntry& e : entries) {
        if (e.clsid == clsid) {
            libPath = ComRegistry::libraryPath(reg, e);
            return e;
        }
    }
    throw ComError(ComStatus::ClassNotAvailable,
                   QStringLiteral("クラス %1 は登録されていません (登録ファイル「%2」)").arg(guidText(clsid), QDir::toNativeSeparators(reg)));
}

}  // namespace

namespace Com {

QString defaultRegistryPath() {
    QString dir;
    if (QCoreApplication::instance()) dir = QCoreApplication::applicationDirPath();
    else dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return QDir(dir).filePath(QStringLiteral("components.reg"));
}

QString registryPath() {
    QMutexLocker lock(&g_mutex);
    if (!g_registryPath.isEmpty()) return g_registryPath;
    // defaultRegistryPath needs no lock, so the lock is released first.
    lock.unlock();
    return defaultRegistryPath();
}

void setRegistryPath(const QString& path) {
    QMutexLocker lock(&g_mutex);
    // An empty path restores the default; other paths are stored absolute so a later change of
    // working directory does not move the registry.
    g_registryPath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

ComObject create(const QUuid& clsid, const QUuid& iid) {
    QString path;
    const ComRegEntry e = lookup(clsid, path);
    void* lib = loadLibrary(path);
    auto getClassObject = symbol<DllGetClassObjectFn>(lib, "DllGetClassObject", path);
    IClassFactory* factory = nullptr;
    // Drops error info left by an earlier call, so the text taken below comes from this call only.
    comTakeErrorInfo();
    ComStatus s = getClassObject(&clsid, &iid, &factory);
    if (s != ComStatus::Ok || !factory) {
        QString why = comTakeErrorInfo();
        if (why.isEmpty()) why = comStatusText(s);
        // A factory missing despite an Ok status is reported as Failed, so a ComError never
        // carries Ok.
        throw ComError(s == ComStatus::Ok ? ComStatus::Failed : s,
                       QStringLiteral("%1 (%2) を作成できません: %3").arg(e.progId, guidText(clsid), why));
    }
    IComObject* obj = nullptr;
    QString message;
    s = factory->createInstance(iid, &obj, &message);
    if (s != ComStatus::Ok || !obj) {
        if (message.isEmpty()) message = QStringLiteral("%1 を作成できません: %2").arg(e.progId, comStatusText(s));
        throw ComError(s == ComStatus::Ok ? ComStatus::Failed : s, message);
    }
    return ComAccess::adopt(obj);
}

ComObject create(const QString& clsid, const QString& iid) {
    const QUuid c = QUuid::fromString(clsid), i = QUuid::fromString(iid);
    // QUuid::fromString yields a null id for text it cannot parse.
    if (c.isNull()) throw ComError(ComStatus::ClassNotAvailable, QStringLiteral("クラス識別子「%1」が正しくありません").arg(clsid));
    if (i.isNull()) throw ComError(ComStatus::NoInterface, QStringLiteral("インターフェイス識別子「%1」が正しくありません").arg(iid));
    return create(c, i);
}

static void callRegistration(const QString& libraryPath, const char* name, const QString& what) {
    void* lib = loadLibrary(libraryPath);
    auto fn = symbol<DllRegisterServerFn>(lib, name, libraryPath);
    comTakeErrorInfo();
    const ComStatus s = fn();
    if (s != ComStatus::Ok) {
        QString why = comTakeErrorInfo();
        if (why.isEmpty()) why = comStatusText(s);
        throw ComError(s, QStringLiteral("「%1」の%2に失敗しました: %3").arg(QDir::toNativeSeparators(libraryPath), what, why));
    }
}

void registerServer(const QString& libraryPath) {
    callRegistration(libraryPath, "DllRegisterServer", QStringLiteral("登録"));
}

void unregisterServer(const QString& libraryPath) {
    callRegistration(libraryPath, "DllUnregisterServer", QStringLiteral("登録解除"));
}

bool canUnloadNow(const QUuid& clsid) {
    QString path;
    lookup(clsid, path);
    void* h = nullptr;
    {
        QMutexLocker lock(&g_mutex);
        // Looks only at libraries already loaded; this check never loads one.
        h = g_libraries.value(QFileInfo(path).absoluteFilePath());
    }
    if (!h) throw ComError(ComStatus::Failed, QStringLiteral("ライブラリ「%1」は読み込まれていません").arg(QDir::toNativeSeparators(path)));
    return symbol<DllCanUnloadNowFn>(h, "DllCanUnloadNow", path)() == ComStatus::Ok;
}

}  // namespace Com
