// The loaders' date value: reading year-month-day texts, the century rule, the text forms,
// and the partial dates of birth of the payroll files.
#include "CDatum.h"
#include "DatumUitDeeltekst.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

int ditJaar()
{
    std::time_t nu = std::time(nullptr);
    std::tm lokaal{};
    localtime_r(&nu, &lokaal);
    return lokaal.tm_year + 1900;
}

struct DatumGeval {
    const char* tekst;
    int dag, maand, jaar;     // 0, 0, 0: no date
};

TEST(CDatum, LeesTekstTable)
{
    const int eeuw = ditJaar() / 100 * 100;
    const DatumGeval gevallen[] = {
        {"2006-06-13", 13, 6, 2006},
        {"06-06-13", 0, 0, 0},              // the month is read from offset 5: "-13"
        {"0006-06-13", 13, 6, eeuw + 6},    // two-digit years take the current century
        {"0099-12-31", 31, 12, eeuw + 99},
        {"2006-6-13", 3, 6, 2006},          // fixed offsets: month 6, day read from "3"
        {"2000-02-29", 29, 2, 2000},
        {"1900-02-29", 0, 0, 0},
        {"2006-02-29", 0, 0, 0},
        {"2004-02-29", 29, 2, 2004},
        {"1582-12-31", 0, 0, 0},
        {"1583-01-01", 1, 1, 1583},
        {"9999-12-31", 31, 12, 9999},
        {"10000-01-01", 0, 0, 0},
        {"2006-13-01", 0, 0, 0},
        {"2006-00-10", 0, 0, 0},
        {"2006-04-31", 0, 0, 0},
        {"2006-04-30", 30, 4, 2006},
        {"2006/04/30", 30, 4, 2006},        // separators are not examined
        {"    -  -  ", 0, 0, 0},
        {"0000-00-00", 0, 0, 0},
        {"", 0, 0, 0},
        {"2006", 0, 0, 0},
        {"2006-04", 0, 0, 0},               // ends before the day
        {"abcd-ef-gh", 0, 0, 0},
        {" 2006-01-05", 0, 0, 0},           // a leading blank shifts the fixed offsets
        {"20060-6-13", 0, 0, 0},            // the year runs on to its first non-digit
        {"2006-0613-1", 0, 0, 0},           // so does the month
        {"2006-06-1x", 1, 6, 2006},         // and the day
    };
    for (const auto& g : gevallen) {
        CDatum datum;
        datum.LeesTekst(g.tekst);
        EXPECT_EQ(datum.Dag(), g.dag) << g.tekst;
        EXPECT_EQ(datum.Maand(), g.maand) << g.tekst;
        EXPECT_EQ(datum.Jaar(), g.jaar) << g.tekst;
        EXPECT_EQ(datum.IsLeeg(), g.jaar == 0) << g.tekst;
        EXPECT_EQ(DatumUitTekst(g.tekst), datum) << g.tekst;
    }
}

TEST(CDatum, FailedReadClearsAnEarlierValue)
{
    CDatum datum;
    datum.LeesTekst("2006-06-13");
    datum.LeesTekst("2006-13-13");
    EXPECT_TRUE(datum.IsLeeg());
    datum.LeesTekst("2006-06-13");
    WisDatum(datum);
    EXPECT_TRUE(datum.IsLeeg());
}

TEST(CDatum, TextForms)
{
    EXPECT_EQ(DatumUitTekst("2006-02-01").AlsTekst(), "1-2-2006");
    EXPECT_EQ(DatumUitTekst("2006-06-13").AlsTekst(), "13-6-2006");
    EXPECT_EQ(CDatum().AlsTekst(), "0-0-0");
    EXPECT_EQ(DatumUitTekst("2006-02-01").AlsIso(), "2006-02-01");
    EXPECT_EQ(CDatum().AlsIso(), "");
}

TEST(CDatum, CenturyRuleAndToday)
{
    const int eeuw = ditJaar() / 100 * 100;
    EXPECT_EQ(EeuwVoorJaar(0), eeuw);
    EXPECT_EQ(EeuwVoorJaar(99), eeuw);
    EXPECT_EQ(EeuwVoorJaar(100), eeuw - 100);
    CDatum vandaag;
    vandaag.Vandaag();
    EXPECT_EQ(vandaag.Jaar(), ditJaar());
    EXPECT_FALSE(vandaag.IsLeeg());
}

struct DeelGeval {
    const char* tekst;
    int jaar, maand, dag;
    bool geldig;
};

TEST(DatumUitDeeltekst, ByLength)
{
    const DeelGeval gevallen[] = {
        {"1970", 1970, 1, 1, true},
        {"19703", 1970, 3, 1, true},
        {"19700", 1970, 1, 1, true},
        {"197003", 1970, 3, 1, true},
        {"197000", 1970, 1, 1, true},
        {"197015", 1970, 1, 1, true},       // month 15 divided by 10
        {"1970035", 1970, 3, 5, true},
        {"1970030", 1970, 3, 1, true},
        {"1970005", 1970, 0, 5, false},     // month 0 stays in the 7-character form
        {"19700315", 1970, 3, 15, true},
        {"19700300", 1970, 3, 1, true},
        {"19701503", 1970, 1, 3, true},     // month 15 / 10
        {"19700345", 1970, 3, 4, true},     // day 45 / 10
        {"19700431", 1970, 4, 31, false},
        {"19710229", 1971, 2, 29, false},
        {"19720229", 1972, 2, 29, true},
        {"19700015", 1970, 0, 15, false},
        {"197", 1899, 12, 30, true},        // other lengths: the zero value
        {"197003151", 1899, 12, 30, true},
        {"", 1899, 12, 30, true},
    };
    for (const auto& g : gevallen) {
        const DatumTijd waarde = DatumUitDeeltekst(g.tekst);
        EXPECT_EQ(waarde.geldig, g.geldig) << g.tekst;
        if (g.geldig) {
            EXPECT_EQ(waarde.jaar, g.jaar) << g.tekst;
            EXPECT_EQ(waarde.maand, g.maand) << g.tekst;
            EXPECT_EQ(waarde.dag, g.dag) << g.tekst;
        } else {
            EXPECT_EQ(waarde.AlsIso(), "") << g.tekst;
        }
    }
    EXPECT_EQ(DatumUitDeeltekst("197").AlsIso(), "1899-12-30");
    EXPECT_EQ(DatumUitDeeltekst("19700315").AlsIso(), "1970-03-15");
}

} // namespace
