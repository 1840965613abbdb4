// Pages of a text buffer taken over by the document's memory: the arrays handed out next lie
// in the pages as they were written, and the range they left stays reserved and reads as zeros.
#include "GroteGeheugenPaginas.h"
#include "GrotePaginas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

TEST(GrotePaginas, overgenomenPaginasDienenVoorDeVolgendeArrays)
{
    constexpr std::size_t lengte = 2 * kGrotePagina;
    char* tekst = static_cast<char*>(reserveerGrotePaginas(3 * kGrotePagina));
    ASSERT_NE(tekst, nullptr);
    std::memset(tekst, 'x', 3 * kGrotePagina);
    {
        GrotePaginaGeheugen geheugen;
        ASSERT_TRUE(geheugen.NeemPaginasOver(tekst, lengte));
        // One range waits at a time.
        EXPECT_FALSE(geheugen.NeemPaginasOver(tekst + lengte, kGrotePagina));
        EXPECT_TRUE(std::all_of(tekst, tekst + lengte, [](char c) { return c == '\0'; }));
        EXPECT_EQ(tekst[lengte], 'x');

        // The pages arrive as they were written: nothing was written afresh.
        const char* array = static_cast<const char*>(geheugen.allocate(kGrotePagina, 8));
        EXPECT_TRUE(std::all_of(array, array + kGrotePagina, [](char c) { return c == 'x'; }));
        // A larger array than the waiting pages hold comes from fresh memory.
        char* groot = static_cast<char*>(geheugen.allocate(4 * kGrotePagina, 8));
        groot[4 * kGrotePagina - 1] = 'y';
        // Now nothing waits, so the next range is taken over.
        EXPECT_TRUE(geheugen.NeemPaginasOver(tekst + lengte, kGrotePagina));
    }
    // The whole range can still be written and given back.
    std::memset(tekst, 'z', 3 * kGrotePagina);
    geefGrotePaginasTerug(tekst, 3 * kGrotePagina);
}

} // namespace
