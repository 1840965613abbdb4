// The payroll explorer's SQL texts; see VerkennerSql.h.
#include "VerkennerSql.h"

#include "SqlTekst.h"

#include <initializer_list>
#include <utility>

namespace kpw {

namespace {

// Every occurrence of each placeholder, matched case-sensitively, replaced by its value.
std::string vulIn(std::string sql, std::initializer_list<std::pair<const char*, std::string>> waarden)
{
    for (const auto& [plaats, waarde] : waarden) {
        const std::string naam(plaats);
        for (auto p = sql.find(naam); p != std::string::npos; p = sql.find(naam, p + waarde.size()))
            sql.replace(p, naam.size(), waarde);
    }
    return sql;
}

std::string getal(std::int64_t id)
{
    return std::to_string(id);
}

constexpr const char* kWerknemers =
    "SELECT WN.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, IVV.InkomstenVerhoudingVastId AS InkVV, "
    "WN.WerknemerId AS WerknemerId, WN.Naam AS Naam, WN.SofiNummer AS [Sofi-nummer], QSOM.SomSVDagen AS [SV dagen], "
    "IVV.Begindatum AS Ingangsdatum, IVV.Einddatum AS Einddatum "
    "FROM (qs_Werknemer AS WN INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON WN.WerknemerId = IVV.WerknemerId) "
    "INNER JOIN Q_SomSvDagen AS QSOM ON WN.WerknemerId = QSOM.WerknemerId "
    "WHERE WN.InhoudingsPlichtigeId = %Inhoudingsplichtigeid% ORDER BY WN.Naam";

constexpr const char* kLooncomponentenDV =
    "SELECT LoonComponentDVId AS LoonComponentDVId, CodeLoonComponentDV AS CodeLoonComponentDV, "
    "OmschrijvingLoonComponentDV AS Omschrijving FROM qs_LoonComponentDV WHERE CodeLoonComponentDV <> '17' "
    "ORDER BY CodeLoonComponentDV";

constexpr const char* kLooncomponentenDVVanWerknemer =
    "SELECT VLS.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, VLS.InkomstenVerhoudingVastId AS InkomstenVerhoudingVastId, "
    "DV.LoonComponentDVId AS LoonComponentDVId, DV.CodeLoonComponentDV AS CodeLoonComponentDV, "
    "DV.OmschrijvingLoonComponentDV AS Omschrijving, VLS.Waarde AS Totaal "
    "FROM qs_LoonComponentDV AS DV INNER JOIN qs_VerzamelLoonStaat AS VLS ON DV.LoonComponentDVId = VLS.LoonComponentDVId "
    "WHERE DV.CodeLoonComponentDV <> '17' AND VLS.WerknemerId = %WerknemerId% "
    "AND VLS.InkomstenVerhoudingVastId = %InkomstenVerhoudingVastId% AND VLS.InhoudingsPlichtigeId = %Inhoudingsplichtigeid% "
    "ORDER BY DV.CodeLoonComponentDV";

constexpr const char* kLooncomponentenMetCode =
    "SELECT LC.InhoudingsPlichtigeId AS InhoudingsPlichtigeId, LC.CodeLoonComponentDV AS CodeLoonComponentDV, "
    "LC.LoonComponentId AS LoonComponentId, LC.IdentLoonComponent AS Identificatie, "
    "LC.OmschrijvingLoonComponent AS Omschrijving, MTA.Waarde AS Totaal "
    "FROM (qs_LoonComponent AS LC INNER JOIN _qs_metaloonslip AS MTA ON LC.LoonComponentId = MTA.LoonComponentId) "
    "INNER JOIN qs_LoonComponentDV AS LCDV ON LC.LoonComponentDVId = LCDV.LoonComponentDVId "
    "WHERE LC.InhoudingsPlichtigeId = %Inhoudingsplichtigeid% AND LCDV.CodeLoonComponentDV = '%CodeLoonComponentDV%'";

// The payments are tied to the employment relation through their pay period, so the totals
// are those of the one relation chosen, as in the payments grid below them.
constexpr const char* kLooncomponentenVanWerknemer =
    "SELECT LC.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, LTV.InkomstenVerhoudingVastId AS InkomstenVerhoudingVastId, "
    "LC.LoonComponentId AS LoonComponentId, LC.LoonComponentDVId AS LoonComponentDVId, "
    "LC.IdentLoonComponent AS Identificatie, LC.OmschrijvingLoonComponent AS Omschrijving, Sum(LBC.Waarde) AS Totaal "
    "FROM (qs_LoonComponent AS LC INNER JOIN qs_LoonBetalingsComponent AS LBC ON LC.LoonComponentId = LBC.LoonComponentId) "
    "INNER JOIN qs_LoonTijdvak AS LTV ON LBC.LoonTijdvakId = LTV.LoonTijdvakId "
    "WHERE LBC.WerknemerId = %WerknemerId% AND LC.LoonComponentDVId = %LoonComponentDVId% "
    "AND LTV.InkomstenVerhoudingVastId = %InkomstenVerhoudingVastId% AND LC.InhoudingsPlichtigeId = %Inhoudingsplichtigeid% "
    "GROUP BY LC.InhoudingsPlichtigeId, LTV.InkomstenVerhoudingVastId, LC.IdentLoonComponent, "
    "LC.OmschrijvingLoonComponent, LC.LoonComponentId, LC.LoonComponentDVId";

constexpr const char* kBetalingenVan =
    "FROM (qs_LoonTijdvak AS LTV INNER JOIN (qs_Werknemer AS WN INNER JOIN qs_LoonBetalingsComponent AS LBC "
    "ON WN.WerknemerId = LBC.WerknemerId) ON LTV.LoonTijdvakId = LBC.LoonTijdvakId) "
    "INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON IVV.InkomstenVerhoudingVastId = LTV.InkomstenVerhoudingVastId "
    "AND WN.WerknemerId = IVV.WerknemerId ";
constexpr const char* kBetalingenVolgorde = " ORDER BY WN.Naam, WN.SofiNummer, IVV.Begindatum, LTV.VolgnrPeriode";

std::string uitbetalingenVanLooncomponentSjabloon()
{
    return std::string("SELECT LBC.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, LBC.LoonComponentId AS LoonComponentId, "
                       "WN.Naam AS Naam, WN.SofiNummer AS [Sofi-nummer], IVV.Begindatum AS Ingangsdatum, "
                       "IVV.Einddatum AS Einddatum, LTV.VolgnrPeriode AS Periode, LBC.Waarde AS Bedrag ")
        + kBetalingenVan
        + "WHERE LBC.LoonComponentId = %LoonComponentId% AND LBC.InhoudingsPlichtigeId = %Inhoudingsplichtigeid%"
        + kBetalingenVolgorde;
}

constexpr const char* kVulWerknemers =
    "INSERT INTO _kpw_werknemers (InhoudingsplichtigeId, InkVV, werknemerid, naam, [sofi-nummer], Ingangsdatum, einddatum) "
    "SELECT WN.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, IVV.InkomstenVerhoudingVastId AS InkVV, "
    "WN.WerknemerId AS Werknemerid, WN.Naam AS Naam, WN.SofiNummer AS [Sofi-nummer], IVV.Begindatum AS Ingangsdatum, "
    "IVV.Einddatum AS Einddatum "
    "FROM qs_Werknemer AS WN INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON WN.WerknemerId = IVV.WerknemerId "
    "WHERE WN.InhoudingsPlichtigeId = %Inhoudingsplichtigeid% ORDER BY WN.Naam";

} // namespace

std::string VerkennerSql::werknemers(std::int32_t werkgever)
{
    return vulIn(kWerknemers, {{"%Inhoudingsplichtigeid%", getal(werkgever)}});
}

std::string VerkennerSql::looncomponentenDV()
{
    return kLooncomponentenDV;
}

std::string VerkennerSql::looncomponentenDVVanWerknemer(std::int64_t werknemer, std::int64_t inkomstenVerhouding,
                                                        std::int32_t werkgever)
{
    return vulIn(kLooncomponentenDVVanWerknemer, {{"%WerknemerId%", getal(werknemer)},
                                                  {"%InkomstenVerhoudingVastId%", getal(inkomstenVerhouding)},
                                                  {"%Inhoudingsplichtigeid%", getal(werkgever)}});
}

std::string VerkennerSql::looncomponentenMetCode(const std::string& code, std::int32_t werkgever)
{
    return vulIn(kLooncomponentenMetCode,
                 {{"%CodeLoonComponentDV%", VerdubbelQuotes(code)}, {"%Inhoudingsplichtigeid%", getal(werkgever)}});
}

std::string VerkennerSql::looncomponentenVanWerknemer(std::int64_t werknemer, std::int64_t looncomponentDV,
                                                      std::int64_t inkomstenVerhouding, std::int32_t werkgever)
{
    return vulIn(kLooncomponentenVanWerknemer, {{"%WerknemerId%", getal(werknemer)},
                                                {"%LoonComponentDVId%", getal(looncomponentDV)},
                                                {"%InkomstenVerhoudingVastId%", getal(inkomstenVerhouding)},
                                                {"%Inhoudingsplichtigeid%", getal(werkgever)}});
}

std::string VerkennerSql::uitbetalingenVanLooncomponent(std::int64_t looncomponent, std::int32_t werkgever)
{
    return vulIn(uitbetalingenVanLooncomponentSjabloon(),
                 {{"%LoonComponentId%", getal(looncomponent)}, {"%Inhoudingsplichtigeid%", getal(werkgever)}});
}

std::string VerkennerSql::uitbetalingenVanWerknemer(std::int64_t looncomponent, std::int64_t werknemer,
                                                    std::int64_t inkomstenVerhouding, std::int32_t werkgever)
{
    const std::string sjabloon =
        std::string("SELECT LTV.InhoudingsPlichtigeId AS Inhoudingsplichtigeid, LBC.LoonComponentId AS LoonComponentId, "
                    "WN.Naam AS Naam, WN.SofiNummer AS [Sofi-nummer], LTV.VolgnrPeriode AS Periode, LBC.Waarde AS Bedrag ")
        + kBetalingenVan
        + "WHERE LBC.LoonComponentId = %LoonComponentId% AND WN.WerknemerId = %WerknemerId% "
          "AND IVV.InkomstenVerhoudingVastId = %InkomstenVerhoudingVastId% "
          "AND LTV.InhoudingsPlichtigeId = %Inhoudingsplichtigeid%"
        + kBetalingenVolgorde;
    return vulIn(sjabloon, {{"%LoonComponentId%", getal(looncomponent)},
                            {"%WerknemerId%", getal(werknemer)},
                            {"%InkomstenVerhoudingVastId%", getal(inkomstenVerhouding)},
                            {"%Inhoudingsplichtigeid%", getal(werkgever)}});
}

std::string VerkennerSql::vulWerknemers(std::int32_t werkgever)
{
    return vulIn(kVulWerknemers, {{"%Inhoudingsplichtigeid%", getal(werkgever)}});
}

std::string VerkennerSql::vulUitbetalingen(std::int64_t looncomponent, std::int32_t werkgever)
{
    return "INSERT INTO _kpw_uitbetalingen (InhoudingsplichtigeId, LooncomponentId, Naam, [sofi-nummer], Ingangsdatum, "
           "einddatum, periode, bedrag) "
        + uitbetalingenVanLooncomponent(looncomponent, werkgever);
}

} // namespace kpw
