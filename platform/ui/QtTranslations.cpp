// Qt's Dutch translations; see ui/QtTranslations.h.
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool installQtTranslations(QCoreApplication& app)
{
    // The program's texts are Dutch whatever the system's language, so the toolkit's are too.
    static QTranslator* translator = nullptr;
    if (translator != nullptr)
        return true;
    auto* candidate = new QTranslator(&app);
    if (!candidate->load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(candidate)) {
        delete candidate;
        return false;
    }
    translator = candidate;
    return true;
}

} // namespace ui
