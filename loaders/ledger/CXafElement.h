// Base of the ledger document's element classes: the one child loop every element parse runs,
// and the readers that turn a child's text into a field. Text fields live in the load's text
// buffer, which therefore outlives the document's use.
#pragma once

#include "CDatum.h"
#include "CLaadResultaat.h"
#include "TagScanner.h"
#include "TekstVeld.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class CXafElement {
protected:
    // A child's name as the file writes it, equal to the model's lower-case names without
    // regard to case: a tag written in any case is the same tag. A name of the model's length
    // is compared eight bytes at a time, each of its bytes where the model has a letter taken
    // as that letter's lower case; for a name written in its model's case or any other, the
    // same few instructions.
    class KindNaam {
    public:
        explicit KindNaam(std::string_view tekst) : m_tekst(tekst) {}
        template <std::size_t N>
        bool operator==(const char (&klein)[N]) const
        {
            constexpr std::size_t lengte = N - 1;
            if (m_tekst.size() != lengte)
                return false;
            const char* naam = m_tekst.data();
            if constexpr (lengte <= 8)
                return verschil(woord(naam, lengte), woord(klein, lengte)) == 0;
            std::uint64_t anders = 0;
            for (std::size_t i = 0; i + 8 <= lengte; i += 8)
                anders |= verschil(woord(naam + i, 8), woord(klein + i, 8));
            // The last eight bytes, overlapping the ones before.
            if constexpr (lengte % 8 != 0)
                anders |= verschil(woord(naam + lengte - 8, 8), woord(klein + lengte - 8, 8));
            return anders == 0;
        }
        operator std::string_view() const { return m_tekst; }

    private:
        static std::uint64_t woord(const char* p, std::size_t n)
        {
            std::uint64_t w = 0;
            std::memcpy(&w, p, n);
            return w;
        }
        // The bits in which eight bytes of the name differ from the model's, once the name's
        // capitals are made lower case where the model has a letter: a lower-case letter's
        // 0x20 bit is all that tells it from its capital. The model is ASCII, so no sum below
        // carries into the next byte.
        static std::uint64_t verschil(std::uint64_t naam, std::uint64_t model)
        {
            constexpr std::uint64_t enen = 0x0101010101010101ULL;
            constexpr std::uint64_t hoog = 0x80 * enen;
            const std::uint64_t vanafA = (model + (0x80 - 'a') * enen) & hoog;
            const std::uint64_t voorbijZ = (model + (0x80 - 'z' - 1) * enen) & hoog;
            const std::uint64_t letterBit = (vanafA & ~voorbijZ) >> 2;
            return (naam | letterBit) ^ model;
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
    // The same, keeping the first maxTekens characters only: for a free text that no table
    // keeps longer, so that a long one costs no memory it is never written from.
    static char* LeesTekst(char* pos, TekstVeld& veld, std::size_t maxTekens);
    static char* LeesTekst(char* pos, std::string& veld);
    static char* LeesGeheel(char* pos, int& veld);
    // Amounts that are no finite number ("inf", "nan", 1e999) read as 0.
    static char* LeesBedrag(char* pos, double& veld);
    static char* LeesDatum(char* pos, CDatum& veld);
};
