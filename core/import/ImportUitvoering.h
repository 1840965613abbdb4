// The three import runs, without widgets: a flat ledger file, a ledger XML file and a payroll
// XML file, each into the working database of its type. Before a run its caller checks the
// name (naamRegel), makes that database the shared connection (kiesDatabase) and checks that
// a ledger name is free in it (naamBezet); after a payroll run it takes the new employer
// (rondLoonAf). Each run shows its progress on an ImportVoortgang (none: nothing shown) and
// returns its Fout; the messages, the cursor and the dialog's controls are the caller's.
#pragma once

#include "Fout.h"
#include "Melding.h"

#include <QString>

#include <cstdint>
#include <string>

namespace kpw {

class GedeeldeVerbinding;
class ImportVoortgang;

class ImportUitvoering {
public:
    // A payroll run that a thrown failure cut off; anything else it reports has been shown by
    // the payroll pipeline already.
    static constexpr long kLoonOnderbroken = -1;

    // The import types, numbered as the main window's tabs.
    static constexpr int kAdf = 0;
    static constexpr int kXaf = 1;
    static constexpr int kXas = 2;

    ImportUitvoering(GedeeldeVerbinding& verbinding, ImportVoortgang* voortgang);

    // The message of the first rule that the name of a data set of the type breaks (a ledger
    // name may also not start as the tables the database layer hides); empty when it keeps them.
    static QString naamRegel(int type, const QString& naam);
    // Makes the working database of the type the shared connection; false when it cannot be.
    static bool kiesDatabase(int type);
    // True when a new ledger data set cannot take the name in the working database (or there is
    // none); a payroll name is never taken.
    static bool naamBezet(int type, const std::string& naam);

    // The flat ledger file at pad as the data set naam: what an unfinished import of the name
    // left goes, the tables are made and the rows read, all in one transaction. On failure
    // nothing of the data set stays; a file cut short inside a record is the Fout
    // AdfLezer::kBestandOnvolledig, whose text is for the auditor.
    Fout vulTabel(const std::string& naam, const std::string& pad);

    // The ledger XML file at pad (type code soort) as the data set naam. The shared connection
    // is closed while the ledger loader writes the file and open again when the run returns,
    // whatever its outcome. A file the loader rejects is no Fout: bestandOngeldig() then says
    // so, and what was read stays for the caller to remove. A write the database refused (no
    // room, no write access) is the Fout of the database layer, with the run's tables removed
    // where that can be done.
    Fout LeesXML(const std::string& naam, const std::string& soort, const std::string& pad);
    bool bestandOngeldig() const { return m_bestandOngeldig; }

    // The payroll XML file at xmlPad for the investigation naam: the payroll loader, the
    // post-import pipeline and the new employer's totals query, in one transaction: after a
    // failure of any the file is as it was before the run, its log emptied when the database
    // refused a write. Any other failure has been shown (Fout without text); one thrown out of
    // the loader or pipeline gives kLoonOnderbroken, with the progress left as it stood. A write the
    // database refused (no room, no write access), and a file that another program held past the
    // busy time at the begin or the commit, are not shown: each is the Fout of the database layer
    // (dao::errFileLocked for the latter), for the caller to tell.
    Fout LeesXASBestand(const std::string& naam, const std::string& xmlPad);
    // The payroll loader's warnings of the last payroll run that it loaded: the elements it
    // did not know and skipped, counted per name (LoonWaarschuwingen). Empty when it skipped none.
    const std::string& loonWaarschuwingen() const { return m_loonWaarschuwingen; }
    // After a good payroll run: every reader of the shared connection lets go, so that it reads
    // what the run wrote beside it; the newest employer of the payroll database (0 when it
    // cannot be read) becomes gInhoudingsplichtigeId, and the wait text goes.
    std::int32_t rondLoonAf();

private:
    bool laadEnVerwerk(const std::string& naam, const std::string& xmlPad);
    bool voerLoonRunUit(dao::JoinedTransaction& run, const std::string& bestand, const std::string& naam,
                        const std::string& xmlPad);
    bool schrijfLoonQuery(const std::string& bestand);
    bool verwerkNietBegonnen();
    void ruimOnvoltooideOp();
    void legLogLeeg();
    void stopLoonVoortgang();
    VoortgangsMelder loonStap() const;

    GedeeldeVerbinding& m_verbinding;
    ImportVoortgang* m_voortgang;
    bool m_bestandOngeldig = false;
    std::string m_loonWaarschuwingen;
};

} // namespace kpw
