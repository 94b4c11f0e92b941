#pragma once

#include <QLocale>

namespace vsc {

// Loads Qt's own translations for locale (the texts of Qt's file and colour dialogs and of
// the standard buttons) from the folder where Qt keeps them, and installs them in the
// application. The program's own texts are not translated: they are written in Russian.
// Returns false, and installs nothing, when Qt has no translation for that locale.
bool installQtTranslations(const QLocale &locale);

} // namespace vsc
