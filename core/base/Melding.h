// The central message routine, the progress line of a payroll run and the export row limit.
// Every message box of the library goes through ToonMelding or, for boxes whose answer
// matters, straight through the message-box seam (ui/MessageBox.h).
#pragma once

#include "Fout.h"
#include "ModConstanten.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace kpw {

// Shows a message box with the given style number and title, after resetting the mouse
// pointer. When a failure is pending and the command line holds an upper-case "F", the
// failure's number and description are appended to the text.
void ToonMelding(const QString& sMelding, int stijl = vbOKOnly,
                 const QString& sTitel = QString::fromLatin1(kApplicatieTitel), const Fout& fout = {});
void ToonMelding(const std::string& sMelding, int stijl = vbOKOnly,
                 const QString& sTitel = QString::fromLatin1(kApplicatieTitel), const Fout& fout = {});
void ToonMelding(const char* sMelding, int stijl = vbOKOnly,
                 const QString& sTitel = QString::fromLatin1(kApplicatieTitel), const Fout& fout = {});

// The same with a longer text behind the box's details button (an empty one shows none).
void ToonMeldingMetDetails(const QString& sMelding, const QString& sDetails, int stijl = vbOKOnly,
                           const QString& sTitel = QString::fromLatin1(kApplicatieTitel));

// The box of the database classes: only the engine's error text, an OK button and the
// application title. Nothing while a StilleDatabaseFouten lives.
void ToonDatabaseFout(const std::string& sOmschrijving);

// While one lives, the boxes in which the database classes and the opening of the working
// databases show the engine's (English) text stay away: the caller reports the failure in one
// Dutch box of its own, and the failure stays in dao::LastError() for it. Start-up holds one
// while it opens the databases.
class StilleDatabaseFouten {
public:
    StilleDatabaseFouten();
    ~StilleDatabaseFouten();
    StilleDatabaseFouten(const StilleDatabaseFouten&) = delete;
    StilleDatabaseFouten& operator=(const StilleDatabaseFouten&) = delete;

    // True while one lives.
    static bool actief();
};

// The closing sentence of every unexpected failure, and the whole text of one whose cause is
// not named: one spelling for every handler.
QString HelpdeskTekst();
QString OnbekendeFoutTekst();

// The text ToonMelding shows for a message and a pending failure.
QString MeldingTekst(const QString& sMelding, const Fout& fout);

// Where a payroll run shows its step text: the import run passes its progress display's step
// line down to the payroll loader bridge and the post-import pipeline. None shows nothing.
using VoortgangsMelder = std::function<void(const QString& tekst)>;

// Shows "regel1 CR LF regel2" on weergave and lets pending events run once. Never fails.
void ToonVoortgang(const VoortgangsMelder& weergave, const QString& sRegel1, const QString& sRegel2 = {});

// The export row limit: true for 1 to 10000 rows (and for a negative count); 0 and more than
// 10000 rows show why and give false.
bool ControleerAantalRegels(std::int32_t lAantal);

} // namespace kpw
