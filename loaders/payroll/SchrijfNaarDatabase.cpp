// The payroll database writer: the order of a write, the id blocks, the mapping of the model
// onto the payroll tables, progress reports and the numbered failure of each step.
//
// Every row of one load goes through prepared statements on one connection inside one
// transaction; a failing step rolls the whole load back, so no half-written employer stays.
// Ids continue from the database's "Max..." stored queries, read again at the start of every
// block of rows on the same connection, so they see the rows this write has added.
#include "SchrijfNaarDatabase.h"

#include "CMaxQuery.h"
#include "CXasBericht.h"
#include "DatumUitDeeltekst.h"
#include "InvoerHulp.h"
#include "LaadStatus.h"
#include "RijSchrijver.h"

#include <dao/Dao.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// The failing steps and their descriptions.
enum Stap : int {
    // When a step fails, its value becomes gFoutcode, so the number alone tells where the write
    // stopped (for example -6 for an employee row).
    kOpenen = -2, kInhoudingsplichtige = -3, kAdresInhoudingsplichtige = -4, kLooncomponenten = -5,
    kWerknemer = -6, kLegitimatie = -7, kAdresNederland = -8, kAdresBuitenland = -9,
    kInkVerhVast = -10, kInkVerhVar = -11, kGrondPremieLoon = -12, kLoonTijdvak = -13,
    kUrenRegistratie = -14, kLoonBetaling = -15,
};

// kOpenen has no text here; its callers pass their own description, which names the database file.
const char* omschrijving(Stap stap)
{
    switch (stap) {
    case kInhoudingsplichtige: return "het verwerken van de inhoudingsplichtige gegevens";
    case kAdresInhoudingsplichtige: return "het verwerken van de adres inhoudingsplichtige";
    case kLooncomponenten: return "het verwerken van de looncomponenten inhoudingsplichtige";
    case kWerknemer: return "het verwerken van de werknemer";
    case kLegitimatie: return "het verwerken van de legitimatie";
    case kAdresNederland: return "het verwerken van het Nederlandse adres werknemer";
    case kAdresBuitenland: return "het verwerken van het buitenlandse adres werknemer";
    case kInkVerhVast: return "het verwerken van de inkomstenverhouding vast";
    case kInkVerhVar: return "het verwerken van de inkomstenverhouding variabel";
    case kGrondPremieLoon: return "het verwerken van de grondslagpremieloon";
    case kLoonTijdvak: return "het verwerken van het loontijdvak";
    case kUrenRegistratie: return "het verwerken van de urenregistratie";
    case kLoonBetaling: return "het verwerken van de loonbetalingscomponent";
    case kOpenen: break;
    }
    return "";
}

constexpr std::size_t kMaxMeldingLengte = 349;

// Sets all three texts together. gWaarschuwingentekst gets only the cut reason, while gFouttekst
// reads "Er heeft zich een fout voorgedaan met het verwerken van de werknemer:" followed by a line
// break and that reason. The warning count is left as it is.
void MeldFout(int code, const std::string& beschrijving, const std::string& reden)
{
    const std::string melding = utf8Links(reden, kMaxMeldingLengte);
    gFoutcode = code;
    gFouttekst = "Er heeft zich een fout voorgedaan met " + beschrijving + ":\n" + melding;
    gWaarschuwingentekst = melding;
}

// Reads the engine's last error, so it must follow the failing call with no other engine call in
// between; RijSchrijver::VoegToe clears the error before Execute for this reason.
void MeldDatabaseFout(int code, const std::string& beschrijving)
{
    MeldFout(code, beschrijving, dao::LastError().Description);
}

// A failing step: reported once, then the write unwinds to its single exit.
struct StapMislukt {};

// Every row of every step passes through here. A refused row is reported under its step's code and
// text, and the throw skips all later rows up to the catch in SchrijfNaarDatabase, which returns
// false while the transaction is still open to be rolled back.
void voegToe(RijSchrijver& rij, Stap stap)
{
    if (!rij.VoegToe()) {
        MeldDatabaseFout(stap, omschrijving(stap));
        throw StapMislukt{};
    }
}

// Keeps the low 16 bits for the small-integer columns. A value in -32768..32767 passes unchanged;
// one outside that range comes out different (40000 gives -25536).
std::int16_t kort(long long waarde)
{
    return static_cast<std::int16_t>(waarde);
}

