// The central message routine, the progress line of a payroll run and the export row limit.
#include "Melding.h"

#include "Algemeen.h"

#include <ui/MessageBox.h>
#include <ui/OverrideCursor.h>

#include <QCoreApplication>


namespace kpw {
namespace {

// Qt's fromStdString reads the bytes as UTF-8, so every std::string message of this file is taken
// as UTF-8.
QString tekst(const std::string& s)
{
    return QString::fromStdString(s);
}

// A count of the StilleDatabaseFouten alive, not a flag: with two nested ones the inner destructor
// brings it from 2 to 1, and boxes stay silent until the outer one ends too.
int gStilleDatabaseFouten = 0;

} // namespace

QString MeldingTekst(const QString& sMelding, const Fout& fout)
{
    // An upper-case F on the command line asks for the failure's number and text.
    if (fout.pending() && gOpdrachtRegel.find('F') != std::string::npos) {
        // Example: with F on the command line, a pending failure numbered 7 and described "X"
        // turns "Mislukt" into "Mislukt", a blank line, then "Fout: 7-X".
        return sMelding + QStringLiteral("\r\n\r\nFout: ") + QString::number(fout.Number) + QLatin1Char('-')
             + tekst(fout.Description);
    }
    return sMelding;
}

void ToonMelding(const QString& sMelding, int stijl, const QString& sTitel, const Fout& fout)
{
    ui::restoreDefaultCursor();
    ui::showMessageBox(MeldingTekst(sMelding, fout), sTitel, stijl);
}

void ToonMelding(const std::string& sMelding, int stijl, const QString& sTitel, const Fout& fout)
{
    ToonMelding(tekst(sMelding), stijl, sTitel, fout);
}

void ToonMelding(const char* sMelding, int stijl, const QString& sTitel, const Fout& fout)
{
    // A null pointer shows an empty box instead of being read.
    ToonMelding(QString::fromUtf8(sMelding ? sMelding : ""), stijl, sTitel, fout);
}

void ToonMeldingMetDetails(const QString& sMelding, const QString& sDetails, int stijl, const QString& sTitel)
{
    ui::restoreDefaultCursor();
    // Unlike ToonMelding, no failure is appended here, even when the command line holds an F.
    ui::showMessageBox(sMelding, sDetails, sTitel, stijl);
}

void ToonDatabaseFout(const std::string& sOmschrijving)
{
    if (StilleDatabaseFouten::actief())
        return;
    // This bypasses ToonMelding: no pointer reset and no failure suffix, with a fixed OK button
    // and no icon.
    ui::showMessageBox(tekst(sOmschrijving), QString::fromLatin1(kApplicatieTitel), ui::Buttons::Ok, ui::Icon::None);
}

StilleDatabaseFouten::StilleDatabaseFouten()
{
    ++gStilleDatabaseFouten;
}

StilleDatabaseFouten::~StilleDatabaseFouten()
{
    --gStilleDatabaseFouten;
}

bool StilleDatabaseFouten::actief()
{
    return gStilleDatabaseFouten > 0;
}

void ToonVoortgang(const VoortgangsMelder& weergave, const QString& sRegel1, const QString& sRegel2)
{
    // Progress is a courtesy: a failure to show it never stops the work it reports on.
    try {
        if (weergave)
            weergave(sRegel1 + QStringLiteral("\r\n") + sRegel2);
    } catch (...) {
    }
    // Outside the try, so pending events still run when the display threw; skipped where no
    // application object exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool ControleerAantalRegels(std::int32_t lAantal)
{
    constexpr std::int32_t maximum = 10000;
    // Worked cases: 0 and 10001 show a box and give false, 10000 gives true, and -5 passes both
    // tests and gives true.
    if (lAantal == 0) {
        ToonMelding("Er zijn geen regels voor de export aanwezig!", vbOKOnly | vbExclamation);
        return false;
    }
    if (lAantal > maximum) {
        ToonMelding(QStringLiteral("Er zijn teveel regels voor de export aanwezig!\r\nHet aantal regels ")
                        + QString::number(lAantal) + QStringLiteral(" is groter dan het maximum van ")
                        + QString::number(maximum) + QLatin1Char('.'),
                    vbOKOnly | vbExclamation);
        return false;
    }
    return true;
}

QString HelpdeskTekst()
{
    return QStringLiteral("Neem a.u.b. contact op met de helpdesk!");
}

QString OnbekendeFoutTekst()
{
    return QStringLiteral("Er is een onbekende fout opgetreden.\r\n") + HelpdeskTekst();
}

} // namespace kpw
