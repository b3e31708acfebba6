#pragma once
// Qt's own dialogs (files, colours, fonts, the standard buttons) in Japanese,
// from Debian's catalogue (qt6-translations-l10n). The message boxes name
// their buttons themselves, so they read in Japanese also without it.
class QTranslator;

// Installs Qt's Japanese catalogue in the application; the translator, owned
// by the application, or nullptr when the catalogue is not installed.
QTranslator* InstallQtJapanese();
