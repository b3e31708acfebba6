// Build step: yubin_dict <json folder> <output file>. Makes the postal
// dictionary shipped beside the program; with no source folder (no network
// at set-up) the dictionary is empty and the build goes on.
#include "app/core/YubinDictionary.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: yubin_dict <json folder> <output file>\n");
        return 2;
    }
    try {
        const int rows = BuildYubinDictionary(args[1], args[2]);
        if (!QDir(args[1]).exists())
            std::fprintf(stderr, "yubin_dict: %s not found; the postal dictionary is empty "
                                 "(run scripts/deps with network access, then build again)\n",
                         qPrintable(args[1]));
        else
            std::printf("yubin_dict: %d postal codes\n", rows);
    } catch (const DbError& e) {
        std::fprintf(stderr, "yubin_dict: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
