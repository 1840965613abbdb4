// The flat ledger file reader: header row, mutation rows, journals, accounts and relations
// with running totals, and the closing totals, all through prepared statements.
#include "AdfLezer.h"

#include "AdfKopRecord.h"
#include "AdfRegelBron.h"
#include "AdfVelden.h"
#include "DataSetTabellen.h"
#include "OpenFoutMelding.h"
#include "SqlNaam.h"
#include "TekstHulp.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kpw {

namespace {

// Source recorded on every failure raised through mislukt.
constexpr const char* kBron = "dlg_ImportExport.vulTabel";
constexpr long kFoutBestand = 53;       // file not found or unreadable
constexpr long kFoutLeeg = 62;          // input past end of file
constexpr long kFoutOverloop = 6;       // overflow

// Builds a parameterised insert. With kolommen {"code", "naam"} it gives INSERT INTO tabel
// (SqlNaam("code"), SqlNaam("naam")) VALUES (?, ?): one placeholder per column, in list order.
// Callers must therefore bind from 1 in that same order. The table name is used as given; callers
// pass it through tabel(), which already applies SqlNaam.
std::string invoegTekst(const std::string& tabel, const std::vector<std::string>& kolommen)
{
    std::string sql = "INSERT INTO " + tabel + " (";
    std::string waarden;
    for (std::size_t i = 0; i < kolommen.size(); ++i) {
        sql += (i ? ", " : "") + SqlNaam(kolommen[i]);
        waarden += i ? ", ?" : "?";
    }
    return sql + ") VALUES (" + waarden + ")";
}

// An empty description is stored as NULL rather than as an empty string.
void bindTekst(dao::Statement& st, int kolom, const std::string& tekst)
{
    if (tekst.empty())
        st.BindNull(kolom);
    else
        st.BindText(kolom, tekst);
}

// A text field bound straight from the line when it is plain ASCII, decoded otherwise.
void bindVeld(dao::Statement& st, int kolom, std::string_view veld)
{
    // A field with nothing left after kaleTekst is stored as NULL.
    veld = kaleTekst(veld);
    if (veld.empty()) {
        st.BindNull(kolom);
        return;
    }
    // The scan stops at the first byte of 0x80 or higher, and only such a field goes through
    // decodeer.
    for (const char c : veld) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            st.BindText(kolom, AdfVelden::decodeer(veld));
            return;
        }
    }
    st.BindText(kolom, veld);
}

// A date that datum could not read, blank or invalid, becomes NULL; the import does not fail on
// it.
void bindDatum(dao::Statement& st, int kolom, const std::optional<std::string>& datum)
{
    if (datum)
        st.BindText(kolom, *datum);
    else
        st.BindNull(kolom);
}

// Builds the key for m_index: the code with ASCII A to Z lowered and other bytes left as they are,
// so "KAS" and "Kas" find the same row. It writes into the caller's string, so one buffer can
// serve every line.
void vouw(std::string_view code, std::string& sleutel)
{
    sleutel.assign(code);
    for (char& c : sleutel)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

// One description column of a master table: its column name, and its 1-based position and length
// in the mutation line, as knip takes them.
struct Kolom {
    const char* naam;
    int positie;
    int lengte;
};

} // namespace

// One of the three master tables (journals, accounts, relations): the rows met so far in
// order of first appearance, found by code through a hash, with their running totals.
class AdfLezer::Stamtabel {
public:
    Stamtabel(std::string tabel, std::vector<Kolom> omschrijvend)
        : m_tabel(std::move(tabel)), m_omschrijvend(std::move(omschrijvend)) {}

    // Adds the line's amounts to the code's row; a new code takes its descriptions from this line.
    void boek(const std::string& code, std::string_view regel, double debet, double credit)
    {
        // m_sleutel is reused across calls. try_emplace copies it into the map only for a new
        // code, with m_rijen.size(), the index the new row will get, as its value.
        vouw(code, m_sleutel);
        auto [plek, nieuw] = m_index.try_emplace(m_sleutel, m_rijen.size());
        // The descriptions come from the first line with this code. Later lines with the same
        // code, in any case of letters, only add amounts, and the row keeps the spelling of that
        // first code.
        if (nieuw) {
            Rij rij;
            rij.code = code;
            for (const Kolom& k : m_omschrijvend)
                rij.teksten.push_back(AdfVelden::tekst(AdfVelden::knip(regel, k.positie, k.lengte)));
            m_rijen.push_back(std::move(rij));
        }
        // The map holds indexes rather than references, since push_back may move the rows.
        Rij& rij = m_rijen[plek->second];
        rij.debet += debet;
        rij.credit += credit;
    }