// A number for a single-precision column, rounded to that precision. One beyond its range
// fails the step, as the column cannot hold it.
double enkel(double waarde, const char* kolom, Stap stap)
{
    // Written as a negated <= so that NaN, for which every comparison is false, fails the step
    // just like an infinity or a value past about 3.4e38. to_chars gives the shortest form, so the
    // message shows, for example, 1e+39.
    if (!(std::fabs(waarde) <= std::numeric_limits<float>::max())) {
        char getal[32];
        const auto uit = std::to_chars(getal, getal + sizeof getal, waarde);
        MeldFout(stap, omschrijving(stap),
                 "De waarde " + std::string(getal, uit.ptr) + " past niet in kolom " + kolom + ".");
        throw StapMislukt{};
    }
    // The round trip through float yields the value the column will hold; for example 0.1 comes
    // back as 0.100000001490116...
    return static_cast<double>(static_cast<float>(waarde));
}

// Rolls the load back unless it was committed. The failure that ended the load (no room, say)
// is the one the caller reports: an undo that fails after it does not take its place.
class Transactie {
public:
    explicit Transactie(dao::Workspace& workspace) : m_workspace(workspace) {}
    ~Transactie()
    {
        // Rolls back only a transaction that began and was not committed, and only while the
        // workspace still reports one. Its result is ignored, so the failure that ended the load
        // stays the one the caller sees.
        if (m_open && m_workspace.InTransaction())
            (void)m_workspace.Rollback();
    }
    // m_open records only a successful begin, so a failed Begin leaves nothing for the destructor
    // to undo.
    bool Begin() { return m_open = m_workspace.BeginTrans(); }
    bool Commit()
    {
        // A failed commit keeps m_open true, so the destructor still tries to roll the transaction
        // back; SchrijfNaarDatabase then throws.
        m_open = !m_workspace.CommitTrans();
        return !m_open;
    }

private:
    // Declared first, so it is constructed before the transaction begins and destroyed only after
    // the destructor body's rollback has run.
    const dao::FirstFailure m_eersteFout;
    dao::Workspace& m_workspace;
    bool m_open = false;
};

class Schrijver {
public:
    Schrijver(dao::Database& db, VoortgangCallback voortgang) : m_db(db), m_max(db), m_voortgang(voortgang) {}

    void schrijf(const CXasBericht& bericht);

private:
    // Progress goes only to a host that gave a callback; without one, every report is dropped.
    void meld(int procent)
    {
        if (m_voortgang)
            m_voortgang(procent);
    }
    void inhoudingsplichtige(const CXasBericht& bericht, long onderzoek);
    void werknemers(const std::vector<CXasWerknemer>& lijst);
    void werknemer(const CXasWerknemer& w);
    void relatie(const CXasInkomstenverhoudingVast& relatie);
    void tijdvak(const CXasLoontijdvak& tijdvak);

    dao::Database& m_db;
    CMaxQuery m_max;
    VoortgangCallback m_voortgang;

    // m_ihpId is the employer row's id, fixed for the whole write, and most later rows refer to
    // it. m_werknemerId is the id of the employee being written, which that employee's child rows
    // take.
    long m_ihpId = 0;
    long m_werknemerId = 0;
    long m_relatieId = 0;
    // Counters of the blocks of one relation's pay periods.
    long m_varId = 0, m_tijdvakId = 0, m_urenId = 0, m_betalingId = 0, m_grondslagId = 0;

    // Each statement is prepared when first needed and reused for every later employee, so a
    // message with, say, no foreign addresses never prepares that one. A table or column missing
    // for it throws std::runtime_error, which the catch of StapMislukt does not stop.
    std::optional<RijSchrijver> m_legitimatie, m_adresNl, m_adresBl, m_relatie, m_var, m_tijdvak,
        m_grondslag, m_uren, m_betaling;
};

void Schrijver::schrijf(const CXasBericht& bericht)
{
    // Set before any row is written, because relatie and tijdvak choose the reduction columns by
    // it.
    gBerichtVersie = bericht.bralg.vnrbrcd;
    // The current highest onderzoek id, not one past it: the employer row links to that existing
    // onderzoek, or to none (Null) when the value is 0 or less.
    const long onderzoek = m_max.GetMax("MaxOnderzoek");
    m_ihpId = m_max.GetMax("MaxInhoudingsPlichtige") + 1;
    inhoudingsplichtige(bericht, onderzoek);
    werknemers(bericht.wrknmr);
}

