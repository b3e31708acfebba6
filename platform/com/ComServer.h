#pragma once
// The component side: the base of a component class (members declared in
// interface order, looked up by name without regard to case), the library's
// module record, and the macro that defines the four exports.
//
//   static ServerModule module({"CustFinder", "ClsKokyakuST", clsid, iid, typelib},
//                              [](ServerModule& m) -> ComObjectBase* { return new ClsKokyakuST(m); });
//   VKT_COM_SERVER(module)

#include "platform/com/ComTypes.h"

#include <QString>
#include <QUuid>
#include <atomic>
#include <functional>
#include <vector>

struct ComClassInfo {
    QString libraryName;  // "CustFinder"
    QString className;    // "ClsKokyakuST"
    QUuid clsid;
    QUuid iid;
    QUuid typeLib;
    QString progId() const { return libraryName + u'.' + className; }
};

class ServerModule;

class ComObjectBase : public IComObject {
public:
    explicit ComObjectBase(ServerModule& module);
    ComObjectBase(const ComObjectBase&) = delete;
    ComObjectBase& operator=(const ComObjectBase&) = delete;

    std::int32_t addRef() noexcept override;
    std::int32_t release() noexcept override;
    ComStatus invoke(InvokeKind kind, const QString& name, const Value* args, int argc, Value* result,
                     QString* message) noexcept override;

protected:
    virtual ~ComObjectBase();
    ServerModule& module() const { return module_; }

    // Variant properties take any value; Currency and Boolean properties
    // convert what they are given as the original platform's let does, and
    // refuse what does not convert (Null, a date, a text that is no number).
    enum class PropType { Variant, Currency, Boolean };
    // `field` belongs to the derived object. A fresh property is set here:
    // Empty for a variant, 0 for currency, False for a Boolean.
    void addProperty(const QString& name, Value* field, PropType type = PropType::Variant, bool readOnly = false);
    void addMethod(const QString& name, int argCount, std::function<Value(const std::vector<Value>&)> fn);
    void addMethod(const QString& name, std::function<Value()> fn);

private:
    struct Member {
        QString name;
        Value* field = nullptr;
        PropType type = PropType::Variant;
        bool readOnly = false;
        int argCount = 0;
        std::function<Value(const std::vector<Value>&)> method;
    };
    const Member* find(const QString& name) const;
    ServerModule& module_;
    std::atomic<std::int32_t> refs_{0};
    std::vector<Member> members_;
};

// Converts for a typed property; false when the value does not fit.
bool comCoerce(const Value& in, bool currency, Value& out);

class ServerModule {
public:
    using Creator = std::function<ComObjectBase*(ServerModule&)>;
    ServerModule(ComClassInfo info, Creator create);
    ServerModule(const ServerModule&) = delete;
    ServerModule& operator=(const ServerModule&) = delete;

    const ComClassInfo& info() const { return info_; }

    // The four exports.
    ComStatus getClassObject(const QUuid* clsid, const QUuid* iid, IClassFactory** out) noexcept;
    ComStatus canUnloadNow() const noexcept;
    ComStatus registerServer() noexcept;
    ComStatus unregisterServer() noexcept;

    int liveObjects() const { return objects_.load(); }
    int liveWindows() const { return windows_.load(); }

    // Held by a window of the library for as long as it exists.
    class WindowLife {
    public:
        explicit WindowLife(ServerModule& m) : m_(m) { ++m_.windows_; }
        ~WindowLife() { --m_.windows_; }
        WindowLife(const WindowLife&) = delete;
        WindowLife& operator=(const WindowLife&) = delete;
    private:
        ServerModule& m_;
    };

private:
    friend class ComObjectBase;
    class Factory : public IClassFactory {
    public:
        explicit Factory(ServerModule& m) : m_(m) {}
        ComStatus createInstance(const QUuid& iid, IComObject** out, QString* message) noexcept override;
    private:
        ServerModule& m_;
    };
    QString libraryFile() const;

    ComClassInfo info_;
    Creator create_;
    Factory factory_{*this};
    std::atomic<int> objects_{0};
    std::atomic<int> windows_{0};
};

// The message that goes with the status of the last export called on this
// thread (registration has no other way to say why it failed).
void comSetErrorInfo(const QString& message);
QString comTakeErrorInfo();

#define VKT_COM_EXPORT extern "C" __attribute__((visibility("default")))
#define VKT_COM_SERVER(module)                                                                          \
    VKT_COM_EXPORT ComStatus DllGetClassObject(const QUuid* clsid, const QUuid* iid, IClassFactory** out) \
    { return (module).getClassObject(clsid, iid, out); }                                               \
    VKT_COM_EXPORT ComStatus DllCanUnloadNow() { return (module).canUnloadNow(); }                      \
    VKT_COM_EXPORT ComStatus DllRegisterServer() { return (module).registerServer(); }                  \
    VKT_COM_EXPORT ComStatus DllUnregisterServer() { return (module).unregisterServer(); }
