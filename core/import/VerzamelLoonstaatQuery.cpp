// The employer's wage-statement totals query of the payroll database.
#include "VerzamelLoonstaatQuery.h"

#include "Algemeen.h"

#include <QRegularExpression>
#include <QString>

namespace kpw {

namespace {
constexpr const char* kQueryNaam = "q_tempverzamelloonstaat";
constexpr const char* kSjabloon =
    "SELECT LCB.LoonComponentDVId, WN.WerknemerId, LCB.CodeLoonComponentDV, LCB.OmschrijvingLoonComponentDV, VLS.Waarde,  "
    "VLS.InkomstenVerhoudingVastId FROM (qs_Werknemer AS WN INNER JOIN qs_VerzamelLoonStaat AS VLS ON WN.WerknemerId = "
    "VLS.WerknemerId) INNER JOIN qs_LoonComponentDV AS LCB ON VLS.LoonComponentDVId = LCB.LoonComponentDVId WHERE "
    "WN.InhoudingsPlichtigeId = @IhPId@ UNION ALL SELECT LCB.LoonComponentDVHId, WN.WerknemerId, LCB.CodeLoonComponentDV, "
    "LCB.OmschrijvingLoonComponentDV, VLS.Waarde,  VLS.InkomstenVerhoudingVastId FROM (qs_Werknemer AS WN INNER JOIN "
    "qs_VerzamelLoonStaat AS VLS ON WN.WerknemerId = VLS.WerknemerId) INNER JOIN qs_LoonComponentDVHulp AS LCB ON "
    "VLS.LoonComponentDVHId = LCB.LoonComponentDVHId WHERE WN.InhoudingsPlichtigeId = @IhPId@ AND "
    "LCB.CodeLoonComponentDV <> '18-2' AND LCB.CodeLoonComponentDV <> '52-2'";
}

std::string VerzamelLoonstaatSql(std::int32_t lInhoudingsplichtigeId)
{
    QString sql = QString::fromLatin1(kSjabloon);
    sql.replace(QStringLiteral("@IhPId@"), QString::number(lInhoudingsplichtigeId), Qt::CaseInsensitive);
    return sql.toStdString();
}

bool MaakVerzamelLoonstaatQuery(dao::Database* db, std::int32_t lInhoudingsplichtigeId)
{
    if (!db || lInhoudingsplichtigeId <= 0)
        return false;
    gInhoudingsplichtigeId = lInhoudingsplichtigeId;
    (void)db->QueryDefs().Delete(kQueryNaam);
    dao::ClearError();
    dao::QueryDef def = db->CreateQueryDef(kQueryNaam, VerzamelLoonstaatSql(lInhoudingsplichtigeId));
    if (!db->QueryDefs().Append(def)) {
        ToonMelding("Initialiseren van de inhoudingsplichtige is mislukt!", vbCritical + vbOKOnly);
        return false;
    }
    return true;
}

} // namespace kpw
