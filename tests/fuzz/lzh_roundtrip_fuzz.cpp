// Fuzz target of the LHA writer: any bytes, packed and read back, come back
// the same.
#include "platform/lzh/Lzh.h"
#include "tests/fuzz/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString source = FuzzFile("source.bin", data, size);
    const QString archive = FuzzFolder() + QStringLiteral("/round.lzh");
    const QString back = FuzzFolder() + QStringLiteral("/back.bin");
    QFile::remove(back);
    if (!WriteLzh(archive, QStringLiteral("vkt2data.mdb"), source).isEmpty()) std::abort();
    if (!ExtractLzh(archive, QStringLiteral("vkt2data.mdb"), back).isEmpty()) std::abort();
    QFile f(back);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    if (f.readAll() != QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))) std::abort();
    return 0;
}