void Schrijver::inhoudingsplichtige(const CXasBericht& bericht, long onderzoek)
{
    const auto& bralg = bericht.bralg;
    const auto& inhpl = bericht.inhpl;
    const auto& lnadm = inhpl.lnadm;
    {
        RijSchrijver rij(m_db, "qs_InhoudingsPlichtige",
                         {"InhoudingsPlichtigeId", "OnderzoekId", "Belastingjaar", "BerichtCode", "DatumAanmaak",
                          "DatumAanmaakBericht", "KlantnrLoonserviceBureau", "Loonbelastingnummer", "Naam",
                          "NaamApplicatie", "TweedeNaam", "VersieApplicatie", "VersieVonkeLier", "VersieNrBericht",
                          "TotLoonGeld", "TotLoonGeldLnhef", "BdrVrlAfSO", "ValutaCode"});
        rij.Geheel(m_ihpId);
        if (onderzoek > 0)
            rij.Geheel(onderzoek);
        else
            rij.Leeg();
        rij.Geheel(kort(bralg.bljr)).Tekst(bralg.brcd, 5).Datum(bralg.aandataud).Datum(bralg.aandatbr)
            .Tekst(lnadm.klntnrlsb, 12).Tekst(lnadm.lbnr, 12).Tekst(inhpl.nm, 35).Tekst(lnadm.nmappl, 35)
            .Tekst(inhpl.twdlnm, 35).Tekst(lnadm.verappl, 5).Tekst(bralg.vnrbrcd, 5).Tekst(bralg.vnrbrcd, 5)
            .Reeel(bralg.totlngld).Reeel(bralg.totlngldlnhfg).Reeel(inhpl.bdrvrlpgvrmspontw).Tekst(lnadm.valcd, 3);
        voegToe(rij, kInhoudingsplichtige);
    }
    {
        // The employer's address takes the id after MaxAdres as it stands now; the employees'
        // addresses later continue from the same query.
        const long adresId = m_max.GetMax("MaxAdres") + 1;
        RijSchrijver rij(m_db, "qs_Adres", {"AdresId", "InhoudingsPlichtigeId", "Postcode", "Huisnummer", "HuisnummerToevoeging"});
        rij.Geheel(adresId).Geheel(m_ihpId).Tekst(inhpl.stradrnl.pc, 6).Geheel(kort(inhpl.stradrnl.huisnr))
            .Tekst(inhpl.stradrnl.huistoev, 4);
        voegToe(rij, kAdresInhoudingsplichtige);
        meld(40);
    }
    // Starts at the highest id, and the pre-increment gives the first component max + 1; for
    // example, 7 gives ids 8, 9 and 10 for three components.
    long componentId = m_max.GetMax("MaxLoonCom");
    if (!lnadm.lncmp.empty()) {
        RijSchrijver rij(m_db, "qs_LoonComponent",
                         {"LoonComponentId", "CodeWijzeBelastValue", "CodeLoonComponentDV", "InhoudingsPlichtigeId",
                          "IdentLoonComponent", "OmschrijvingLoonComponent"});
        for (const auto& c : lnadm.lncmp) {
            rij.Geheel(++componentId).Tekst(c.wzblcd).Tekst(c.lncmpcd, 2).Geheel(m_ihpId).Tekst(c.idlncmp, 20)
                .Tekst(c.omslncmp, 35);
            voegToe(rij, kLooncomponenten);
        }
    }
    // 50 is reported even when there are no wage components, and the employee loop counts on from
    // there.
    meld(50);
}

void Schrijver::werknemers(const std::vector<CXasWerknemer>& lijst)
{
    // With no employees, no statement is prepared and progress stays at 50.
    if (lijst.empty())
        return;
    // As with the components, ids run from max + 1 by pre-increment; m_werknemerId holds the
    // current employee's id for werknemer() and the relation rows.
    m_werknemerId = m_max.GetMax("MaxWerknemer");
    RijSchrijver rij(m_db, "qs_Werknemer",
                     {"WerknemerId", "InhoudingsPlichtigeId", "Personeelsnummer", "SofiNummer", "Naam", "Voorletters",
                      "Voorvoegsel", "Geboortedatum", "Geslacht", "BurgStaat"});
    // One further progress step per fifth of the employees.
    const long stap = static_cast<long>(lijst.size()) / 5;
    long drempel = stap;
    int voortgang = 50;
    for (std::size_t j = 0; j < lijst.size(); ++j) {
        if (static_cast<long>(j) > drempel && m_voortgang) {
            voortgang += 10;
            meld(voortgang);
            drempel += stap;
        }
        const CXasWerknemer& w = lijst[j];
        rij.Geheel(++m_werknemerId).Geheel(m_ihpId).Tekst(w.persnr, 35).Tekst(w.sofinr, 9).Tekst(w.signnm, 35)
            .Tekst(w.voorl, 6).Tekst(w.voorv, 10).Datum(DatumUitDeeltekst(utf8Links(w.gebdat, 8)))
            .Geheel(w.gesl).Geheel(w.brgstcd);
        voegToe(rij, kWerknemer);
        // Called after the employee row is added, so the rows it writes refer to the id just
        // stored in m_werknemerId.
        werknemer(w);
    }
}

