// Base of the ledger document's element classes: the one child loop every element parse runs,
// and the readers that turn a child's text into a field. Text fields live in the load's text
// buffer, which therefore outlives the document's use.
#pragma once

#include "CDatum.h"
#include "CLaadResultaat.h"
#include "TagScanner.h"
#include "TekstVeld.h"

#include <string>
#include <string_view>

class CXafElement {
protected:
    // A child's name as the file writes it, equal to the model's lower-case names without
    // regard to case: a tag written in any case is the same tag. Files nearly always write the
    // model's own names, so a name of the same length is compared as it stands first, and
    // letter by letter without regard to case only when that differs.
    class KindNaam {
    public:
        explicit KindNaam(std::string_view tekst) : m_tekst(tekst) {}
        template <std::size_t N>
        bool operator==(const char (&klein)[N]) const
        {
            const std::string_view model(klein, N - 1);
            if (m_tekst.size() != model.size())
                return false;
            return m_tekst == model || gelijkZonderHoofdletters(model);
        }
        operator std::string_view() const { return m_tekst; }

    private:
        bool gelijkZonderHoofdletters(std::string_view klein) const
        {
            for (std::size_t i = 0; i < klein.size(); ++i) {
                const char c = m_tekst[i];
                if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != klein[i])
                    return false;
            }
            return true;
        }

        std::string_view m_tekst;
    };

    // Runs over the children of the element whose start tag is at pos and returns the position
    // behind the element's closing tag, or none when the text runs out first. Empty children
    // are passed over; every other child goes to kind(KindNaam, position), which returns the
    // position behind the child (none ends the parse).
    template <class Kind>
    static char* ParseKinderen(char* pos, Kind&& kind)
    {
        char* g = tagscanner::VolgendeTag(tagscanner::VoorbijTag(pos));
        while (g) {
            if (tagscanner::IsSluitTag(g))
                return tagscanner::VoorbijTag(g);
            const std::string_view naam = tagscanner::TagNaam(g);
            // A name that runs up to the '>' ends a start tag; only other tags may be empty.
            if (naam.data()[naam.size()] != '>' && tagscanner::IsSluitOfLeegTag(g)) {
                g = tagscanner::VolgendeTag(tagscanner::VoorbijTag(g));
                continue;
            }
            g = tagscanner::VolgendeTag(kind(KindNaam(naam), g));
        }
        return nullptr;
    }

    // A child the class does not know: warned about by its name and passed over whole.
    static char* Onbekend(std::string_view naam, char* pos, CLaadResultaat& resultaat);

    static char* LeesTekst(char* pos, TekstVeld& veld);
    static char* LeesTekst(char* pos, std::string& veld);
    static char* LeesGeheel(char* pos, int& veld);
    // Amounts that are no finite number ("inf", "nan", 1e999) read as 0.
    static char* LeesBedrag(char* pos, double& veld);
    static char* LeesDatum(char* pos, CDatum& veld);
};
