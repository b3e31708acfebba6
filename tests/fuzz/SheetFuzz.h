#pragma once
// What the two workbook targets share: the input written to a file and read
// as a range of two sheets by one reader; rows of the range's width or a
// refusal with a reason, never a crash, a hang or a huge allocation.
#include "platform/xls/SheetReaders.h"
#include "tests/fuzz/FuzzFile.h"

#include <cstdlib>
#include <initializer_list>

template <typename Reader>
int FuzzSheets(Reader reader, const char* fileName, std::initializer_list<QString> sheets, const std::uint8_t* data,
               std::size_t size) {
    const QString path = FuzzFile(fileName, data, size);
    const XlsRange range{1, 40, 1, 8};
    for (const QString& sheet : sheets) {
        const XlsReadResult r = reader(path, sheet, range, [](const QStringList& cells) {
            if (cells.size() != 8) std::abort();
            return true;
        });
        if (!r.ok && r.reason.isEmpty()) std::abort();
    }
    return 0;
}
