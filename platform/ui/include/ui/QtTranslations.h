// The toolkit's own texts in Dutch: the standard buttons, context menus and dialogs that Qt
// draws itself read Dutch once its Dutch translations are installed. Debian ships them
// (qt6-translations-l10n) in the folder QLibraryInfo names for translations.
#pragma once

class QCoreApplication;

namespace ui {

// Installs Qt's Dutch translations on the application, once per process. False when the
// translation file cannot be found or read; the program then goes on with Qt's English texts.
bool installQtTranslations(QCoreApplication& app);

} // namespace ui