    // Writes every row with its totals and balances; false with the failure in fout (number 0
    // for an overflow).
    bool schrijf(dao::Database& db, dao::Error& fout) const
    {
        // The column order here is the bind order below: code, then the description columns in
        // constructor order, then the four totals.
        std::vector<std::string> kolommen = {"code"};
        for (const Kolom& k : m_omschrijvend)
            kolommen.emplace_back(k.naam);
        for (const char* k : {"totaal debet", "totaal credit", "Saldo debet", "Saldo credit"})
            kolommen.emplace_back(k);
        auto st = db.Prepare(invoegTekst(m_tabel, kolommen));
        if (!st) {
            fout = dao::LastError();
            return false;
        }
        // Rows are written in order of first appearance.
        for (const Rij& rij : m_rijen) {
            // leesMutatie rejects non-finite amounts before calling boek, so a non-finite total
            // here comes from the summing itself. The error names the row's code and carries
            // number 0.
            if (!std::isfinite(rij.debet) || !std::isfinite(rij.credit)) {
                fout = dao::Error{0, "Overloop in de totalen van " + rij.code, {}};
                return false;
            }
            // Statement parameters are 1-based.
            int k = 1;
            st->BindText(k++, rij.code);
            for (const std::string& t : rij.teksten)
                bindTekst(*st, k++, t);
            // Each total is rounded to cents, and the balance is rounded again after the
            // subtraction, then placed on one side only. Debet 250.00 and credit 400.50 give saldo
            // -150.50, so Saldo debet is 0 and Saldo credit is 150.50; equal totals put 0 on both
            // sides.
            const double debet = AdfVelden::opCenten(rij.debet);
            const double credit = AdfVelden::opCenten(rij.credit);
            const double saldo = AdfVelden::opCenten(debet - credit);
            st->BindDouble(k++, debet);
            st->BindDouble(k++, credit);
            st->BindDouble(k++, saldo > 0 ? saldo : 0.0);
            st->BindDouble(k++, saldo < 0 ? -saldo : 0.0);
            if (!st->Execute()) {
                fout = dao::LastError();
                return false;
            }
        }
        return true;
    }

private:
    struct Rij {
        std::string code;
        std::vector<std::string> teksten;
        double debet = 0;
        double credit = 0;
    };

    std::string m_tabel;
    std::vector<Kolom> m_omschrijvend;
    std::unordered_map<std::string, std::size_t> m_index;
    std::vector<Rij> m_rijen;
    std::string m_sleutel;
};

AdfLezer::AdfLezer(dao::Database& db, std::string naam, AdfVoortgang* voortgang)
    : m_db(db), m_naam(std::move(naam)), m_voortgang(voortgang)
{
}

// Defined here, where Stamtabel is a complete type, because the unique_ptr members need that type
// complete to delete it.
AdfLezer::~AdfLezer() = default;

// Builds a table name of this data set: with m_naam "Test", tabel("Mutaties") is
// SqlNaam("Test_Mutaties").
std::string AdfLezer::tabel(const char* achtervoegsel) const
{
    return SqlNaam(m_naam + "_" + achtervoegsel);
}

// Records the failure under kBron and returns false, so a caller can end with return mislukt(...).
bool AdfLezer::mislukt(std::string beschrijving, long nummer)
{
    m_fout = dao::Error{nummer, std::move(beschrijving), kBron};
    return false;
}

// Copies the last DAO error. An empty description is replaced by bron, and the source becomes
// "dlg_ImportExport." followed by bron.
bool AdfLezer::mislukDao(const std::string& bron)
{
    const dao::Error& e = dao::LastError();
    m_fout = dao::Error{e.Number, e.Description.empty() ? bron : e.Description, "dlg_ImportExport." + bron};
    return false;
}

