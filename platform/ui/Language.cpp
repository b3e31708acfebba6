/*
 * Loads qtbase's Japanese catalogue from Qt's translations directory. When loading fails, the
 * translator is deleted at once, so nothing is left installed or owned.
 */
#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* InstallQtJapanese() {
    // Parenting to the application instance makes it the owner, so the application object must
    // exist before this call.
    auto* qtbase = new QTranslator(QCoreApplication::instance());
    if (!qtbase->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtbase;
        return nullptr;
    }
    QCoreApplication::installTranslator(qtbase);
    return qtbase;
}
