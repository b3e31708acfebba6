// Fuzz target of the Jet reader: any bytes are opened, listed and read
// through; a file that is no sound Jet database must end in JetError, never
// in a crash.
#include "platform/jet/JetFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto j = JetFile::fromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        for (const QString& t : j->tables()) {
            j->columns(t);
            j->readRows(t, [](std::vector<Value>&&) {});
        }
    } catch (const JetError&) {
    }
    return 0;
}
