/*
 * Implements the component side of the call boundary. A derived class fills ComObjectBase's member
 * table with properties and methods. invoke looks a name up without regard to case, checks the
 * kind of access and the argument count, converts values for typed properties through comCoerce,
 * and turns every refusal or thrown exception into a status plus a message. ServerModule counts
 * live objects and windows, hands out its single factory, and answers canUnloadNow from those
 * counts. Registration edits the registry through ComRegistry::update. Exports that have no
 * message parameter leave their text in a per-thread slot for comTakeErrorInfo.
 */
#include "platform/com/ComServer.h"

#include "platform/com/Com.h"
#include "platform/com/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace {
// Each thread has its own slot, so exports called on different threads don't overwrite each
// other's text. The slot holds only the latest message.
thread_local QString t_errorInfo;
}

void comSetErrorInfo(const QString& message) { t_errorInfo = message; }
// Empties the slot as it reads it, so a second call returns an empty string until comSetErrorInfo
// runs again.
QString comTakeErrorInfo() { return std::exchange(t_errorInfo, QString()); }

QString comStatusText(ComStatus s) {
    switch (s) {
    case ComStatus::Ok: return QStringLiteral("正常");
    case ComStatus::False: return QStringLiteral("偽");
    case ComStatus::ClassNotAvailable: return QStringLiteral("クラスがありません");
    case ComStatus::NoInterface: return QStringLiteral("インターフェイスがありません");
    case ComStatus::UnknownName: return QStringLiteral("メンバーがありません");
    case ComStatus::TypeMismatch: return QStringLiteral("型が一致しません");
    case ComStatus::BadParamCount: return QStringLiteral("引数の数が違います");
    case ComStatus::NotSupported: return QStringLiteral("その操作はできません");
    case ComStatus::RegistryFailed: return QStringLiteral("登録情報を読み書きできません");
    case ComStatus::Failed: return QStringLiteral("失敗しました");
    }
    // Reached only by a number outside the enumerators, such as an int cast from a library's
    // status; the number goes into the text.
    return QStringLiteral("不明な状態 %1").arg(int(s));
}

// Examples: currency with text " 1,234.5 " is trimmed and its comma dropped, giving Money 1234.5.
// Boolean with "0" gives False, and with 0.4 gives True. Text "abc" returns false and leaves out
// untouched.
bool comCoerce(const Value& in, bool currency, Value& out) {
    switch (in.kind()) {
    case Value::Kind::Empty: out = currency ? Value(Money()) : Value(false); return true;
    case Value::Kind::Int:
    case Value::Kind::Double:
    case Value::Kind::Money:
        out = currency ? Value(in.toMoney()) : Value(in.toDouble() != 0.0);
        return true;
    case Value::Kind::Bool:
        // True is -1 as a number on the original platform.
        out = currency ? Value(Money::fromInt(in.toBool() ? -1 : 0)) : in;
        return true;
    case Value::Kind::Text: {
        QString t = in.toString().trimmed();
        // The words True and False count only for a Boolean. For Currency, "True" falls through to
        // the number parse, fails, and is refused.
        if (!currency && (t.compare(u"True", Qt::CaseInsensitive) == 0 || t.compare(u"False", Qt::CaseInsensitive) == 0)) {
            out = Value(t.compare(u"True", Qt::CaseInsensitive) == 0);
            return true;
        }
        // Commas are dropped wherever they stand, so "1,000" and "10,00" both read as 1000.
        t.remove(u',');
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok) return false;
        out = currency ? Value(Money::fromDouble(d)) : Value(d != 0.0);
        return true;
    }
    case Value::Kind::Null:
    case Value::Kind::Date: return false;
    }
    return false;
}

// ------------------------------------------------------------------ object

ComObjectBase::ComObjectBase(ServerModule& module) : module_(module) { ++module_.objects_; }
// The module's object count falls here, in the destructor reached from release(), and canUnloadNow
// reads it.
ComObjectBase::~ComObjectBase() { --module_.objects_; }

// A new object starts at zero references. Factory::createInstance adds the first one.
std::int32_t ComObjectBase::addRef() noexcept { return ++refs_; }

std::int32_t ComObjectBase::release() noexcept {
    const std::int32_t n = --refs_;
    // Dropping the last reference deletes the object and runs the derived destructor. No member
    // may be touched after this point.
    if (n == 0) delete this;
    return n;
}

