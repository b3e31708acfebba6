// Fuzz target of the LHA reader: any bytes are listed and every member
// extracted, which ends in data whose CRC matched or a refusal, never in a
// crash or a write outside the target file.
#include "platform/lzh/Lzh.h"
#include "tests/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString archive = FuzzFile("fuzz.lzh", data, size);
    const QString target = FuzzFolder() + QStringLiteral("/member.out");
    QString error;
    for (const LzhEntry& e : ListLzh(archive, &error)) {
        LzhReport(e);
        if (!e.directory()) ExtractLzh(archive, e.name, target);
    }
    return 0;
}