void Schrijver::werknemer(const CXasWerknemer& w)
{
    if (!w.legbew.empty()) {
        if (!m_legitimatie)
            m_legitimatie.emplace(m_db, "qs_WnLegitimatie",
                                  Kolommen{"WnLegitimatieId", "WerknemerId", "CodeLegitimatie",
                                   "NummerLegitimatie", "DatumAfgifte", "DatumGeldigTm", "PlaatsAfgifte"});
        long id = m_max.GetMax("MaxLegitimatie");
        for (const auto& l : w.legbew) {
            m_legitimatie->Geheel(++id).Geheel(m_werknemerId).Tekst(l.srtlegbcd, 2).Tekst(l.nrlegb).Datum(l.datafg)
                .Datum(l.datgtm).Tekst(l.pltsafg);
            voegToe(*m_legitimatie, kLegitimatie);
        }
    }
    if (!w.stradrnl.empty()) {
        // The employer address, the Dutch addresses and the foreign addresses all go into qs_Adres
        // through three statements with their own column lists; columns a statement does not list
        // stay at the table's defaults.
        if (!m_adresNl)
            m_adresNl.emplace(m_db, "qs_Adres",
                              Kolommen{"AdresId", "WerknemerId", "Huisnummer", "HuisnummerToevoeging",
                               "Postcode", "Straat", "Plaats", "LocatieBeschrijving", "Begindatum", "Einddatum"});
        long id = m_max.GetMax("MaxAdres");
        for (const auto& a : w.stradrnl) {
            m_adresNl->Geheel(++id).Geheel(m_werknemerId).Geheel(kort(a.huisnr)).Tekst(a.huistoev, 4).Tekst(a.pc, 6)
                .Tekst(a.straat, 24).Tekst(a.wnpl, 24).Tekst(a.locoms, 35).Datum(a.ingdat).Datum(a.enddat);
            voegToe(*m_adresNl, kAdresNederland);
        }
    }
    if (!w.stradrbl.empty()) {
        if (!m_adresBl)
            m_adresBl.emplace(m_db, "qs_Adres",
                              Kolommen{"AdresId", "WerknemerId", "CodeLand", "Straat", "HuisnummerBL",
                               "LocatieBeschrijving", "PostcodeBL", "RegionaamBL", "Plaats", "Begindatum", "Einddatum"});
        // Read after the Dutch addresses are added, so the foreign ones continue past them in the
        // shared qs_Adres ids.
        long id = m_max.GetMax("MaxAdres");
        for (const auto& a : w.stradrbl) {
            m_adresBl->Geheel(++id).Geheel(m_werknemerId).Tekst(a.landcd, 2).Tekst(a.straat, 24).Tekst(a.huisnrbtl, 9)
                .Tekst(a.locomsbtl, 35).Tekst(a.pcbtl, 9).Tekst(a.regbtl, 24).Tekst(a.wnplbtl, 24).Datum(a.ingdat)
                .Datum(a.enddat);
            voegToe(*m_adresBl, kAdresBuitenland);
        }
    }
    if (!w.inkvrhvst.empty()) {
        if (!m_relatie)
            m_relatie.emplace(m_db, "qs_InkomstenVerhoudingVast",
                              Kolommen{"InkomstenVerhoudingVastId", "WerknemerId", "InhoudingsPlichtigeId",
                               "SoortInkomenCode", "AansluitnrUWV", "Begindatum", "Einddatum", "JaarloonBijzBeloningen",
                               "BeroepCode", "BeroepOmschrijving", "CAOCode"});
        // Set to the highest id; relatie() pre-increments it, and that relation's pay periods
        // refer to it afterwards.
        m_relatieId = m_max.GetMax("MaxInkVerhVast");
        for (const auto& r : w.inkvrhvst)
            relatie(r);
    }
}

