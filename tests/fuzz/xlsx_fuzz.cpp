// Fuzz target of the .xlsx reader.
#include "tests/fuzz/SheetFuzz.h"

namespace {

// Passes each call straight to ReadXlsxRange, so FuzzSheets gets a single plain function with the
// callback type it hands every reader.
XlsReadResult readXlsx(const QString& path, const QString& sheet, const XlsRange& range,
                       const std::function<bool(const QStringList&)>& onRow) {
    return ReadXlsxRange(path, sheet, range, onRow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSheets(readXlsx, "fuzz.xlsx", {QStringLiteral("Sheet1"), QStringLiteral("Café")}, data, size);
}
