// The ledger loader rounds the amounts it stores and the core rounds the numbers it shows by
// one rule: a half of the last kept decimal goes upwards, for either sign. Through both, every
// half gives the text the rule gives on the number's decimal text.
#include "Afronden.h"
#include "views/GetalTekst.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <charconv>
#include <string>
#include <vector>

namespace {

struct Half {
    std::string tekst;      // the number as a file writes it
    int decimalen;
};

// Halves of the last kept decimal behind integer parts small and large, of both signs, at the
// loader's three precisions; and their neighbours one digit further, which are no halves.
std::vector<Half> halven()
{
    std::vector<Half> uit;
    // Texts of up to 15 significant digits, as a double holds them.
    const auto erbij = [&uit](const std::string& t, int decimalen) {
        uit.push_back({t, decimalen});
        uit.push_back({"-" + t, decimalen});
    };
    for (const std::string geheel : {"0", "1", "2", "17", "999", "1000", "1042", "99999", "123456789012"}) {
        const bool groot = geheel.size() > 5;
        for (int cent = 0; cent < 100; ++cent) {
            const std::string twee = geheel + (cent < 10 ? ".0" : ".") + std::to_string(cent);
            erbij(twee + "5", 2);
            if (!groot) {
                erbij(twee + "51", 2);
                erbij(twee + "49", 2);
            }
        }
        for (const char* deel : {".5", ".49", ".51"})
            erbij(geheel + deel, 0);
        if (!groot)
            erbij(geheel + ".123456785", 8);
    }
    for (const char* t : {"9.995", "-9.995", "99999999.995", "-99999999.995", "0.999999995", "-0.999999995"})
        uit.push_back({t, std::string(t).find("999999995") != std::string::npos ? 8 : 2});
    return uit;
}

// The rule itself, worked on the decimal text with whole numbers: floor(n + 1/2) at the
// decimals kept, written without a sign when it is 0.
std::string volgensRegel(const std::string& tekst, int decimalen)
{
    const bool negatief = tekst.front() == '-';
    const std::string::size_type punt = tekst.find('.');
    std::string cijfers = tekst.substr(negatief ? 1 : 0, punt - (negatief ? 1 : 0)) + tekst.substr(punt + 1);
    const int getypt = static_cast<int>(tekst.size() - punt - 1);
    __int128 n = 0;
    for (const char c : cijfers)
        n = n * 10 + (c - '0');
    __int128 schaal = 1;
    for (int i = decimalen; i < getypt; ++i)
        schaal *= 10;
    const __int128 getekend = negatief ? -n : n;
    // floor((getekend + schaal / 2) / schaal) for either sign
    __int128 teller = 2 * getekend + schaal;
    __int128 eenheden = teller / (2 * schaal);
    if (teller % (2 * schaal) != 0 && teller < 0)
        --eenheden;
    const bool min = eenheden < 0;
    unsigned __int128 m = static_cast<unsigned __int128>(min ? -eenheden : eenheden);
    std::string uit;
    do {
        uit.insert(uit.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m > 0);
    if (static_cast<int>(uit.size()) <= decimalen)
        uit.insert(0, static_cast<std::size_t>(decimalen + 1) - uit.size(), '0');
    if (decimalen > 0)
        uit.insert(uit.size() - static_cast<std::size_t>(decimalen), ".");
    return (min ? "-" : "") + uit;
}

TEST(AfrondingTest, HalvesOfEitherSignGiveTheSameTextsInTheLoaderAndTheGrid)
{
    const kpw::GetalTekst getal(QLocale::c());
    const std::vector<Half> gevallen = halven();
    for (const Half& h : gevallen) {
        double d = 0;
        std::from_chars(h.tekst.data(), h.tekst.data() + h.tekst.size(), d);
        double opgeslagen = d;
        Afronden(opgeslagen, h.decimalen);
        char buffer[64];
        const auto eind = std::to_chars(buffer, buffer + sizeof buffer, opgeslagen, std::chars_format::fixed, h.decimalen).ptr;
        const std::string lader(buffer, eind);
        std::string grid;
        getal.schrijf(d, h.decimalen, false, grid);
        const std::string regel = volgensRegel(h.tekst, h.decimalen);
        ASSERT_EQ(lader, regel) << h.tekst << " at " << h.decimalen;
        ASSERT_EQ(grid, regel) << h.tekst << " at " << h.decimalen;
    }
    EXPECT_GT(gevallen.size(), 5000u);
    EXPECT_EQ(volgensRegel("-0.125", 2), "-0.12");
    EXPECT_EQ(volgensRegel("0.125", 2), "0.13");
    EXPECT_EQ(volgensRegel("-0.005", 2), "0.00");
}

} // namespace
