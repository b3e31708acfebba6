// Fuzz target of the comma-separated text reader: any bytes end in rows or a
// refusal naming a line, never in a crash or a hang; every row has the
// header's field count.
#include "platform/text/CsvReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int n = -1;
    const CsvReadResult r = ReadCsvBytes(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), [&n](int fields) { n = fields; },
        [&n](const QStringList& fields) {
            if (fields.size() != n) std::abort();
            return true;
        });
    if (!r.ok && (r.line < 1 || r.reason.isEmpty())) std::abort();
    return 0;
}
