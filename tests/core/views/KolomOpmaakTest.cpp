// Column formats: number patterns with regional separators, dates, the ledger grid's rules per
// field, and the alignments.
#include "views/KolomOpmaak.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <random>
#include <string>

using kpw::KolomOpmaak;

namespace {
// Dutch writes '.' for thousands and ',' for decimals, US English the reverse. Each pattern below
// is checked under both.
const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
const QLocale en(QLocale::English, QLocale::UnitedStates);
// Both alignments include vertical centring, because uitlijningVoor's result is compared whole.
const Qt::Alignment rechts = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment links = Qt::AlignLeft | Qt::AlignVCenter;
}

TEST(KolomOpmaakTest, NumberPatterns)
{
    struct Geval {
        double getal;
        const char* notatie;
        const char* nl;
        const char* en;
    };
    // 0.004 shows 0,00 because two decimals are fixed. 0.## drops trailing zeros, so 2.0 gives 2.
    // A pattern without ',' writes no grouping.
    const Geval gevallen[] = {
        {1234567.891, "#,##0.00", "1.234.567,89", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1.234,50", "-1,234.50"},
        {0.5, "#,##0.00", "0,50", "0.50"},
        {0.004, "#,##0.00", "0,00", "0.00"},
        {1.5, "#,##0.000000", "1,500000", "1.500000"},
        {1234.5, "###,###,##0.00", "1.234,50", "1,234.50"},
        {1234.5, "0.00", "1234,50", "1234.50"},
        {2.5, "0.##", "2,5", "2.5"},
        {2.0, "0.##", "2", "2"},
        {1234.0, "#,##0", "1.234", "1,234"},
    };
    for (const auto& g : gevallen) {
        const QString notatie = QString::fromLatin1(g.notatie);
        EXPECT_EQ(KolomOpmaak::formatteer(g.getal, notatie, nl), QString::fromLatin1(g.nl)) << g.getal << " " << g.notatie;
        EXPECT_EQ(KolomOpmaak::formatteer(g.getal, notatie, en), QString::fromLatin1(g.en)) << g.getal << " " << g.notatie;
    }
}

// A stored half of the last decimal shown goes upwards, counted on the number's decimal text
// and not on the binary value just below it (1000.005 is 1000.00499999... in binary); the
// values just beside a half stay on their own side.
TEST(KolomOpmaakTest, HalvesGoUpwardsOnTheDecimalValue)
{
    struct Geval {
        double getal;
        const char* notatie;
        const char* getoond;
    };
    // Upwards means towards plus infinity, so -0.125 gives -0,12 and -2.345 gives -2,34. The
    // nextafter values one step off a half stay on their own side. -0.004 and -0.005 round to zero
    // and show no minus sign.
    const Geval gevallen[] = {
        {1000.005, "#,##0.00", "1.000,01"},
        {std::nextafter(1000.005, 0.0), "#,##0.00", "1.000,00"},
        {std::nextafter(1000.005, 2000.0), "#,##0.00", "1.000,01"},
        {1.005, "###,###,##0.00", "1,01"},
        {2.675, "#,##0.00", "2,68"},
        {0.125, "#,##0.00", "0,13"},
        {-0.125, "#,##0.00", "-0,12"},
        {-2.345, "#,##0.00", "-2,34"},
        {std::nextafter(-2.345, -3.0), "#,##0.00", "-2,35"},
        {-2.3451, "#,##0.00", "-2,35"},
        {999999.995, "#,##0.00", "1.000.000,00"},
        {-999.995, "#,##0.00", "-999,99"},
        {-999.9951, "#,##0.00", "-1.000,00"},
        {-0.004, "#,##0.00", "0,00"},
        {-0.005, "#,##0.00", "0,00"},
        {17.740000000000002, "#,##0.00", "17,74"},
        {0.5, "#,##0", "1"},
        {-0.5, "#,##0", "0"},
        {1.0000005, "#,##0.000000", "1,000001"},
        {2.345, "0.##", "2,35"},
        {2.0049, "0.##", "2"},
        {99999.995, "#,##0.00", "100.000,00"},
        {-99999.995, "#,##0.00", "-99.999,99"},
        {-0.0049, "#,##0.00", "0,00"},
        {-0.0, "#,##0.00", "0,00"},
        {-0.5, "#,##0.00", "-0,50"},
        {-1.0 / 128, "#,##0.000000", "-0,007812"},
        {1.0 / 128, "#,##0.000000", "0,007813"},
        {123456789.125, "#,##0.00", "123.456.789,13"},
        {-123456789.125, "#,##0.00", "-123.456.789,12"},
        {999999999999.995, "#,##0.00", "1.000.000.000.000,00"},
        {17.740000000000002, "0.00", "17,74"},
        // Beyond the digits a double holds, the whole number it is.
        {1e23, "#,##0.00", "99.999.999.999.999.991.611.392,00"},
        {-5e-324, "#,##0.00", "0,00"},
    };
    // setprecision(17) prints enough digits to tell a failing double from its neighbours.
    for (const auto& g : gevallen)
        EXPECT_EQ(KolomOpmaak::formatteer(g.getal, QString::fromLatin1(g.notatie), nl), QString::fromLatin1(g.getoond))
            << std::setprecision(17) << g.getal << " " << g.notatie;
}

// Decimal texts of up to 15 significant digits (each the shortest text of its double), rounded
// by integer arithmetic on the text: halves, digits just beside them and plain values, at every
// count of decimals a pattern writes and on both sides of the fast path's limits.
TEST(KolomOpmaakTest, RoundingAgreesWithDecimalArithmeticOnTheText)
{
    // A fixed seed gives the same cases on every run, so a failure can be repeated.
    std::mt19937_64 toeval(48);
    int verschillen = 0;
    // The loop stops after ten differences to keep the report short.
    for (int n = 0; n < 200000 && verschillen < 10; ++n) {
        // Between 0 and 6 decimals are shown.
        const int decimalen = static_cast<int>(toeval() % 7);
        const int extra = 1 + static_cast<int>(toeval() % 3);              // digits beyond those shown
        // The integer digits are at most 15 - decimalen - extra, so the text keeps at most 15
        // digits. With 6 decimals and 3 extra, that leaves up to 6 before the point.
        const int geheelCijfers = static_cast<int>(toeval() % (16 - decimalen - extra));
        long long geheel = 0;
        for (int i = 0; i < geheelCijfers; ++i)
            geheel = geheel * 10 + static_cast<long long>(toeval() % 10);
        long long staart = 0;                                               // decimalen + extra digits
        for (int i = 0; i < decimalen + extra; ++i)
            staart = staart * 10 + static_cast<long long>(toeval() % 10);
        switch (toeval() % 3) {
        // Forces the last digit to 5.
        case 0: staart = staart / 10 * 10 + 5; break;                      // x.xx5 at the first extra digit or beyond
        // Makes the last digit nonzero, 1 to 9.
        case 1: staart = staart - staart % 10 + 1 + static_cast<long long>(toeval() % 9); break;
        default: break;
        }
        // Half the time, a half at the only extra digit becomes 4 or 6, the values just beside a
        // half.
        if (extra == 1 && staart % 10 == 5 && toeval() % 2 == 0)
            staart = staart - 5 + (toeval() % 2 == 0 ? 4 : 6);            // just beside a half
        const bool negatief = toeval() % 2 == 0;
        long long schaal = 1;
        for (int i = 0; i < decimalen + extra; ++i)
            schaal *= 10;
        // Adding schaal and dropping its leading 1 pads staart with zeros: schaal 1000 and staart
        // 45 give "1045", then "045".
        const std::string staartTekst = std::to_string(schaal + staart).substr(1);
        const std::string tekst = (negatief ? "-" : "") + std::to_string(geheel) + "." + staartTekst;
        double getal = 0;
        // from_chars gives the double nearest the text, so the text is the decimal value the
        // double stands for.
        std::from_chars(tekst.data(), tekst.data() + tekst.size(), getal);

        // Half upwards: add half a unit of the last shown decimal and take the floor.
        long long weg = 1;
        for (int i = 0; i < extra; ++i)
            weg *= 10;
        // The value as an exact signed integer, in units of the last written digit.
        const __int128 eenheden = (static_cast<__int128>(geheel) * schaal + staart) * (negatief ? -1 : 1);
        const __int128 opgeteld = eenheden + weg / 2;
        // This is floor division for both signs. -0.125 at 2 decimals is -125 units; adding 5
        // gives -120, and the floor of -120 / 10 is -12, so -0,12.
        __int128 afgerond = opgeteld >= 0 ? opgeteld / weg : -((-opgeteld + weg - 1) / weg);
        // The sign is taken after rounding, so a value that rounds to 0 shows no minus.
        const bool min = afgerond < 0;
        if (min)
            afgerond = -afgerond;
        // This is 10^decimalen, which splits the rounded units into a whole part and decimals.
        const long long decimaalSchaal = schaal / weg;
        const auto hoofd = static_cast<long long>(afgerond / decimaalSchaal);
        const auto rest = static_cast<long long>(afgerond % decimaalSchaal);
        // QLocale adds the Dutch thousands dots to the whole part.
        QString verwacht = nl.toString(hoofd);
        if (decimalen > 0)
            verwacht += QLatin1Char(',') + QString::number(decimaalSchaal + rest).mid(1);
        if (min)
            verwacht.prepend(QLatin1Char('-'));

        // The pattern is #,##0 with one 0 per decimal, for example #,##0.000 for 3.
        const QString notatie =
            QStringLiteral("#,##0") + (decimalen > 0 ? QLatin1Char('.') + QString(decimalen, QLatin1Char('0')) : QString());
        const QString getoond = KolomOpmaak::formatteer(getal, notatie, nl);
        if (getoond != verwacht) {
            ++verschillen;
            ADD_FAILURE() << tekst << " at " << decimalen << ": " << getoond.toStdString() << ", expected "
                          << verwacht.toStdString();
        }
    }
}

TEST(KolomOpmaakTest, ValuesAsShown)
{
    const KolomOpmaak geen;
    // twee has a pattern and right alignment, while geen is the default format.
    const KolomOpmaak twee{QStringLiteral("#,##0.00"), rechts};
    struct Geval {
        const KolomOpmaak& opmaak;
        dao::Value waarde;
        int type;
        const char* getoond;
    };
    // Null shows empty under any format. Text that parses as a number takes the pattern; other
    // text stays as it is. ISO text under dbDate shows as day-month-year and keeps a time, but the
    // same text under dbText is untouched. Without a pattern a double shows with a decimal comma
    // and no grouping.
    const Geval gevallen[] = {
        {geen, dao::Value(), dao::dbDouble, ""},
        {twee, dao::Value(), dao::dbDouble, ""},
        {twee, dao::Value(1234.5), dao::dbDouble, "1.234,50"},
        {twee, dao::Value(7), dao::dbLong, "7,00"},
        {twee, dao::Value(" 1234.5"), dao::dbText, "1.234,50"},   // a number kept as text
        {twee, dao::Value("12a"), dao::dbText, "12a"},
        {geen, dao::Value(1234.25), dao::dbDouble, "1234,25"},
        {geen, dao::Value(0.1), dao::dbDouble, "0,1"},
        {geen, dao::Value(123456789), dao::dbLong, "123456789"},
        {geen, dao::Value("2024-03-07"), dao::dbDate, "07-03-2024"},
        {geen, dao::Value("2024-03-07 12:30:00"), dao::dbDate, "07-03-2024 12:30:00"},
        {geen, dao::Value("07-03-2024"), dao::dbDate, "07-03-2024"},
        {geen, dao::Value("2024-03-07"), dao::dbText, "2024-03-07"},
        {geen, dao::Value("Grootboek €"), dao::dbText, "Grootboek €"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(g.opmaak.tekst(g.waarde, g.type, nl), QString::fromUtf8(g.getoond)) << g.waarde.AsText();
}

TEST(KolomOpmaakTest, LedgerColumns)
{
    struct Geval {
        const char* veld;
        int type;
        const char* notatie;
        Qt::Alignment uitlijning;
    };
    // Field names match without regard to case (Koers, PERIOD). Periode and period stay text yet
    // align right, and date, long and currency fields also align right without a pattern.
    const Geval gevallen[] = {
        {"debet", dao::dbDouble, "#,##0.00", rechts},
        {"regelnummer", dao::dbDouble, "#,##0.00", rechts},
        {"koers", dao::dbDouble, "#,##0.000000", rechts},
        {"Koers", dao::dbText, "#,##0.000000", rechts},
        {"periode", dao::dbText, "", rechts},
        {"PERIOD", dao::dbText, "", rechts},
        {"omschrijving", dao::dbText, "", links},
        {"mutatiedatum", dao::dbDate, "", rechts},
        {"nr", dao::dbLong, "", rechts},
        {"bedrag", dao::dbCurrency, "", rechts},
    };
    for (const auto& g : gevallen) {
        const KolomOpmaak o = KolomOpmaak::grootboek(QString::fromLatin1(g.veld), g.type);
        EXPECT_EQ(o.getalNotatie, QString::fromLatin1(g.notatie)) << g.veld;
        EXPECT_EQ(o.uitlijningVoor(g.type), g.uitlijning) << g.veld;
    }
    // omschrijving gets no rule at all, only the default format.
    EXPECT_EQ(KolomOpmaak::grootboek(QStringLiteral("omschrijving"), dao::dbText), KolomOpmaak{});
}
