// The skipped element names of a ledger import, each listed once with its count.
#include "OnbekendeElementen.h"

#include <gtest/gtest.h>

TEST(OnbekendeElementen, ElkeNaamEenmaalMetZijnAantal)
{
    const struct {
        std::string tekst;
        QString getoond;
    } gevallen[] = {
        {"", ""},
        {"extrainfo   ", "extrainfo (1 keer)"},
        {"extrainfo   klantenleveranciers   extrainfo   extrainfo   ",
         "extrainfo (3 keer)\r\nklantenleveranciers (1 keer)"},
        // The loader's note on the entries it no longer wrote out stays the last line.
        {"extrainfo   extrainfo   ... en nog 46 overgeslagen elementen",
         "extrainfo (2 keer)\r\n... en nog 46 overgeslagen elementen"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(kpw::OnbekendeElementen::perNaam(g.tekst), g.getoond) << g.tekst;
}

TEST(OnbekendeElementen, LoonWaarschuwingenTellenPerNaamZonderWaarde)
{
    const struct {
        std::string tekst;
        QString getoond;
    } gevallen[] = {
        {"", ""},
        // An element with children has no value of its own.
        {"lnprlncmpp -    lnprlncmpp -    schoenmaat - 44   lnprlncmpp -    ",
         "lnprlncmpp (3 keer)\r\nschoenmaat (1 keer)"},
        // A value holding the separator adds no entry of its own.
        {"opmerking - zie   bijlage   opmerking - x   ", "opmerking (2 keer)"},
        {"schoenmaat - 44   ... en nog 3 overgeslagen elementen",
         "schoenmaat (1 keer)\r\n... en nog 3 overgeslagen elementen"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(kpw::OnbekendeElementen::perNaamMetWaarde(g.tekst), g.getoond) << g.tekst;
}
