// comreg: registers component libraries in a component registry, as the
// build does for the libraries it makes.
//   comreg [--registry FILE] [--unregister] LIBRARY...
#include "platform/com/Com.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool unregister = false;
    QStringList libraries;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == u"--registry" && i + 1 < args.size()) Com::setRegistryPath(args[++i]);
        else if (args[i] == u"--unregister") unregister = true;
        else libraries << args[i];
    }
    if (libraries.isEmpty()) {
        std::fputs("usage: comreg [--registry FILE] [--unregister] LIBRARY...\n", stderr);
        return 2;
    }
    int failures = 0;
    for (const QString& lib : libraries) {
        try {
            if (unregister) Com::unregisterServer(lib);
            else Com::registerServer(lib);
        } catch (const ComError& e) {
            std::fprintf(stderr, "comreg: %s\n", e.message().toLocal8Bit().constData());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
