// Base of the payroll message's element classes. Each class fills itself from the pull
// reader (Parse) and checks itself (IsGeldig, leaving its message in gFouttekst); the shared
// parse loop matches child tags without regard to case and turns everything unknown into
// one warning.
#pragma once

#include "CXmlLezer.h"

#include <string>
#include <vector>

class CXasElement {
public:
    virtual ~CXasElement() = default;

    // Reads the element's content; the reader stands on the element's own start tag.
    // Returns true when the element ended at its end tag, false when the input ran out.
    virtual bool Parse(CXmlLezer& lezer);
    // True when the element and its children pass every rule; otherwise gFouttekst holds
    // the failing rule's message and gFoutcode is 110.
    virtual bool IsGeldig() const = 0;

protected:
    // Takes the child the reader stands on; false when the name is no child of this class.
    virtual bool LeesKind(CXmlLezer& lezer) = 0;
    // Records an unknown child as a warning and skips its content.
    static void Onbekend(CXmlLezer& lezer);

    // A child element: parsed only when it has content of its own (a start tag), so an
    // empty or value-element form never reads its siblings.
    static bool ParseKind(CXasElement& kind, CXmlLezer& lezer);
    template <class T>
    static bool ParseInLijst(std::vector<T>& lijst, CXmlLezer& lezer)
    {
        lijst.emplace_back();
        return ParseKind(lijst.back(), lezer);
    }

    // Validation helpers: set the message and fail, or put context in front of a child's.
    static bool Faal(const std::string& melding);
    static bool MetContext(const std::string& context);
};

// Value conversions of the child tags.
std::string leesTekst(CXmlLezer& lezer);
CDatum leesDatum(CXmlLezer& lezer);
// "%d" and "%f" (six decimals, a point) as the messages write numbers.
std::string geheelTekst(long waarde);
std::string reeelTekst(double waarde);
// The message version tests of the rules.
bool isVersie3();
bool versieVoor3();
