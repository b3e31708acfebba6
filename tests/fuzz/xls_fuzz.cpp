// Fuzz target of the .xls reader: the compound file, the BIFF records, the cells.
#include "tests/fuzz/SheetFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSheets(ReadXlsRange, "fuzz.xls", {QStringLiteral("Sheet1"), QStringLiteral("漢字名")}, data, size);
}
