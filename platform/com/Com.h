#pragma once
// The caller's side of the component system: create an object of a
// registered class by its class identifier and talk to it late-bound, by
// member name (without regard to case), with Values. Failures arrive as
// status codes from the library and are raised here as ComError.

#include "platform/com/ComTypes.h"

#include <QString>
#include <QUuid>
#include <stdexcept>
#include <vector>

class ComError : public std::runtime_error {
public:
    ComError(ComStatus status, const QString& message)
        : std::runtime_error(message.toStdString()), status_(status), message_(message) {}
    ComStatus status() const { return status_; }
    const QString& message() const { return message_; }
private:
    ComStatus status_;
    QString message_;
};

// A reference to a live object; copies share it, the last one releases it.
class ComObject {
public:
    ComObject() = default;
    ComObject(const ComObject& o);
    ComObject(ComObject&& o) noexcept;
    ComObject& operator=(ComObject o) noexcept;
    ~ComObject();

    bool isNull() const { return p_ == nullptr; }
    void release();

    Value get(const QString& name) const;
    void put(const QString& name, const Value& v) const;
    Value call(const QString& name, const std::vector<Value>& args = {}) const;
    template <class... A>
    Value call(const QString& name, const A&... args) const requires(sizeof...(A) > 0) {
        return call(name, std::vector<Value>{Value(args)...});
    }

private:
    friend class ComAccess;
    explicit ComObject(IComObject* adopted) : p_(adopted) {}
    Value invoke(InvokeKind kind, const QString& name, const std::vector<Value>& args) const;
    IComObject* p_ = nullptr;
};

namespace Com {
// The registry in use: by default "components.reg" in the program's folder.
// An empty path restores the default.
QString registryPath();
void setRegistryPath(const QString& path);
QString defaultRegistryPath();

// Creates an object; raises ComError for an unregistered class, a missing
// or broken library, or a class without that interface.
ComObject create(const QUuid& clsid, const QUuid& iid);
ComObject create(const QString& clsid, const QString& iid);

// Calls the library's own registration into the registry in use.
void registerServer(const QString& libraryPath);
void unregisterServer(const QString& libraryPath);
// Asks the loaded library of a class whether it could be unloaded now
// (no object and no window alive). Raises ComError when it is not loaded.
bool canUnloadNow(const QUuid& clsid);
}  // namespace Com
