// The header panel of a ledger data set (ToonBedrijfsgegevens): the fields of its header
// table, for a ledger XML data set the three control totals of its mutation table (number of
// entries, total debit, total credit), then its file type and file name. Called by the
// display of a ledger data-set node.
#pragma once

#include <QString>

namespace kpw {

class KopVelden;

class Bedrijfsgegevens {
public:
    explicit Bedrijfsgegevens(KopVelden& velden);

    // sType: the file type in lower case ("xaf" or "adf"); sTabel: the header table, bare or
    // quoted as in SQL. Replaces every pair shown. True when the panel is complete; a failure
    // of the totals (or a header table name without "_") shows "Er is een fout opgetreden bij
    // het tonen van bedrijfsgegevens van een <sType> bestand." and leaves out the file type.
    bool ToonBedrijfsgegevens(const QString& sType, const QString& sTabel);

private:
    bool toonTotalen(const QString& prefix, int& i);

    KopVelden& m_velden;
};

} // namespace kpw