bool AdfLezer::vulTabel(dao::Workspace& workspace, const std::string& pad,
                        const StructuurStap& structuurStap)
{
    // Every write below, the structure step included, lies inside this transaction, so a failure
    // at any point leaves nothing of the data set behind.
    if (!workspace.BeginTrans())
        return mislukDao("vulTabel");
    bool gelukt = true;
    // An empty structuurStap is skipped. A failing one has filled m_fout itself, and the file is
    // then not read.
    if (structuurStap && !structuurStap(m_fout))
        gelukt = false;
    else
        gelukt = lees(pad);
    if (gelukt && !workspace.CommitTrans())
        gelukt = mislukDao("vulTabel");
    // The rollback's own result is ignored, so m_fout keeps the first failure.
    if (!gelukt) {
        (void)workspace.Rollback();
        return false;
    }
    // Completion is reported only after the commit has succeeded.
    if (m_voortgang)
        m_voortgang->voltooid();
    return true;
}

// These column lists must match the bind indexes of leesBedrijf (1 to 12) and leesMutatie (1 to
// 21), position for position.
bool AdfLezer::bereidVoor()
{
    m_bedrijf = m_db.Prepare(invoegTekst(tabel("Bedrijf"),
        {"versie vonkelier", "Boekhoudpakket en versie", "Administratiecode", "Jaar periode",
         "FiscaalNummer", "Naam", "Adres", "aantal mutaties", "Plaats", "datum aanmaak",
         "telling debet", "telling credit"}));
    if (!m_bedrijf)
        return mislukDao("leesBedrijf");
    m_mutatie = m_db.Prepare(invoegTekst(tabel("Mutaties"),
        {"dagboekcode", "grootboekrekeningcode", "periode", "mutatiedatum", "verwerkingsdatum",
         "omschrijving", "btwcode", "boekstuknummer", "volgnummer", "valuta", "koers",
         "regelnummer", "mutatiesoort", "journaalpostcode", "externe koppeling", "kostenplaats",
         "kostensoort", "kostendrager", "debet", "credit", "relatiecode"}));
    if (!m_mutatie)
        return mislukDao("leesMutatie");
    // The master tables are built anew on each call, so every import starts with empty totals.
    m_dagboeken = std::make_unique<Stamtabel>(tabel("Dagboeken"), std::vector<Kolom>{{"omschrijving", 21, 30}});
    m_grootboek = std::make_unique<Stamtabel>(tabel("Grootboekrekeningen"),
        std::vector<Kolom>{{"omschrijving", 136, 30}, {"soort", 116, 5}, {"cluster", 121, 15}});
    // This list fixes both the insert's columns and the order in which the texts are cut from the
    // line. It follows neither the file's order nor the order of positions.
    m_relaties = std::make_unique<Stamtabel>(tabel("Relaties"),
        std::vector<Kolom>{{"naam", 382, 30}, {"adres", 412, 30}, {"postcode", 442, 10},
                           {"plaats", 452, 30}, {"land", 482, 15}, {"soort", 361, 5},
                           {"fiscaalnummer", 366, 16}});
    return true;
}

bool AdfLezer::lees(const std::string& pad)
{
    // Resets the count and error so that nothing from an earlier call carries over.
    m_aantalRegels = 0;
    m_fout = {};
    if (!bereidVoor())
        return false;

    if (const Fout f = SchrijfVonkelierRij(m_db, m_naam, "ADF", pad); f.pending())
        return mislukt(f.Description, f.Number);

    AdfRegelBron bron;
    // A file that cannot be opened, or is not a regular file, gets number 53.
    if (!bron.open(pad))
        return mislukt(bron.foutTekst(), kFoutBestand);
    std::string_view regel;
    // An empty file has no header line and gets number 62, with the source's own text when a read
    // failed.
    if (!bron.volgende(regel))
        return mislukt(bron.foutTekst().empty() ? "Invoer voorbij het einde van het bestand" : bron.foutTekst(),
                       kFoutLeeg);
    if (!leesBedrijf(regel))
        return false;
    if (m_voortgang)
        m_voortgang->begonnen();

    while (bron.volgende(regel)) {
        // Blank lines (a trailing empty line, for instance) carry no mutation.
        if (regel.find_first_not_of(" \t") == std::string_view::npos && !bron.afgekaptMetInhoud())
            continue;
        // m_aantalRegels counts only mutation lines, not the header or skipped blank lines. The
        // overflow message of leesMutatie therefore names the n-th mutation, not the n-th line of
        // the file.
        ++m_aantalRegels;
        if (!leesMutatie(regel))
            return false;
        if (m_voortgang && m_aantalRegels % 500 == 0)
            m_voortgang->regelsGelezen(m_aantalRegels);
    }
    // volgende also returns false on a read failure, so the loop ending alone does not prove the
    // file was read through.
    if (!bron.foutTekst().empty())
        return mislukt(bron.foutTekst(), kFoutBestand);
    // The line the file stops in is measured against AdfKopRecord::lengte when it is the first
    // line, and against 496 otherwise. A last mutation line of 300 bytes without line end fails
    // with kBestandOnvolledig; one of 496 bytes or more is accepted.
    if (const auto onaf = bron.onafgemaakteRegel()) {
        const std::size_t record = onaf->regel == 1 ? AdfKopRecord::lengte : AdfRegelBron::kRegelLimiet;
        if (onaf->lengte < record)
            return mislukt("Het bestand " + pad + " is niet volledig: regel " + std::to_string(onaf->regel)
                               + " houdt op na " + std::to_string(onaf->lengte) + " van de " + std::to_string(record)
                               + " tekens. Er is niets ingelezen.",
                           kBestandOnvolledig);
    }
    return sluitAf();
}

