// The twelve values of the header preview, one per preview box of the import dialog, in the
// order of the boxes' names. Empty texts show empty boxes.
#pragma once

#include <QString>

namespace kpw {

struct KopGegevens {
    QString naam;               // txtNaam
    QString adres;              // txtAdres
    QString plaats;             // txtPlaats
    QString fiscaalnummer;      // txtFiscaalnummer
    QString aantalMutaties;     // txtAanaalMutaties
    QString datumAanmaak;       // txtDatumAanmaak
    QString versie;             // txtVersie
    QString boekhoudpakket;     // txtBoekhoudpakket
    QString admincode;          // txtAdmincode
    QString jaar;               // txtJaar
    QString debet;              // txtDebet
    QString credit;             // txtCredit

    bool operator==(const KopGegevens&) const = default;
};

} // namespace kpw
