// Null handling and SQL text conversions; literals are SQLite's whatever the locale.
#include "SqlTekst.h"

#include <ui/MessageRecorder.h>

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

using namespace kpw;

TEST(SqlTekst, NullNaarTekstEnGeefVeldTekst)
{
    // A null or empty value gives " " when the flag is true and "" when it is false. Other text is
    // kept untrimmed, and numbers become their digits.
    EXPECT_EQ(NullNaarTekst(dao::Value(), true), " ");
    EXPECT_EQ(NullNaarTekst(dao::Value(), false), "");
    EXPECT_EQ(NullNaarTekst(dao::Value(""), true), " ");
    EXPECT_EQ(NullNaarTekst(dao::Value(" a "), true), " a ");
    EXPECT_EQ(NullNaarTekst(dao::Value(12)), "12");

    // GeefVeldTekst trims spaces, and both a null value and an empty optional give "".
    EXPECT_EQ(GeefVeldTekst(dao::Value()), "");
    EXPECT_EQ(GeefVeldTekst(dao::Value("  tekst  ")), "tekst");
    EXPECT_EQ(GeefVeldTekst(std::optional<dao::Value>()), "");
    EXPECT_EQ(GeefVeldTekst(dao::Value(7)), "7");
}

TEST(SqlTekst, NullNaarGetal)
{
    // Null gives 0 and text is trimmed before parsing. Halves round to even and 12.6 rounds to 13.
    // Non-numbers, empty text and 5000000000 give nullopt.
    EXPECT_EQ(NullNaarGetal(dao::Value()), 0);
    EXPECT_EQ(NullNaarGetal(dao::Value(-1)), -1);
    EXPECT_EQ(NullNaarGetal(dao::Value(" 42 ")), 42);
    EXPECT_EQ(NullNaarGetal(dao::Value(2.5)), 2);            // halves go to even
    EXPECT_EQ(NullNaarGetal(dao::Value(3.5)), 4);
    EXPECT_EQ(NullNaarGetal(dao::Value("12.6")), 13);
    EXPECT_EQ(NullNaarGetal(dao::Value("abc")), std::nullopt);
    EXPECT_EQ(NullNaarGetal(dao::Value("")), std::nullopt);
    EXPECT_EQ(NullNaarGetal(dao::Value(5000000000LL)), std::nullopt);
}

TEST(SqlTekst, VerdubbelQuotes)
{
    // Every single quote is doubled, including quotes that are already paired.
    EXPECT_EQ(VerdubbelQuotes("d'Hondt's"), "d''Hondt''s");
    EXPECT_EQ(VerdubbelQuotes("''"), "''''");
    EXPECT_EQ(VerdubbelQuotes(""), "");
}

TEST(SqlTekst, BedragTekstNegeertDeLandinstelling)
{
    // The C locale is saved and restored around the test. BedragTekst must always give a dot and
    // two decimals, and -0.001 becomes "0.00" without a minus sign.
    const std::string oud = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "nl_NL.UTF-8");             // may be missing; the Qt default is Dutch anyway
    EXPECT_EQ(BedragTekst(1234.5), "1234.50");
    EXPECT_EQ(BedragTekst(-0.75), "-0.75");
    EXPECT_EQ(BedragTekst(1234567.891), "1234567.89");
    EXPECT_EQ(BedragTekst(0), "0.00");
    EXPECT_EQ(BedragTekst(-0.001), "0.00");
    std::setlocale(LC_ALL, oud.c_str());
}

TEST(SqlTekst, NormaliseerDatum)
{
    struct Geval {
        std::string invoer, verwacht;
    };
    // Day-month-year with '-' or '/' becomes ISO. Two-digit years 06 and 75 become 2006 and 1975.
    // A time gains seconds, and a midnight time is dropped.
    const Geval gevallen[] = {
        {"1-2-2006", "2006-02-01"},
        {"31-12-2005", "2005-12-31"},
        {"5/3/2005", "2005-03-05"},
        {"29-2-2004", "2004-02-29"},
        {"1-2-06", "2006-02-01"},
        {"1-2-75", "1975-02-01"},
        {"2006-02-01", "2006-02-01"},
        {"01-02-2006 13:45", "2006-02-01 13:45:00"},
        {"2006-02-01 00:00:00", "2006-02-01"},
    };
    ui::MessageRecorder recorder;
    for (const auto& g : gevallen) {
        // NormaliseerDatum writes its result back into the argument as well as returning it.
        std::string waarde = g.invoer;
        EXPECT_EQ(NormaliseerDatum(waarde), g.verwacht) << g.invoer;
        EXPECT_EQ(waarde, g.verwacht) << "written back";
    }
    EXPECT_EQ(recorder.count(), 0);

    std::string leeg;
    EXPECT_EQ(NormaliseerDatum(leeg), "");
    EXPECT_EQ(leeg, "");
    EXPECT_EQ(recorder.count(), 0);

    // Each invalid date returns "", leaves the argument unchanged and shows one message with the
    // text "Fout", so five messages in all.
    for (std::string fout : {"31-2-2006", "geen datum", "1-13-2006", "1-2", "12-31-2005 25:00"}) {
        const std::string invoer = fout;
        EXPECT_EQ(NormaliseerDatum(fout), "") << invoer;
        EXPECT_EQ(fout, invoer);
    }
    EXPECT_EQ(recorder.count(), 5);
    EXPECT_EQ(recorder.last().text, "Fout");
}

TEST(SqlTekst, SplitsTekst)
{
    using Delen = std::vector<std::string>;
    // A trailing separator gives an empty last part and empty input gives no parts, while ";"
    // alone gives two empty parts. Letters in the separator match in any case.
    EXPECT_EQ(SplitsTekst("a;b;c", ";"), (Delen{"a", "b", "c"}));
    EXPECT_EQ(SplitsTekst("a;b;", ";"), (Delen{"a", "b", ""}));
    EXPECT_EQ(SplitsTekst("", ";"), Delen{});
    EXPECT_EQ(SplitsTekst("aENbenc", "en"), (Delen{"a", "b", "c"}));   // letters without regard to case
    EXPECT_EQ(SplitsTekst("abc", ";"), (Delen{"abc"}));
    EXPECT_EQ(SplitsTekst(";", ";"), (Delen{"", ""}));
}