bool AdfLezer::leesBedrijf(std::string_view regel)
{
    using K = AdfKopRecord;
    auto veld = [&](AdfVeld v) { return AdfVelden::knip(regel, v.positie, v.lengte); };
    dao::Statement& st = *m_bedrijf;
    bindVeld(st, 1, veld(K::versie));
    bindVeld(st, 2, veld(K::boekhoudpakket));
    bindVeld(st, 3, veld(K::admincode));
    bindVeld(st, 4, veld(K::jaar));
    bindVeld(st, 5, veld(K::fiscaalnummer));
    bindVeld(st, 6, veld(K::naam));
    bindVeld(st, 7, veld(K::adres));
    // The count is stored as text: "000123" becomes "123".
    st.BindText(8, AdfVelden::telling(veld(K::aantalMutaties)));
    bindVeld(st, 9, veld(K::plaats));
    // The creation date is trimmed before reading; the mutation dates in leesMutatie are not.
    bindDatum(st, 10, AdfVelden::datum(veld(K::datumAanmaak), true));
    // An amount out of range comes back as ±HUGE_VAL. The check below turns that into failure
    // number 6 before anything is executed.
    const double debet = AdfVelden::bedrag(veld(K::tellingDebet));
    const double credit = AdfVelden::bedrag(veld(K::tellingCredit));
    if (!std::isfinite(debet) || !std::isfinite(credit)) {
        m_fout = dao::Error{kFoutOverloop, "Overloop", "dlg_ImportExport.leesBedrijf"};
        return false;
    }
    st.BindDouble(11, debet);
    st.BindDouble(12, credit);
    if (!st.Execute())
        return mislukDao("leesBedrijf");
    return true;
}

