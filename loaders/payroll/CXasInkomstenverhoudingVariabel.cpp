// Variable relation data: child tags and rules. The rules hold only for message versions
// before 00003; the wage-tax table codes are compared with 48, as stored files expect.
#include "CXasInkomstenverhoudingVariabel.h"

namespace {
// A table code equal to this value fails its rule; any other value passes, including 0 when the
// tag is absent.
constexpr int kTabelCodeFout = 48;
}

bool CXasInkomstenverhoudingVariabel::LeesKind(CXmlLezer& lezer)
{
    const std::string& naam = lezer.NaamKlein();
    // Fields without a tag keep their defaults, "0" for indicators and 0 for gebrauto, the very
    // values the rules reject: a relation lacking indwao fails on WAO.
    if (naam == "indwao") indwao = lezer.EersteTeken();
    else if (naam == "indzw") indzw = lezer.EersteTeken();
    else if (naam == "indww") indww = lezer.EersteTeken();
    else if (naam == "indzfw") indzfw = lezer.EersteTeken();
    else if (naam == "indvakbn") indvakbn = lezer.EersteTeken();
    else if (naam == "srtvakbncd") srtvakbncd = leesTekst(lezer);
    else if (naam == "gebrauto") gebrauto = static_cast<std::int16_t>(lezer.AlsGeheel());
    else if (naam == "bpmauto") bpmauto = lezer.AlsReeel();
    else if (naam == "ingdatgbrauto") ingdatgbrauto = leesDatum(lezer);
    else if (naam == "enddatgbrauto") enddatgbrauto = leesDatum(lezer);
    else if (naam == "indvrvr") indvrvr = lezer.EersteTeken();
    else if (naam == "dltfct") dltfct = lezer.AlsReeel();
    else if (naam == "lbtbsrtcd") lbtbsrtcd = lezer.AlsGeheel();
    else if (naam == "lbtbklcd") lbtbklcd = lezer.AlsGeheel();
    else if (naam == "lbtbtvcd") lbtbtvcd = lezer.AlsGeheel();
    else if (naam == "lbtbspcd") lbtbspcd = lezer.AlsGeheel();
    else if (naam == "indgembez") indgembez = lezer.EersteTeken();
    else if (naam == "indvrmll") indvrmll = lezer.EersteTeken();
    else if (naam == "indvrmlw") indvrmlw = lezer.EersteTeken();
    else if (naam == "indvrmond") indvrmond = lezer.EersteTeken();
    else if (naam == "indvrmsnp") indvrmsnp = lezer.EersteTeken();
    else if (naam == "indvrmkpv") indvrmkpv = lezer.EersteTeken();
    else if (naam == "indvrmbtov") indvrmbtov = lezer.EersteTeken();
    else if (naam == "indvrmanp") indvrmanp = lezer.EersteTeken();
    else if (naam == "indvrmspontw") indvrmspontw = lezer.EersteTeken();
    else if (naam == "indvrmzvrt") indvrmzvrt = lezer.EersteTeken();
    else if (naam == "ind30rgl") ind30rgl = lezer.EersteTeken();
    else if (naam == "indstudsch") indstudsch = lezer.EersteTeken();
    else if (naam == "lnhfkrtjn") lnhfkrtjn = lezer.EersteTeken();
    else if (naam == "vrdlrgltgpstjn") vrdlrgltgpstjn = lezer.EersteTeken();
    else if (naam == "bdrgrndslgafdrchtvrmwva") bdrgrndslgafdrchtvrmwva = lezer.AlsReeel();
    else return false;
    // Any other tag goes back to the base class as unknown.
    return true;
}

// Every rule is evaluated into a table first, then the table is scanned in order.
bool CXasInkomstenverhoudingVariabel::IsGeldig() const
{
    // Versions 00003 and later skip all rules; the version is whatever gBerichtVersie holds, which
    // CXasBericht::IsGeldig sets before checking its children.
    if (!versieVoor3())
        return true;
    // One rule: whether it fails and the field's description for the message.
    struct Regel {
        bool faalt;
        const char* omschrijving;
    };
    // Order decides the message: with indwao and indzw both "0" only WAO is named. No rule covers
    // lbtbspcd, srtvakbncd, lnhfkrtjn, vrdlrgltgpstjn, the car dates or the real values; gebrauto
    // is compared as a number, the indicators as text.
    const Regel regels[] = {
        {indwao == "0", "indicatie verzekerd WAO"},
        {indzw == "0", "indicatie verzekerd ZW"},
        {indww == "0", "indicatie verzekerd WW"},
        {indzfw == "0", "indicatie verzekerd ZFW"},
        {indvakbn == "0", "indicatie vakantiebonnen"},
        {gebrauto == 0, "indicatie gebruik auto"},
        {indvrvr == "0", "indicatie vervoer"},
        {lbtbsrtcd == kTabelCodeFout, "loonbelastingtabel soort code"},
        {lbtbklcd == kTabelCodeFout, "loonbelastingtabel kleur code"},
        {lbtbtvcd == kTabelCodeFout, "loonbelastingtabel tijdvak code"},
        {indgembez == "0", "indicatie gemoedsbezwaarde"},
        {indvrmll == "0", "indicatie vermindering lage lonen"},
        {indvrmlw == "0", "indicatie vermindering langdurig werklozen"},
        {indvrmond == "0", "indicatie vermindering onderwijs"},
        {indvrmsnp == "0", "indicatie vermindering scholing non-profit"},
        {indvrmkpv == "0", "indicatie vermindering kinderopvang"},
        {indvrmbtov == "0", "indicatie vermindering betaald ouderschapsverlof"},
        {indvrmanp == "0", "indicatie vermindering Arbo non-profit"},
        {indvrmspontw == "0", "indicatie vermindering van speur- en ontwikkelingswerk"},
        {indvrmzvrt == "0", "indicatie vermindering zeevaart"},
        {ind30rgl == "0", "indicatie vermindering 30% regeling"},
        {indstudsch == "0", "indicatie vermindering studenten en scholieren"},
    };
    // The 22 rules are checked in table order and the scan stops at the first that fails.
    for (const auto& regel : regels) {
        // For indvrvr this reads "heeft indicatie vervoer van inkomstenverhouding variabel geen
        // correcte waarde!".
        if (regel.faalt)
            return Faal(std::string("heeft ") + regel.omschrijving + " van inkomstenverhouding variabel geen correcte waarde!");
    }
    // Reached only when every indicator differs from "0", gebrauto is not 0 and no table code
    // equals 48.
    return true;
}
