// Fixture of the main-window tests that import the fixture files through the window's import
// button and the real import dialog: the files are copied to an import folder of the test's
// own, which the settings name as the last one used.
#pragma once

#include "HoofdschermOmgeving.h"

#include <QString>

#include <functional>

namespace kpw { class dlg_ImportExport; }

namespace kpwtest {

class ImportOmgeving : public HoofdschermOmgeving {
protected:
    void SetUp() override;

    kpw::dlg_ImportExport* dialoog() const;
    // Presses knp_Importeren; while the dialog is up, kies() runs in it.
    void metDialoog(const std::function<void(kpw::dlg_ImportExport&)>& kies);
    // Chooses the type (0 ADF, 1 XAF, 2 XAS), the file and the name in the dialog.
    static void vulIn(kpw::dlg_ImportExport& dlg, int type, const QString& bestand, const QString& naam);
    static void knop(kpw::dlg_ImportExport& dlg, const char* naam);
    // Imports the file of the type under the name through the dialog.
    void importeer(int type, const QString& bestand, const QString& naam);
    // Shows the first employer's child node of that kind ("Looncomponent" or "Werknemer").
    void toonLoonKnoop(const QString& soort);

    QString m_dossier;
};

} // namespace kpwtest
