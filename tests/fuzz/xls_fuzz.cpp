// Fuzz target of the .xls reader (FreeXL behind our wrapper): any bytes end
// in rows or a refusal, never in a crash, a hang or a huge allocation.
#include "platform/xls/SheetReaders.h"
#include "tests/fuzz/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = FuzzFile("fuzz.xls", data, size);
    const XlsRange range{1, 40, 1, 8};
    for (const QString& sheet : {QStringLiteral("Sheet1"), QStringLiteral("漢字名")}) {
        const XlsReadResult r = ReadXlsRange(path, sheet, range, [](const QStringList& cells) {
            if (cells.size() != 8) std::abort();
            return true;
        });
        if (!r.ok && r.reason.isEmpty()) std::abort();
    }
    return 0;
}
