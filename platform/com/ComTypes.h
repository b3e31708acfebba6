#pragma once
// What crosses the boundary between the program and a component library:
// status codes (never C++ exceptions), Values, and two small interfaces.
// Both sides link this layer and platform/db as shared libraries, so Value
// and QString have one definition in the process.

#include "platform/db/Value.h"

#include <QString>
#include <QUuid>
#include <cstdint>

enum class ComStatus : std::int32_t {
    Ok = 0,
    False = 1,              // a query answered "no" (DllCanUnloadNow: still in use)
    ClassNotAvailable = 2,  // the library does not serve that class
    NoInterface = 3,        // the class does not offer that interface
    UnknownName = 4,        // no member of that name
    TypeMismatch = 5,       // a value that the member cannot take
    BadParamCount = 6,      // wrong number of arguments
    NotSupported = 7,       // e.g. put on a read-only member, get on a method
    RegistryFailed = 8,     // the registry could not be read or written
    Failed = 9,             // anything else; the message says what
};

// Readable name of a status, for messages.
QString comStatusText(ComStatus s);

enum class InvokeKind : std::int32_t { Get, Put, Call };

// A live object of a component class. Reference counted; every entry point
// is noexcept and reports failure through its status and message.
class IComObject {
public:
    virtual std::int32_t addRef() noexcept = 0;
    virtual std::int32_t release() noexcept = 0;
    // Get: args empty, result receives the value. Put: args holds the one
    // new value. Call: args are the method's arguments, result its value.
    virtual ComStatus invoke(InvokeKind kind, const QString& name, const Value* args, int argc,
                             Value* result, QString* message) noexcept = 0;
protected:
    ~IComObject() = default;
};

class IClassFactory {
public:
    virtual ComStatus createInstance(const QUuid& iid, IComObject** out, QString* message) noexcept = 0;
protected:
    ~IClassFactory() = default;
};

// The four exports of every component library.
extern "C" {
using DllGetClassObjectFn = ComStatus (*)(const QUuid* clsid, const QUuid* iid, IClassFactory** out);
using DllCanUnloadNowFn = ComStatus (*)();
using DllRegisterServerFn = ComStatus (*)();
using DllUnregisterServerFn = ComStatus (*)();
}
