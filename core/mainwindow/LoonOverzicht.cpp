// The employer payroll overview's statements; see LoonOverzicht.h.
#include "LoonOverzicht.h"

#include "SqlNaam.h"

#include <QString>

#include <algorithm>

namespace kpw {

std::string LoonOverzicht::leegSql()
{
    // Clears every row, so an earlier employer's figures never mix with this employer's.
    return std::string("DELETE FROM ") + KladTabel::tempVls;
}

// Inserted in reverse name order (the overview reads them back the other way round), names
// compared as the selections compare them.
std::string LoonOverzicht::werknemersSql(std::int32_t werkgever)
{
    // Each bracketed TRN column goes into a plain-named column of the temp table, matched by
    // position in the two lists.
    QString sql = QStringLiteral("INSERT INTO ") + QString::fromLatin1(KladTabel::tempVls) + QStringLiteral(
        " (WerknemerId, InkomstenVerhoudingVastId, Naam, Sofinummer, AantalSVDagen, LoonInGeld, "
        "LoonNietInGeld, Fooien, TotaalLoon, AftrekHeffingen, BrutoSV, LoonLHinGeld, LoonLHNietInGeld, WW, LoonVoorLH, LH, "
        "ZFW, Uitbetaald, NettoUitkeringen, NettoInhoudingen, NettoLoon, Onbekend) "
        "SELECT WN.WerknemerId, TRN.InkomstenVerhoudingVastId, WN.Naam, WN.SofiNummer, TRN.[SV dagen], "
        "TRN.[Loon in geld (3)], TRN.[Loon niet in geld (4)], TRN.[Fooien (5)], TRN.[Totaal loon (6)], "
        "TRN.[Aftrek voor alle heffingen (7)], TRN.[Brutoloon SV (8)], TRN.[Loon LH in geld (9)], "
        "TRN.[Loon LH niet in geld (10)], TRN.[Ingeh premie WW (11)], TRN.[Loon voor loonheffing (14)], "
        "TRN.[Loonheffing (15)], TRN.[Ingeh premie ZFW (16)], TRN.[Uitbetaald (18)], TRN.[Netto uitkeringen (50)], "
        "TRN.[Netto inhoudingen (51)], TRN.[Netto loon (52)], TRN.[Onbekend] "
        "FROM qs_Werknemer AS WN INNER JOIN q_TransformWn2LC AS TRN ON WN.WerknemerId = TRN.WerknemerId "
        "WHERE WN.InhoudingsPlichtigeId = @IhPId@ "
        "ORDER BY WN.Naam COLLATE UNICODE_NOCASE DESC");
    // The placeholder is replaced ignoring case; werkgever 42 gives "WN.InhoudingsPlichtigeId =
    // 42".
    sql.replace(QStringLiteral("@IhPId@"), QString::number(werkgever), Qt::CaseInsensitive);
    return sql.toStdString();
}

std::string LoonOverzicht::totaalSql()
{
    // Sums whatever the temp table holds when it runs, so it must follow werknemersSql. The total
    // row is named 'Totaal', has a one-space Sofinummer and leaves WerknemerId and
    // InkomstenVerhoudingVastId unset.
    return std::string("INSERT INTO ") + KladTabel::tempVls + " (Naam, Sofinummer, AantalSVDagen, LoonInGeld, LoonNietInGeld, Fooien, TotaalLoon, "
           "AftrekHeffingen, BrutoSV, LoonLHinGeld, LoonLHNietInGeld, WW, LoonVoorLH, LH, ZFW, NettoLoon, NettoUitkeringen, "
           "NettoInhoudingen, Uitbetaald, Onbekend) "
           "SELECT 'Totaal', ' ', Sum(AantalSVDagen), Sum(LoonInGeld), Sum(LoonNietInGeld), Sum(Fooien), Sum(TotaalLoon), "
           "Sum(AftrekHeffingen), Sum(BrutoSV), Sum(LoonLHinGeld), Sum(LoonLHNietInGeld), Sum(WW), Sum(LoonVoorLH), Sum(LH), "
           "Sum(ZFW), Sum(NettoLoon), Sum(NettoUitkeringen), Sum(NettoInhoudingen), Sum(Uitbetaald), Sum(Onbekend) "
           "FROM " + KladTabel::tempVls;
}

std::string LoonOverzicht::overzichtSql()
{
    // WnId and InkVVastId are the aliases that toonRijen hides. Sofinummer, AantalSVDagen and
    // Onbekend are filled but not selected here.
    return std::string("SELECT TMP.WerknemerId AS WnId, TMP.InkomstenVerhoudingVastId AS InkVVastId, TMP.Naam AS Naam, "
           "TMP.LoonInGeld AS [Loon in geld (3)], TMP.LoonNietInGeld AS [Loon niet in geld (4)], "
           "TMP.Fooien AS [Fooien (5)], TMP.TotaalLoon AS [Totaal loon (6)], "
           "TMP.AftrekHeffingen AS [Aftrek voor alle heffingen (7)], TMP.BrutoSV AS [Brutoloon SV (8)], "
           "TMP.LoonLHinGeld AS [Loon LH in geld (9)], TMP.LoonLHNietInGeld AS [Loon LH niet in geld (10)], "
           "TMP.WW AS [Ingeh premie WW (11)], TMP.LoonVoorLH AS [Loon voor loonheffing (14)], "
           "TMP.LH AS [Loonheffing (15)], TMP.ZFW AS [Ingeh premie ZFW (16)], TMP.WW AS [Ingeh premie WW (17)], "
           "TMP.Uitbetaald AS [Uitbetaald (18)], TMP.NettoUitkeringen AS [Netto uitkeringen (50)], "
           "TMP.NettoInhoudingen AS [Netto inhoudingen (51)], TMP.NettoLoon AS [Netto loon (52)] "
           "FROM ") + KladTabel::tempVls + " AS TMP ORDER BY TMP.TempVlsId DESC, TMP.Naam";
}

QRect LoonOverzicht::plaats(int onderkantLabels, QSize paneel)
{
    // The grid starts afstandOnderLabels twips below the lowest label.
    const int top = onderkantLabels + afstandOnderLabels;
    // Width and height lose inspringing and are clamped at 0, so a panel too small for the labels
    // gives an empty rect instead of a negative one.
    return {0, top, std::max(0, paneel.width() - inspringing), std::max(0, paneel.height() - top - inspringing)};
}

bool LoonOverzicht::vul(dao::Database& db, std::int32_t werkgever)
{
    // The three statements run in this order, each with dbFailOnError: clear, employees, total.
    for (const std::string& sql : {leegSql(), werknemersSql(werkgever), totaalSql()}) {
        // Stops at the first failure. Nothing here undoes statements already run, so after a
        // failed total insert the employee rows stay.
        if (!db.Execute(sql, dao::dbFailOnError))
            return false;
    }
    return true;
}

} // namespace kpw
