// The shared parse loop, warnings and validation helpers of the payroll element classes.
#include "CXasElement.h"

#include "InvoerHulp.h"
#include "LaadStatus.h"
#include "WaarschuwingTekst.h"

#include <charconv>

namespace {
constexpr int kValidatieFout = 110;
const char* const kVersie3 = "00003";
} // namespace

// Each token that is not an end tag is offered to LeesKind; the first end tag seen, or a token of
// 0 or less, stops the loop.
bool CXasElement::Parse(CXmlLezer& lezer)
{
    int token = lezer.VolgendeToken();
    while (token > 0 && token != kEindTag) {
        if (!LeesKind(lezer))
            Onbekend(lezer);
        token = lezer.VolgendeToken();
    }
    return token == kEindTag;
}

void CXasElement::Onbekend(CXmlLezer& lezer)
{
    // Each unknown tag adds one numbered warning with its name and value, and is counted by name.
    voegWaarschuwingToe(gWaarschuwingentekst, ++gWaarschuwingen, {lezer.Naam(), " - ", lezer.Waarde(), "   "});
    gOnbekendeElementen.Tel(lezer.Naam());
    // Only a start tag has content behind it to pass over.
    if (lezer.TokenSoort() == kStartTag)
        lezer.SlaOver();
}

bool CXasElement::ParseKind(CXasElement& kind, CXmlLezer& lezer)
{
    if (lezer.TokenSoort() != kStartTag)
        return true;
    return kind.Parse(lezer);
}

bool CXasElement::Faal(const std::string& melding)
{
    gFouttekst = melding;
    gFoutcode = kValidatieFout;
    return false;
}

bool CXasElement::MetContext(const std::string& context)
{
    // Prepending at each level puts the outermost context first, e.g. "Van inhoudingsplichtige "
    // ahead of the address's message.
    gFouttekst.insert(0, context);
    return false;
}

std::string leesTekst(CXmlLezer& lezer)
{
    return lezer.Waarde();
}

CDatum leesDatum(CXmlLezer& lezer)
{
    return DatumUitTekst(DatumMetStreepjes(lezer.Waarde()));
}

std::string geheelTekst(long waarde)
{
    return std::to_string(waarde);
}

std::string reeelTekst(double waarde)
{
    char buffer[400];
    // Six fixed decimals, so 12.5 gives "12.500000"; 400 bytes hold even the largest double in
    // fixed form.
    const auto [einde, fout] = std::to_chars(buffer, buffer + sizeof buffer, waarde, std::chars_format::fixed, 6);
    return fout == std::errc() ? std::string(buffer, einde) : std::string();
}

bool isVersie3()
{
    return gBerichtVersie == kVersie3;
}

bool versieVoor3()
{
    return gBerichtVersie < kVersie3;
}