// This overwrites whatever the derived object put into the field beforehand, so give a starting
// value only after calling addProperty. Members keep the order of the add calls.
void ComObjectBase::addProperty(const QString& name, Value* field, PropType type, bool readOnly) {
    switch (type) {
    case PropType::Variant: *field = Value::empty(); break;
    case PropType::Currency: *field = Value(Money()); break;
    case PropType::Boolean: *field = Value(false); break;
    }
    members_.push_back(Member{name, field, type, readOnly, 0, {}});
}

void ComObjectBase::addMethod(const QString& name, int argCount, std::function<Value(const std::vector<Value>&)> fn) {
    // A null field is what marks a member as a method in invoke.
    members_.push_back(Member{name, nullptr, PropType::Variant, true, argCount, std::move(fn)});
}

void ComObjectBase::addMethod(const QString& name, std::function<Value()> fn) {
    // Wrapped with argCount 0, so calling it with any argument is refused by the count check in
    // invoke.
    addMethod(name, 0, [fn = std::move(fn)](const std::vector<Value>&) { return fn(); });
}

// Linear search, first match wins: "Name" and "NAME" reach the same member, and a later duplicate
// name is never found.
const ComObjectBase::Member* ComObjectBase::find(const QString& name) const {
    for (const Member& m : members_)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

// Properties allow Get with no arguments and Put with exactly one. Methods allow only Call with
// exactly argCount arguments. result may be null, and the value is then dropped. Exceptions never
// leave this function.
ComStatus ComObjectBase::invoke(InvokeKind kind, const QString& name, const Value* args, int argc, Value* result,
                                QString* message) noexcept {
    // Taken up front because every message names the class this way, for example
    // "CustFinder.ClsKokyakuST".
    const QString progId = module_.info().progId();
    auto failWith = [&](ComStatus s, const QString& text) {
        if (message) *message = text;
        return s;
    };
    try {
        const Member* m = find(name);
        if (!m) return failWith(ComStatus::UnknownName, QStringLiteral("%1 にメンバー「%2」がありません").arg(progId, name));
        if (m->field) {
            switch (kind) {
            case InvokeKind::Get:
                if (argc != 0) return failWith(ComStatus::BadParamCount, QStringLiteral("%1.%2 は引数を取りません").arg(progId, m->name));
                if (result) *result = *m->field;
                return ComStatus::Ok;
            case InvokeKind::Put: {
                if (m->readOnly) return failWith(ComStatus::NotSupported, QStringLiteral("%1.%2 は読み取り専用です").arg(progId, m->name));
                if (argc != 1) return failWith(ComStatus::BadParamCount, QStringLiteral("%1.%2 には値を一つ渡します").arg(progId, m->name));
                // A Variant property stores the argument as it is, including Null or a date.
                if (m->type == PropType::Variant) {
                    *m->field = args[0];
                    return ComStatus::Ok;
                }
                Value v;
                // A refused conversion leaves the field unchanged. For example, putting "abc" on a
                // Currency property gives TypeMismatch.
                if (!comCoerce(args[0], m->type == PropType::Currency, v))
                    return failWith(ComStatus::TypeMismatch,
                                    QStringLiteral("%1.%2 (%3) に %4 は設定できません: 型が一致しません")
                                        .arg(progId, m->name,
                                             m->type == PropType::Currency ? QStringLiteral("Currency") : QStringLiteral("Boolean"),
                                             debugString(args[0])));
                *m->field = v;
                return ComStatus::Ok;
            }
            case InvokeKind::Call:
                return failWith(ComStatus::NotSupported, QStringLiteral("%1.%2 はメソッドではありません").arg(progId, m->name));
            }
        }
        // Only methods reach this point, because every property case returned inside the switch.
        if (kind != InvokeKind::Call)
            return failWith(ComStatus::NotSupported, QStringLiteral("%1.%2 はプロパティではありません").arg(progId, m->name));
        // For example, a method added with 2 arguments and called with 3 gives BadParamCount, and
        // the message carries both counts.
        if (argc != m->argCount)
            return failWith(ComStatus::BadParamCount,
                            QStringLiteral("%1.%2 の引数は %3 個です (%4 個渡されました)").arg(progId, m->name).arg(m->argCount).arg(argc));
        // Arguments are copied into a vector. Whatever the method throws is caught below.
        const Value r = m->method(std::vector<Value>(args, args + argc));
        if (result) *result = r;
        return ComStatus::Ok;
    } catch (const std::exception& e) {
        // Uses the name as the caller wrote it, since the member may not have been found.
        return failWith(ComStatus::Failed, QStringLiteral("%1.%2: %3").arg(progId, name, QString::fromUtf8(e.what())));
    } catch (...) {
        return failWith(ComStatus::Failed, QStringLiteral("%1.%2 が失敗しました").arg(progId, name));
    }
}

// ------------------------------------------------------------------ module

ServerModule::ServerModule(ComClassInfo info, Creator create) : info_(std::move(info)), create_(std::move(create)) {}

// Only the module's own interface id is served. The object gets its first reference here, so the
// caller receives it with a count of 1 and must release it.
ComStatus ServerModule::Factory::createInstance(const QUuid& iid, IComObject** out, QString* message) noexcept {
    if (!out) return ComStatus::Failed;
    *out = nullptr;
    if (iid != m_.info_.iid) {
        if (message)
            *message = QStringLiteral("%1 はインターフェイス %2 を持ちません").arg(m_.info_.progId(), iid.toString(QUuid::WithBraces).toUpper());
        return ComStatus::NoInterface;
    }
    try {
        // If the creator throws, *out stays null and there is nothing to release.
        ComObjectBase* o = m_.create_(m_);
        o->addRef();
        *out = o;
        return ComStatus::Ok;
    } catch (const std::exception& e) {
        if (message) *message = QStringLiteral("%1 を作成できません: %2").arg(m_.info_.progId(), QString::fromUtf8(e.what()));
    } catch (...) {
        if (message) *message = QStringLiteral("%1 を作成できません").arg(m_.info_.progId());
    }
    return ComStatus::Failed;
}

// The interface id is not checked. The factory is a member of the module and is not reference
// counted, so every call returns the same pointer.
ComStatus ServerModule::getClassObject(const QUuid* clsid, const QUuid* iid, IClassFactory** out) noexcept {
    (void)iid;
    if (!out || !clsid) return ComStatus::Failed;
    *out = nullptr;
    if (*clsid != info_.clsid) {
        // This export has no message parameter, so the text goes to the per-thread slot.
        comSetErrorInfo(QStringLiteral("%1 はクラス %2 を提供しません").arg(info_.libraryName, clsid->toString(QUuid::WithBraces).toUpper()));
        return ComStatus::ClassNotAvailable;
    }
    *out = &factory_;
    return ComStatus::Ok;
}

ComStatus ServerModule::canUnloadNow() const noexcept {
    // Any live WindowLife keeps the library in use, even when no object is alive.
    return objects_.load() == 0 && windows_.load() == 0 ? ComStatus::Ok : ComStatus::False;
}

// dladdr names the loaded file that contains this module's address, which is the library itself.
// The result is empty when it cannot tell.
QString ServerModule::libraryFile() const {
    Dl_info dl{};
    if (!dladdr(static_cast<const void*>(this), &dl) || !dl.dli_fname) return {};
    return QFileInfo(QFile::decodeName(dl.dli_fname)).absoluteFilePath();
}

ComStatus ServerModule::registerServer() noexcept {
    try {
        const QString lib = libraryFile();
        const QString reg = Com::registryPath();
        if (lib.isEmpty()) {
            comSetErrorInfo(QStringLiteral("%1: ライブラリのパスがわかりません").arg(info_.libraryName));
            return ComStatus::Failed;
        }
        // Stored relative to the registry. For example, registry /opt/app/components.reg and
        // library /opt/app/lib/libX.so give "lib/libX.so".
        const QString rel = QFileInfo(reg).absoluteDir().relativeFilePath(lib);
        QString message;
        const ComStatus s = ComRegistry::update(reg, [&](std::vector<ComRegEntry>& entries) {
            // Any earlier line for this class is removed first, so registering again replaces the
            // line instead of duplicating it. The new line goes last.
            std::erase_if(entries, [&](const ComRegEntry& e) { return e.clsid == info_.clsid; });
            entries.push_back(ComRegEntry{info_.clsid, rel, info_.iid, info_.progId(), info_.typeLib});
        }, &message);
        if (s != ComStatus::Ok) comSetErrorInfo(message);
        return s;
    } catch (...) {
        comSetErrorInfo(QStringLiteral("%1 を登録できません").arg(info_.libraryName));
        return ComStatus::Failed;
    }
}

ComStatus ServerModule::unregisterServer() noexcept {
    try {
        QString message;
        const ComStatus s = ComRegistry::update(Com::registryPath(), [&](std::vector<ComRegEntry>& entries) {
            // A class that isn't listed is not an error. The file is still rewritten, and a
            // missing file is created holding only the header.
            std::erase_if(entries, [&](const ComRegEntry& e) { return e.clsid == info_.clsid; });
        }, &message);
        if (s != ComStatus::Ok) comSetErrorInfo(message);
        return s;
    } catch (...) {
        comSetErrorInfo(QStringLiteral("%1 の登録を解除できません").arg(info_.libraryName));
        return ComStatus::Failed;
    }
}