void Schrijver::relatie(const CXasInkomstenverhoudingVast& r)
{
    m_relatie->Geheel(++m_relatieId).Geheel(m_werknemerId).Geheel(m_ihpId).Geheel(r.srtinkcd).Tekst(r.aanslnruwv, 20)
        .Datum(r.ingdat).Datum(r.enddat).Reeel(r.jrlntbbzbel).Tekst(r.brpcd, 4).Tekst(r.brpoms, 35).Tekst(r.caocd, 4);
    voegToe(*m_relatie, kInkVerhVast);
    // A relation without pay periods adds only its own row, and the five counters and statements
    // below are left as they are.
    if (r.lntdvk.empty())
        return;
    m_varId = m_max.GetMax("MaxInkVerhVar");
    m_tijdvakId = m_max.GetMax("MaxLoonTijdVak");
    m_urenId = m_max.GetMax("MaxUrenRegistratie");
    m_betalingId = m_max.GetMax("MaxLoonBetalingComponent");
    m_grondslagId = m_max.GetMax("MaxGrondPremieLoon");
    // The five statements are prepared together, so testing m_var covers them all. The optional
    // columns follow gBerichtVersie, which is set once per write, so the list matches what
    // tijdvak() binds.
    if (!m_var) {
        Kolommen kolommen = {"InkomstenVerhoudingVarId", "InhoudingsPlichtigeId", "DeeltijdFactor", "VerzekerdWAO",
            "VerzekerdZW", "VerzekerdWW", "VerzekerdZFW", "StudentenScholieren", "VakantieBonnen",
            "VervoerInhoudingsplichtige", "GemoedsBezwaarde", "Regeling30Procent", "BPMWaardeAuto", "LoonHefKorting",
            "VoordeelToe", "BdrGrondAfWVA", "IngangsDatumAuto", "EinddatumAuto", "CodeAutoCode", "VakBonCode",
            "LoonBelKleurCode", "LoonBelTijdvakCode", "LoonBelTabelCode", "LoonBelSpeciaalCode"};
        // Message version 00003 carries no reduction indicators: those columns stay empty.
        if (gBerichtVersie != "00003")
            kolommen.insert(kolommen.end(), {"VerminderingLageLonen", "VerminderingLangdurigWerkloos",
                "VerminderingOnderwijs", "VerminderingScholingNP", "VerminderingKinderOpvang",
                "VerminderingBetaaldOuderschap", "VerminderingArboNP", "VerminderingSpeurOntw", "VerminderingZeevaart"});
        m_var.emplace(m_db, "qs_InkomstenverhoudingVar", kolommen);
        m_tijdvak.emplace(m_db, "qs_LoonTijdvak",
                          Kolommen{"LoonTijdvakId", "InkomstenVerhoudingVastId", "InkomstenVerhoudingVarId",
                           "InhoudingsPlichtigeId", "VolgnrPeriode", "Begindatum", "Einddatum", "AantalSVDagen"});
        m_grondslag.emplace(m_db, "qs_GrondPremieLoon",
                            Kolommen{"GrondPremieLoonId", "LoonTijdvakId", "GrondslagCode", "Waarde"});
        m_uren.emplace(m_db, "qs_UrenRegistratie",
                       Kolommen{"UrenRegistratieId", "LoonTijdvakId", "WerknemerId", "SoortUrenCode",
                        "AantalUren", "TariefPerUur"});
        m_betaling.emplace(m_db, "qs_LoonBetalingsComponent",
                           Kolommen{"LoonBetalingsComponentId", "LoonTijdvakId", "WerknemerId",
                            "InhoudingsPlichtigeId", "IdentLoonComponent", "Waarde", "RekeningNummer", "IBANRekeningNummer"});
    }
    for (const auto& t : r.lntdvk)
        tijdvak(t);
}

