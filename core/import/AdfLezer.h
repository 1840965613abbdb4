// The flat ledger file reader: imports one ADF file into the tables of a new data set of the
// ledger database (<naam>_Bedrijf, _Mutaties, _Dagboeken, _Grootboekrekeningen, _Relaties,
// _Vonkelier). Widget-free; the import dialog drives it and shows its progress.
//
// File layout (positions are 1-based bytes; Windows-1252 text; lines end at CR, LF or CR LF).
// The first line is the header record (274 bytes; its fields are the table of AdfKopRecord.h),
// every further non-blank line one mutation record; what a line holds beyond its record is
// ignored, and a shorter line that ends reads its missing fields as empty. A file that stops
// without a line end inside its last record, header included, was cut short and is refused.
//
//   mutation record (496)
//   pos  len  column
//     1   20  dagboekcode (journal code)
//    21   30  omschrijving of the journal
//    51    5  periode
//    56   10  volgnummer
//    66    5  regelnummer
//    71   20  journaalpostcode
//    91   10  verwerkingsdatum
//   101   15  grootboekrekeningcode (account code)
//   116   5/15/30  soort, cluster, omschrijving of the account
//   166   10  mutatiedatum
//   176   15  boekstuknummer
//   191    5  mutatiesoort
//   196   15  externe koppeling
//   211/226/241 15 kostenplaats, kostensoort, kostendrager
//   256   30  omschrijving
//   286   16  debet (two implied decimals)
//   302   16  credit (two implied decimals)
//   318    5  btwcode
//   323   10  valuta
//   333   13  koers (six implied decimals)
//   346   15  relatiecode
//   361..496  soort 5, fiscaalnummer 16, naam 30, adres 30, postcode 10, plaats 30, land 15
//             of the relation
//
// Journals, accounts and relations are kept in hashed tables while reading (codes compare
// without regard to case, as the text columns do) and written when the last line has been
// read, with their totals and balances; then the closing "Totaal" account row and the header's
// control totals follow.
#pragma once

#include "AdfVoortgang.h"

#include "dao/Dao.h"

#include <functional>
#include <memory>
#include <string>

namespace kpw {

class AdfLezer {
public:
    // The failure number of a file that stops inside a record: a copy cut short. Its text says
    // which file and line, for the auditor.
    static constexpr long kBestandOnvolledig = 1062;

    AdfLezer(dao::Database& db, std::string naam, AdfVoortgang* voortgang = nullptr);
    ~AdfLezer();

    // Creates the data set's tables; false with the reason in fout.
    using StructuurStap = std::function<bool(dao::Error& fout)>;

    // The whole import inside one transaction of the workspace: the structure step, the
    // file-type row, every line and the closing totals. On any failure everything is rolled
    // back and false returned (see fout()); a file whose last line has no line end and is
    // shorter than its record is such a failure (kBestandOnvolledig).
    [[nodiscard]] bool vulTabel(dao::Workspace& workspace, const std::string& pad,
                                const StructuurStap& structuurStap);

    // The rows only: the tables exist and the caller holds the transaction.
    [[nodiscard]] bool lees(const std::string& pad);

    const dao::Error& fout() const { return m_fout; }

private:
    class Stamtabel;
    bool mislukt(std::string beschrijving, long nummer = 0);
    bool mislukDao(const std::string& bron);
    bool stamMislukt(const dao::Error& fout, long nummer);
    bool bereidVoor();
    bool leesBedrijf(std::string_view regel);
    bool leesMutatie(std::string_view regel);
    bool sluitAf();
    std::string tabel(const char* achtervoegsel) const;

    dao::Database& m_db;
    std::string m_naam;
    AdfVoortgang* m_voortgang;
    std::unique_ptr<dao::Statement> m_bedrijf;
    std::unique_ptr<dao::Statement> m_mutatie;
    std::unique_ptr<Stamtabel> m_dagboeken;
    std::unique_ptr<Stamtabel> m_grootboek;
    std::unique_ptr<Stamtabel> m_relaties;
    dao::Error m_fout;
    int m_aantalRegels = 0;
};

} // namespace kpw
