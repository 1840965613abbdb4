// The employer's wage-statement totals query of the payroll database.
#include "VerzamelLoonstaatQuery.h"

#include "Algemeen.h"
#include "OpenFoutMelding.h"
#include "OpenTabDatabase.h"

#include <QRegularExpression>
#include <QString>

namespace kpw {

namespace {
constexpr const char* kQueryNaam = "q_tempverzamelloonstaat";
// A disk without room is told once, until the query can be stored again: every display of an
// employer tries anew, and the auditor knows already what to do.
EenmaligeOpslagFout geenRuimte()
{
    return EenmaligeOpslagFout(kLoonDatabase,
                               QStringLiteral("kies de inhoudingsplichtige daarna opnieuw"));
}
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

// The definition is replaced in one write, so that a disk without room for the new one leaves
// the old one in place rather than none.
bool SchrijfVerzamelLoonstaatQuery(dao::Database& db, std::int32_t lInhoudingsplichtigeId)
{
    const std::string sql = VerzamelLoonstaatSql(lInhoudingsplichtigeId);
    dao::FirstFailure vervangen;
    const std::shared_ptr<dao::QueryDef> bestaand = db.QueryDefs().Item(kQueryNaam);
    if (!bestaand && vervangen.Failure().Number != dao::errItemNotFound)
        return false;
    vervangen.Forget();
    bool gelukt = false;
    if (bestaand) {
        gelukt = bestaand->SetSQL(sql);
    } else {
        dao::QueryDef def = db.CreateQueryDef(kQueryNaam, sql);
        gelukt = db.QueryDefs().Append(def);
    }
    // Stored, it is only the overview's first step: what was told stays told until the
    // overview itself stands.
    return gelukt;
}

bool MaakVerzamelLoonstaatQuery(dao::Database* db, std::int32_t lInhoudingsplichtigeId)
{
    if (!db || lInhoudingsplichtigeId <= 0)
        return false;
    gInhoudingsplichtigeId = lInhoudingsplichtigeId;
    const dao::FirstFailure opslaan;
    if (SchrijfVerzamelLoonstaatQuery(*db, lInhoudingsplichtigeId))
        return true;
    const dao::Error& fout = opslaan.Failure();
    if (!geenRuimte().meld(fout, gDataPad))
        ToonMelding("Initialiseren van de inhoudingsplichtige is mislukt!", vbCritical + vbOKOnly,
                    QString::fromLatin1(kApplicatieTitel), Fout(fout));
    return false;
}

} // namespace kpw
