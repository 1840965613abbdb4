// The payroll explorer's SQL texts; see VerkennerSql.h.
#include "VerkennerSql.h"

#include "SqlNaam.h"

namespace kpw {

namespace {

// Names sort as the selections compare them: "Çelik" among the C's, not after "van ...".
constexpr const char* kWerknemers =
    "SELECT WN.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, IVV.InkomstenVerhoudingVastId AS InkVV, "
    "WN.WerknemerId AS WerknemerId, WN.Naam AS Naam, WN.SofiNummer AS [Sofi-nummer], QSOM.SomSVDagen AS [SV dagen], "
    "IVV.Begindatum AS Ingangsdatum, IVV.Einddatum AS Einddatum "
    "FROM (qs_Werknemer AS WN INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON WN.WerknemerId = IVV.WerknemerId) "
    "INNER JOIN Q_SomSvDagen AS QSOM ON WN.WerknemerId = QSOM.WerknemerId "
    "WHERE WN.InhoudingsPlichtigeId = ?1 ORDER BY WN.Naam COLLATE UNICODE_NOCASE";

// Uses the same '17' exclusion as kLooncomponentenDVVanWerknemer. A code left out of this list is
// therefore left out of the per-employee totals too.
constexpr const char* kLooncomponentenDV =
    "SELECT LoonComponentDVId AS LoonComponentDVId, CodeLoonComponentDV AS CodeLoonComponentDV, "
    "OmschrijvingLoonComponentDV AS Omschrijving FROM qs_LoonComponentDV WHERE CodeLoonComponentDV <> '17' "
    "ORDER BY CodeLoonComponentDV";

// ?1 employee, ?2 employment relation, ?3 employer.
constexpr const char* kLooncomponentenDVVanWerknemer =
    "SELECT VLS.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, VLS.InkomstenVerhoudingVastId AS InkomstenVerhoudingVastId, "
    "DV.LoonComponentDVId AS LoonComponentDVId, DV.CodeLoonComponentDV AS CodeLoonComponentDV, "
    "DV.OmschrijvingLoonComponentDV AS Omschrijving, VLS.Waarde AS Totaal "
    "FROM qs_LoonComponentDV AS DV INNER JOIN qs_VerzamelLoonStaat AS VLS ON DV.LoonComponentDVId = VLS.LoonComponentDVId "
    "WHERE DV.CodeLoonComponentDV <> '17' AND VLS.WerknemerId = ?1 "
    "AND VLS.InkomstenVerhoudingVastId = ?2 AND VLS.InhoudingsPlichtigeId = ?3 "
    "ORDER BY DV.CodeLoonComponentDV";

// ?1 the tax authority's code, ?2 employer.
const std::string kLooncomponentenMetCode =
    std::string("SELECT LC.InhoudingsPlichtigeId AS InhoudingsPlichtigeId, LC.CodeLoonComponentDV AS CodeLoonComponentDV, "
                "LC.LoonComponentId AS LoonComponentId, LC.IdentLoonComponent AS Identificatie, "
                "LC.OmschrijvingLoonComponent AS Omschrijving, MTA.Waarde AS Totaal "
                "FROM (qs_LoonComponent AS LC INNER JOIN ")
    + KladTabel::metaLoonslip + " AS MTA ON LC.LoonComponentId = MTA.LoonComponentId) "
    "INNER JOIN qs_LoonComponentDV AS LCDV ON LC.LoonComponentDVId = LCDV.LoonComponentDVId "
    "WHERE LC.InhoudingsPlichtigeId = ?2 AND LCDV.CodeLoonComponentDV = ?1";

// The payments are tied to the employment relation through their pay period, so the totals
// are those of the one relation chosen, as in the payments grid below them.
// ?1 employee, ?2 tax-authority component, ?3 employment relation, ?4 employer.
constexpr const char* kLooncomponentenVanWerknemer =
    "SELECT LC.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, LTV.InkomstenVerhoudingVastId AS InkomstenVerhoudingVastId, "
    "LC.LoonComponentId AS LoonComponentId, LC.LoonComponentDVId AS LoonComponentDVId, "
    "LC.IdentLoonComponent AS Identificatie, LC.OmschrijvingLoonComponent AS Omschrijving, Sum(LBC.Waarde) AS Totaal "
    "FROM (qs_LoonComponent AS LC INNER JOIN qs_LoonBetalingsComponent AS LBC ON LC.LoonComponentId = LBC.LoonComponentId) "
    "INNER JOIN qs_LoonTijdvak AS LTV ON LBC.LoonTijdvakId = LTV.LoonTijdvakId "
    "WHERE LBC.WerknemerId = ?1 AND LC.LoonComponentDVId = ?2 "
    "AND LTV.InkomstenVerhoudingVastId = ?3 AND LC.InhoudingsPlichtigeId = ?4 "
    "GROUP BY LC.InhoudingsPlichtigeId, LTV.InkomstenVerhoudingVastId, LC.IdentLoonComponent, "
    "LC.OmschrijvingLoonComponent, LC.LoonComponentId, LC.LoonComponentDVId";

// The FROM shared by the payment queries. The employment relation is matched on both the pay
// period's relation and the payment's employee, so a payment appears only under the relation of
// its own period and employee. The trailing space lets "WHERE" follow directly.
constexpr const char* kBetalingenVan =
    "FROM (qs_LoonTijdvak AS LTV INNER JOIN (qs_Werknemer AS WN INNER JOIN qs_LoonBetalingsComponent AS LBC "
    "ON WN.WerknemerId = LBC.WerknemerId) ON LTV.LoonTijdvakId = LBC.LoonTijdvakId) "
    "INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON IVV.InkomstenVerhoudingVastId = LTV.InkomstenVerhoudingVastId "
    "AND WN.WerknemerId = IVV.WerknemerId ";
// Names sort with the same folding as the employee grid, then by Sofi-nummer, start date and
// period number. Two people with the same name stay apart, and each one's periods stay in time
// order.
constexpr const char* kBetalingenVolgorde =
    " ORDER BY WN.Naam COLLATE UNICODE_NOCASE, WN.SofiNummer, IVV.Begindatum, LTV.VolgnrPeriode";

// Eight columns in the order of the INSERT column list of vulUitbetalingen, which INSERT ...
// SELECT matches by position. The trailing space lets the FROM follow.
constexpr const char* kBetalingenVanLooncomponent =
    "SELECT LBC.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, LBC.LoonComponentId AS LoonComponentId, "
    "WN.Naam AS Naam, WN.SofiNummer AS [Sofi-nummer], IVV.Begindatum AS Ingangsdatum, "
    "IVV.Einddatum AS Einddatum, LTV.VolgnrPeriode AS Periode, LBC.Waarde AS Bedrag ";

// Every payment of a wage component; the two values are SQL expressions (parameters or numbers).
std::string uitbetalingenVanLooncomponentSql(const std::string& looncomponent, const std::string& werkgever)
{
    // The values are pasted in as given: "?1" and "?2" for the grid, digits for the fill. For
    // example, 42 and 7 give "WHERE LBC.LoonComponentId = 42 AND LBC.InhoudingsPlichtigeId = 7".
    return kBetalingenVanLooncomponent + std::string(kBetalingenVan) + "WHERE LBC.LoonComponentId = " + looncomponent
        + " AND LBC.InhoudingsPlichtigeId = " + werkgever + kBetalingenVolgorde;
}

// The same rows in the same order, walked along the numbers of _qs_BetalingVolgorde: its index
// gives the first screen of a component without sorting every payment by name. ?1 wage
// component, ?2 employer.
const std::string kBetalingenOpVolgorde =
    kBetalingenVanLooncomponent + std::string("FROM ") + KladTabel::betalingVolgorde
    + " AS BV INNER JOIN qs_LoonBetalingsComponent AS LBC ON LBC.LoonBetalingsComponentId = BV.LoonBetalingsComponentId "
      "INNER JOIN qs_Werknemer AS WN ON WN.WerknemerId = LBC.WerknemerId "
      "INNER JOIN qs_LoonTijdvak AS LTV ON LTV.LoonTijdvakId = LBC.LoonTijdvakId "
      "INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON IVV.InkomstenVerhoudingVastId = LTV.InkomstenVerhoudingVastId "
      "AND WN.WerknemerId = IVV.WerknemerId "
      "WHERE BV.LoonComponentId = ?1 AND BV.InhoudingsPlichtigeId = ?2 "
      "AND LBC.LoonComponentId = ?1 AND LBC.InhoudingsPlichtigeId = ?2 ORDER BY BV.Volgorde";

// Only whether a numbered row exists matters, so LIMIT 1 stops at the first match.
const std::string kBetalingVolgordeBekend =
    std::string("SELECT 1 FROM ") + KladTabel::betalingVolgorde + " WHERE LoonComponentId = ?1 AND InhoudingsPlichtigeId = ?2 LIMIT 1";

// Ends in "= " so that vulWerknemers can append the employer's number. Unlike kWerknemers it has
// no INNER JOIN on Q_SomSvDagen, so a relation without a row there still gets into the scratch
// table.
const std::string kVulWerknemers =
    std::string("INSERT INTO ") + KladTabel::werknemers
    + " (InhoudingsplichtigeId, InkVV, werknemerid, naam, [sofi-nummer], Ingangsdatum, einddatum) "
    "SELECT WN.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, IVV.InkomstenVerhoudingVastId AS InkVV, "
    "WN.WerknemerId AS Werknemerid, WN.Naam AS Naam, WN.SofiNummer AS [Sofi-nummer], IVV.Begindatum AS Ingangsdatum, "
    "IVV.Einddatum AS Einddatum "
    "FROM qs_Werknemer AS WN INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON WN.WerknemerId = IVV.WerknemerId "
    "WHERE WN.InhoudingsPlichtigeId = ";

} // namespace

// The employer is bound as ?1, the only parameter of the employee query.
VerkennerQuery VerkennerSql::werknemers(std::int32_t werkgever)
{
    return {kWerknemers, {werkgever}};
}

// There are no parameters, since the tax authority's list is the same for every employer.
VerkennerQuery VerkennerSql::looncomponentenDV()
{
    return {kLooncomponentenDV, {}};
}

// The vector's order is the binding order: ?1 employee, ?2 employment relation, ?3 employer.
VerkennerQuery VerkennerSql::looncomponentenDVVanWerknemer(std::int64_t werknemer, std::int64_t inkomstenVerhouding,
                                                           std::int32_t werkgever)
{
    return {kLooncomponentenDVVanWerknemer, {werknemer, inkomstenVerhouding, werkgever}};
}

// The employer appears as ?2 before the code ?1 in the WHERE, but binding goes by number, so the
// code comes first. The totals come from the metaLoonslip scratch table (MTA.Waarde), not from a
// sum of payments.
VerkennerQuery VerkennerSql::looncomponentenMetCode(const std::string& code, std::int32_t werkgever)
{
    return {kLooncomponentenMetCode, {code, werkgever}};
}

// Sum(LBC.Waarde), grouped per wage component, gives one total per component over the chosen
// relation's pay periods.
VerkennerQuery VerkennerSql::looncomponentenVanWerknemer(std::int64_t werknemer, std::int64_t looncomponentDV,
                                                         std::int64_t inkomstenVerhouding, std::int32_t werkgever)
{
    return {kLooncomponentenVanWerknemer, {werknemer, looncomponentDV, inkomstenVerhouding, werkgever}};
}

// The same text as the scratch-table fill, with placeholders instead of digits. The grid and the
// fill therefore select the same rows in the same order.
VerkennerQuery VerkennerSql::uitbetalingenVanLooncomponent(std::int64_t looncomponent, std::int32_t werkgever)
{
    return {uitbetalingenVanLooncomponentSql("?1", "?2"), {looncomponent, werkgever}};
}

// ?1 and ?2 each occur twice in the text, on BV and on LBC. Numbered parameters share their value,
// so two bound values suffice.
VerkennerQuery VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(std::int64_t looncomponent, std::int32_t werkgever)
{
    return {kBetalingenOpVolgorde, {looncomponent, werkgever}};
}

// Takes the same two values as uitbetalingenVanLooncomponentOpVolgorde, whose use it decides.
VerkennerQuery VerkennerSql::betalingVolgordeBekend(std::int64_t looncomponent, std::int32_t werkgever)
{
    return {kBetalingVolgordeBekend, {looncomponent, werkgever}};
}

// Leaves out the relation's dates, since one relation is already chosen. Filters the employer on
// the pay period (LTV) rather than on the payment.
VerkennerQuery VerkennerSql::uitbetalingenVanWerknemer(std::int64_t looncomponent, std::int64_t werknemer,
                                                       std::int64_t inkomstenVerhouding, std::int32_t werkgever)
{
    // ?1 wage component, ?2 employee, ?3 employment relation, ?4 employer.
    return {std::string("SELECT LTV.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, LBC.LoonComponentId AS LoonComponentId, "
                        "WN.Naam AS Naam, WN.SofiNummer AS [Sofi-nummer], LTV.VolgnrPeriode AS Periode, "
                        "LBC.Waarde AS Bedrag ")
                + kBetalingenVan
                + "WHERE LBC.LoonComponentId = ?1 AND WN.WerknemerId = ?2 AND IVV.InkomstenVerhoudingVastId = ?3 "
                  "AND LTV.InhoudingsPlichtigeId = ?4"
                + kBetalingenVolgorde,
            {looncomponent, werknemer, inkomstenVerhouding, werkgever}};
}

// The employer goes into the text as decimal digits, not as a parameter. For example, 7 gives "...
// WHERE WN.InhoudingsPlichtigeId = 7 ORDER BY WN.Naam COLLATE UNICODE_NOCASE". Because the
// argument is an integer, the text always reads as a number.
std::string VerkennerSql::vulWerknemers(std::int32_t werkgever)
{
    return kVulWerknemers + std::to_string(werkgever) + " ORDER BY WN.Naam COLLATE UNICODE_NOCASE";
}

// Writes the component's payments into the scratch table with the ids as digits. The scratch
// columns take the SELECT's values by position, not by alias.
std::string VerkennerSql::vulUitbetalingen(std::int64_t looncomponent, std::int32_t werkgever)
{
    return std::string("INSERT INTO ") + KladTabel::uitbetalingen
        + " (InhoudingsplichtigeId, LooncomponentId, Naam, [sofi-nummer], Ingangsdatum, einddatum, periode, bedrag) "
        + uitbetalingenVanLooncomponentSql(std::to_string(looncomponent), std::to_string(werkgever));
}

} // namespace kpw
