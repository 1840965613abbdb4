// The values a pick list offers for one field of one table: the distinct values read through
// the database layer's cursor, each turned into the text the list shows ("<leeg>" for Null or
// blank, a text as a criterion writes it, Doubles with at least two decimals and all that they
// hold, dates as dd-mm-yyyy). The journal, account and relation
// codes of a flat-ledger mutation table are shown as code, " - " and the description of their
// master row. Widget-free; the value pick list shows the result.
#pragma once

#include "Fout.h"
#include "WaardeLijstModel.h"

#include <dao/Dao.h>

#include <QLocale>

#include <memory>
#include <string>
#include <vector>

namespace kpw {

class BeschikbareWaarden {
public:
    // The items of field sVeld of table sTabel (its stored name: data-set prefix, "_", suffix),
    // in the order read. A failure (no "_" in the name, a query that does not run) is returned
    // with the number and text of the database and the pick list's load as its source.
    static Fout Lees(const std::shared_ptr<dao::Database>& db, const std::string& sTabel, const std::string& sVeld,
                     const QLocale& locale, std::vector<WaardeItem>& uit);

    // True for dagboekcode, grootboekrekeningcode and relatiecode of a table whose suffix is
    // "mutaties" (any case): their items carry the master row's description.
    static bool IsCodeVeld(const std::string& sTabel, const std::string& sVeld);
    // The code of a code field's item: the text before the first " - " when it stands at the
    // second character or later; any other text whole.
    static std::string KnipCode(const std::string& sTekst);
    // What a pick-list piece is compared with: for a code field the text before the first
    // " - " (if any), else the whole text.
    static std::string Sleutel(const std::string& sTekst, bool bCodeVeld);
};

} // namespace kpw
