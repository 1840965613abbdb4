// The key filter: per field code, the keys let through, replaced or dropped.
#include "FilterToets.h"

#include <gtest/gtest.h>

using namespace kpw;

TEST(FilterToets, TabelVanGevallen)
{
    struct Geval {
        const char* code;
        int toets;
        bool geenMin;
        int verwacht;
    };
    const Geval gevallen[] = {
        {"N", '.', false, ','},       // point becomes comma
        {"N", ',', false, ','},
        {"N", '-', false, '-'},
        {"N", '-', true, 0},
        {"N", 'a', false, 0},
        {"N0", '-', true, 0},
        {"N0", '-', false, '-'},
        {"N0", ',', false, 0},
        {"N0", '7', true, '7'},
        {"D", '/', false, 0},
        {"D", '-', true, '-'},         // dates keep the minus whatever the flag
        {"D", '5', false, '5'},
        {"C", ';', false, 0},
        {"C", '\'', false, 0},
        {"C", 22, false, 22},          // paste by keyboard only in "C"
        {"C", ' ', false, ' '},
        {"C", '@', false, '@'},
        {"C", '_', false, 0},
        {"C", 13, false, 0},
        {"C", 200, false, 0},
        {"Q", 22, false, 0},
        {"Q", '/', false, '/'},
        {"Q+", '/', false, 0},
        {"Q+", '.', false, '.'},
        {"C-", ' ', false, 0},
        {"C-", '-', false, 0},
        {"C-", ':', false, ':'},
        {"C-", 'Z', false, 'Z'},
        {"c", ';', false, ';'},        // codes compare case-sensitively: unknown code
        {"X", 13, false, 13},
        {"N0", 8, true, 8},            // backspace and 16 always pass
        {"C-", 16, false, 16},
        {"T", ';', false, 0},          // a selection's value box: all but the list separator
        {"T", '\'', false, '\''},
        {"T", 0x20AC, false, 0x20AC},
        {"B", '.', true, '.'},         // amounts as typed, the minus whatever the flag
        {"B", '-', true, '-'},
        {"B", 'e', false, 0},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(FilterToets(g.code, g.toets, g.geenMin), g.verwacht)
            << g.code << " " << g.toets << " " << g.geenMin;
    }
}