void Schrijver::tijdvak(const CXasLoontijdvak& t)
{
    const auto& v = t.inkvrhvar;
    // Both single-precision values are checked before anything is bound, so a value out of range
    // fails this step without leaving a half-bound row.
    const double deeltijdFactor = enkel(v.dltfct, "DeeltijdFactor", kInkVerhVar);
    const double bpmWaarde = enkel(v.bpmauto, "BPMWaardeAuto", kInkVerhVar);
    m_var->Geheel(++m_varId).Geheel(m_ihpId).Reeel(deeltijdFactor).Tekst(v.indwao).Tekst(v.indzw).Tekst(v.indww)
        .Tekst(v.indzfw).Tekst(v.indstudsch).Tekst(v.indvakbn).Tekst(v.indvrvr).Tekst(v.indgembez).Tekst(v.ind30rgl)
        .Reeel(bpmWaarde).Tekst(v.lnhfkrtjn).Tekst(v.vrdlrgltgpstjn).Reeel(v.bdrgrndslgafdrchtvrmwva)
        .Datum(v.ingdatgbrauto).Datum(v.enddatgbrauto).Geheel(v.gebrauto).Tekst(v.srtvakbncd, 2)
        .Geheel(kort(v.lbtbklcd)).Geheel(kort(v.lbtbtvcd)).Geheel(kort(v.lbtbsrtcd)).Geheel(kort(v.lbtbspcd));
    // Same test as for the column list, so the number of bound values equals the number of
    // placeholders.
    if (gBerichtVersie != "00003") {
        m_var->Tekst(v.indvrmll).Tekst(v.indvrmlw).Tekst(v.indvrmond).Tekst(v.indvrmsnp).Tekst(v.indvrmkpv)
            .Tekst(v.indvrmbtov).Tekst(v.indvrmanp).Tekst(v.indvrmspontw).Tekst(v.indvrmzvrt);
    }
    voegToe(*m_var, kInkVerhVar);

    // Links the period to the current relation and to the variable row just added under m_varId.
    m_tijdvak->Geheel(++m_tijdvakId).Geheel(m_relatieId).Geheel(m_varId).Geheel(m_ihpId).Geheel(kort(t.prdnr))
        .Datum(t.ingdat).Datum(t.enddat).Geheel(kort(t.aantsv));
    voegToe(*m_tijdvak, kLoonTijdvak);

    // Premium bases, hours and payment components each refer to the period row just added, through
    // m_tijdvakId; empty lists add nothing.
    for (const auto& g : t.grprln) {
        m_grondslag->Geheel(++m_grondslagId).Geheel(m_tijdvakId).Tekst(g.idgrprln).Reeel(g.bdr);
        voegToe(*m_grondslag, kGrondPremieLoon);
    }
    for (const auto& u : t.urnreg) {
        m_uren->Geheel(++m_urenId).Geheel(m_tijdvakId).Geheel(m_werknemerId).Tekst(u.srturncd, 2).Reeel(u.aanturn)
            .Reeel(u.bdrtar);
        voegToe(*m_uren, kUrenRegistratie);
    }
    for (const auto& b : t.lnprlncmp) {
        m_betaling->Geheel(++m_betalingId).Geheel(m_tijdvakId).Geheel(m_werknemerId).Geheel(m_ihpId)
            .Tekst(b.idlncmp, 20).Reeel(b.bdr).Tekst(b.rknr, 10).Tekst(b.ibanrknr, 35);
        voegToe(*m_betaling, kLoonBetaling);
    }
}

} // namespace

bool SchrijfNaarDatabase(const CXasBericht& bericht, const std::string& doel, VoortgangCallback voortgang)
{
    dao::DBEngine engine;
    auto workspace = engine.CreateWorkspace("", "admin", "");
    std::shared_ptr<dao::Database> database;
    if (workspace)
        database = workspace->OpenDatabase(doel, false, false, "");
    // A workspace or database that cannot be had ends the write as the kOpenen failure, -2, naming
    // the file; no transaction has begun at this point.
    if (!database) {
        MeldDatabaseFout(kOpenen, "het openen van de database '" + doel + "'");
        return false;
    }
    // A transaction that cannot begin or commit is an engine failure outside the steps.
    Transactie transactie(*workspace);
    // A begin that fails throws rather than returning false, so it gets no step code.
    if (!transactie.Begin())
        throw std::runtime_error(dao::LastError().Description);
    // The write lock is taken before anything is read, so a load waits for another writer as
    // long as the busy timeout allows: a transaction that has read first cannot wait for it,
    // as its view of the file would be out of date once that writer commits.
    if (!database->Execute("DELETE FROM qs_InhoudingsPlichtige WHERE 0")) {
        // Same code and text as a failed open; returning here lets the Transactie destructor undo
        // the transaction that has begun.
        MeldDatabaseFout(kOpenen, "het openen van de database '" + doel + "'");
        return false;
    }
    // StapMislukt has already been reported, so it only turns into false. Any other exception,
    // such as std::runtime_error from preparing a statement, leaves this function. In both cases
    // the Transactie destructor rolls back.
    try {
        Schrijver schrijver(*database, voortgang);
        schrijver.schrijf(bericht);
    } catch (const StapMislukt&) {
        return false;
    }
    if (!transactie.Commit())
        throw std::runtime_error(dao::LastError().Description);
    return true;
}
