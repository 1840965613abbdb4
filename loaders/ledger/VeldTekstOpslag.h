// Where the field texts of a whole load are kept: copied out of the text buffer into the
// document's memory as the parse reads them. The parse only ever reads on, so the buffer
// behind it then holds nothing that is still needed, and as the parse passes its pages they go
// over to the document's memory, so that the document is built in pages written before, or
// back to the system: the text and the document are never held whole at the same time.
#pragma once

#include "GrotePaginas.h"

#include <cstddef>
#include <string_view>

class VeldTekstOpslag {
public:
    // Active on this thread while it lives. The text buffer [tekst, tekst + lengte) is mapped
    // straight from the system (GrotePaginas.h); the copies take their memory from geheugen.
    VeldTekstOpslag(GrotePaginaGeheugen& geheugen, char* tekst, std::size_t lengte);
    // The same for texts in a buffer that is written over again: they are copied, no pages
    // go over.
    explicit VeldTekstOpslag(GrotePaginaGeheugen& geheugen) : VeldTekstOpslag(geheugen, nullptr, 0) {}
    ~VeldTekstOpslag();
    VeldTekstOpslag(const VeldTekstOpslag&) = delete;
    VeldTekstOpslag& operator=(const VeldTekstOpslag&) = delete;

    // The one active on this thread; none while field texts stay in their buffer.
    static VeldTekstOpslag* Actief();

    // A zero-terminated copy of tekst, which lies in the buffer; the buffer before it is no
    // longer needed.
    const char* Bewaar(std::string_view tekst);

private:
    // Pages go back a few large pages at a time, so that the system is asked seldom.
    static constexpr std::size_t kTeruggaveStap = 16 << 20;

    void geefTerugTot(const char* positie);

    GrotePaginaGeheugen& m_geheugen;
    char* m_tekst;
    char* m_einde;
    char* m_teruggegevenTot;        // the buffer before this went back to the system
    VeldTekstOpslag* m_vorige;
};