bool AdfLezer::leesMutatie(std::string_view regel)
{
    auto veld = [&](int positie, int lengte) { return AdfVelden::knip(regel, positie, lengte); };
    dao::Statement& st = *m_mutatie;
    // code turns a blank field into "<geen>". Every mutation thus has a journal and an account
    // code, and all blank-coded lines share one row of each of those tables.
    const std::string dagboek = AdfVelden::code(veld(1, 20));
    const std::string rekening = AdfVelden::code(veld(101, 15));
    st.BindText(1, dagboek);
    st.BindText(2, rekening);
    bindVeld(st, 3, veld(51, 5));
    bindDatum(st, 4, AdfVelden::datum(veld(166, 10), false));
    bindDatum(st, 5, AdfVelden::datum(veld(91, 10), false));
    bindVeld(st, 6, veld(256, 30));
    bindVeld(st, 7, veld(318, 5));
    bindVeld(st, 8, veld(176, 15));
    bindVeld(st, 9, veld(56, 10));
    bindVeld(st, 10, veld(323, 10));
    // The rate is bound before its check below, but a non-finite rate still fails the line before
    // Execute.
    const double koers = AdfVelden::koers(veld(333, 13));
    st.BindDouble(11, koers);
    // A blank line number becomes NULL. Any other is read by leesGetal and stored as a double.
    if (const auto nummer = AdfVelden::geheelGetal(veld(66, 5)))
        st.BindDouble(12, *nummer);
    else
        st.BindNull(12);
    bindVeld(st, 13, veld(191, 5));
    bindVeld(st, 14, veld(71, 20));
    bindVeld(st, 15, veld(196, 15));
    bindVeld(st, 16, veld(211, 15));
    bindVeld(st, 17, veld(226, 15));
    bindVeld(st, 18, veld(241, 15));
    const double debet = AdfVelden::bedrag(veld(286, 16));
    const double credit = AdfVelden::bedrag(veld(302, 16));
    if (!std::isfinite(debet) || !std::isfinite(credit) || !std::isfinite(koers)) {
        m_fout = dao::Error{kFoutOverloop, "Overloop in regel " + std::to_string(m_aantalRegels),
                            "dlg_ImportExport.leesMutatie"};
        return false;
    }
    st.BindDouble(19, debet);
    st.BindDouble(20, credit);

    // The line is booked in the master tables before its own row is inserted. A failing Execute
    // fails the whole import, and vulTabel then rolls it back.
    m_dagboeken->boek(dagboek, regel, debet, credit);
    m_grootboek->boek(rekening, regel, debet, credit);
    // Unlike the journal and account codes, a blank relation code gives NULL and no relation row.
    const std::string relatie = AdfVelden::tekst(veld(346, 15));
    if (relatie.empty()) {
        st.BindNull(21);
    } else {
        st.BindText(21, relatie);
        m_relaties->boek(relatie, regel, debet, credit);
    }
    if (!st.Execute())
        return mislukDao("leesMutatie");
    return true;
}

// A write refused for want of room or write access keeps its own number, so that the auditor is
// told what stands in the way; any other failure of a table carries the table's number.
bool AdfLezer::stamMislukt(const dao::Error& fout, long nummer)
{
    return mislukt(fout.Description, SchrijfGeweigerd(fout.Number) ? fout.Number : nummer);
}

bool AdfLezer::sluitAf()
{
    dao::Error fout;
    // The three tables are written in this order, and the first to fail ends sluitAf. Journals and
    // relations report 1234 unless SchrijfGeweigerd holds for the error's number. Accounts always
    // report the error's own number, which is 0 for an overflow of totals.
    if (!m_dagboeken->schrijf(m_db, fout))
        return stamMislukt(fout, 1234);
    if (!m_grootboek->schrijf(m_db, fout))
        return stamMislukt(fout, fout.Number);
    if (!m_relaties->schrijf(m_db, fout))
        return stamMislukt(fout, 1234);

    const std::string grootboek = tabel("Grootboekrekeningen");
    const std::string mutaties = tabel("Mutaties");
    // Adds one account row with omschrijving 'Totaal' and the sums of the four total columns,
    // rounded to two decimals; no code is given for it.
    const std::string totaal =
        "INSERT INTO " + grootboek + " (omschrijving, \"totaal debet\", \"totaal credit\", \"saldo debet\", \"saldo credit\") "
        "SELECT 'Totaal', round(Sum(\"totaal debet\"), 2), round(Sum(\"totaal credit\"), 2), "
        "round(Sum(\"saldo debet\"), 2), round(Sum(\"saldo credit\"), 2) FROM " + grootboek;
    // Replaces the header's control totals and mutation count, as read from the file, with figures
    // taken from the stored mutations. dagboekcode is never NULL, so count(dagboekcode) equals the
    // number of mutation rows.
    const std::string tellingen =
        "UPDATE " + tabel("Bedrijf") + " SET "
        "\"telling debet\" = (SELECT round(Sum(debet), 2) FROM " + mutaties + "), "
        "\"telling credit\" = (SELECT round(Sum(credit), 2) FROM " + mutaties + "), "
        "\"aantal mutaties\" = (SELECT CAST(count(dagboekcode) AS REAL) FROM " + mutaties + ")";
    // Both statements run with dbFailOnError; the second runs only when the first succeeded.
    if (!m_db.Execute(totaal, dao::dbFailOnError) || !m_db.Execute(tellingen, dao::dbFailOnError))
        return mislukDao("vulTabel");
    return true;
}

} // namespace kpw
