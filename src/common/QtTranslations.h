#pragma once
// Qt's own texts in the user's language: the print, page set-up, font, colour
// and file dialogs, the standard buttons of a button box, the editors' context
// menus. They come from Qt's translations folder (on Debian the package
// qt6-translations-l10n); without a translation for the language they stay
// English. The captions the system gives itself are set in the code and never
// translated: the message boxes' titles and buttons, the folder dialog's and
// the chart dialogs' "OK" and "Cancel".

#include <QLocale>

// Installs Qt's translation for the languages of `locale` (the user's locale
// unless named) on the running application, in place of the one installed
// before (if any); true when one was found. The programs call it once at
// start.
bool installQtTranslations(const QLocale &locale = QLocale::system());
