// The flat ledger file reader against a fresh SQLite file: the fixture's rows and totals,
// the line-end and blank-line rules, progress every 500 lines, and roll-back on failure.
#include "AdfLezer.h"

#include "ImportTestHulp.h"
#include "TestStructuurDatabase.h"
#include "../../Schrijfbeperking.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include <sys/stat.h>

using namespace kpw;

namespace {

constexpr int kRegels = 1000;

// The data set's tables as the structure database KPW.001 describes them.
bool maakAdfTabellen(dao::Database& db, const std::string& naam, dao::Error& fout)
{
    const Fout f = TestStructuurDatabase(&db, "ADF", naam);
    fout = dao::Error{f.Number, f.Description, f.Source};
    return !f.pending();
}

class Teller : public AdfVoortgang {
public:
    void begonnen() override { gebeurtenissen.push_back(0); }
    void regelsGelezen(int aantal) override { gebeurtenissen.push_back(aantal); }
    void voltooid() override { gebeurtenissen.push_back(-1); }
    std::vector<int> gebeurtenissen;
};

class AdfLezerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_map = std::make_unique<TijdelijkeMap>();
        m_ws = m_engine.CreateWorkspace("Algemeen", "admin", "");
        m_db = m_ws->CreateDatabase(m_map->pad("KPW.mdb"));
        ASSERT_TRUE(m_db);
    }

    bool importeer(const std::string& naam, const std::string& pad, AdfVoortgang* voortgang = nullptr)
    {
        AdfLezer lezer(*m_db, naam, voortgang);
        m_lezer_fout = {};
        const bool ok = lezer.vulTabel(*m_ws, pad, [&](dao::Error& fout) { return maakAdfTabellen(*m_db, naam, fout); });
        m_lezer_fout = lezer.fout();
        return ok;
    }

    std::string schrijf(const std::string& naam, const std::string& inhoud)
    {
        const std::string pad = m_map->pad(naam);
        std::ofstream(pad, std::ios::binary) << inhoud;
        return pad;
    }

    std::unique_ptr<TijdelijkeMap> m_map;
    dao::DBEngine m_engine;
    std::shared_ptr<dao::Workspace> m_ws;
    std::shared_ptr<dao::Database> m_db;
    dao::Error m_lezer_fout;
};

TEST_F(AdfLezerTest, FixtureGivesEveryRowAndTheTotals)
{
    Teller teller;
    ASSERT_TRUE(importeer("Zon", fixture("voorbeeld.adf"), &teller)) << m_lezer_fout.Description;
    dao::Database& db = *m_db;

    EXPECT_EQ(tekst(db, "SELECT Naam FROM Zon_Bedrijf"), "Caf\xC3\xA9 de Zon BV");
    EXPECT_EQ(tekst(db, "SELECT \"datum aanmaak\" FROM Zon_Bedrijf"), "2005-12-31");
    EXPECT_DOUBLE_EQ(getal(db, "SELECT \"telling debet\" FROM Zon_Bedrijf"), 84.5);
    EXPECT_DOUBLE_EQ(getal(db, "SELECT \"telling credit\" FROM Zon_Bedrijf"), 100);
    EXPECT_DOUBLE_EQ(getal(db, "SELECT \"aantal mutaties\" FROM Zon_Bedrijf"), 4);
    EXPECT_EQ(tekst(db, "SELECT Type || '|' || bestandsnaam FROM Zon_vonkelier"), "ADF|" + fixture("voorbeeld.adf"));

    // The blank line at the end makes no row; "mem" is the journal "MEM".
    EXPECT_DOUBLE_EQ(getal(db, "SELECT count(*) FROM Zon_Mutaties"), 4);
    EXPECT_DOUBLE_EQ(getal(db, "SELECT count(*) FROM Zon_Dagboeken"), 2);
    EXPECT_EQ(tekst(db, "SELECT omschrijving || '|' || \"totaal debet\" || '|' || \"totaal credit\" || '|' || "
                        "\"Saldo debet\" || '|' || \"Saldo credit\" FROM Zon_Dagboeken WHERE code = 'MEM'"),
              "Memoriaal|110.0|100.0|10.0|0.0");
    EXPECT_EQ(tekst(db, "SELECT \"Saldo debet\" || '|' || \"Saldo credit\" FROM Zon_Dagboeken WHERE code = 'BNK'"),
              "0.0|25.5");
    EXPECT_DOUBLE_EQ(getal(db, "SELECT debet FROM Zon_Mutaties WHERE omschrijving = 'Terug'"), -25.5);

    // Accounts and the closing row, which is not counted in its own sums.
    EXPECT_EQ(tekst(db, "SELECT \"totaal debet\" || '|' || \"Saldo debet\" FROM Zon_Grootboekrekeningen WHERE code = '1000'"),
              "84.5|84.5");
    EXPECT_EQ(tekst(db, "SELECT coalesce(code, '-') || '|' || \"totaal debet\" || '|' || \"totaal credit\" || '|' || "
                        "\"saldo debet\" || '|' || \"saldo credit\" FROM Zon_Grootboekrekeningen WHERE omschrijving = 'Totaal'"),
              "-|84.5|100.0|84.5|100.0");

    // The relation keeps the first line's name; its debit and credit cancel out.
    EXPECT_EQ(tekst(db, "SELECT naam || '|' || \"Saldo debet\" || '|' || \"Saldo credit\" FROM Zon_Relaties"),
              "Klant A|0.0|0.0");
    EXPECT_TRUE(isNull(db, "SELECT relatiecode FROM Zon_Mutaties WHERE omschrijving = 'Klein'"));
    EXPECT_EQ(tekst(db, "SELECT mutatiedatum || '|' || koers || '|' || regelnummer FROM Zon_Mutaties WHERE omschrijving = 'Opening'"),
              "2005-01-02|1.0|1.0");

    EXPECT_EQ(teller.gebeurtenissen, (std::vector<int>{0, -1}));
}

TEST_F(AdfLezerTest, LineEndsOfEitherKindAndBlankLines)
{
    const std::string kop = adfRegel(274, {{1, "VESPO1.00.00"}});
    const std::string m1 = adfRegel(496, {{1, "MEM"}, {101, "1000"}, {286, "100"}});
    const std::string m2 = adfRegel(496, {{1, "MEM"}, {101, "2000"}, {302, "100"}});
    const struct {
        const char* naam;
        std::string inhoud;
    } gevallen[] = {
        {"LF", kop + "\n" + m1 + "\n" + m2 + "\n"},
        {"CR", kop + "\r" + m1 + "\r" + m2},
        {"CRLF", kop + "\r\n" + m1 + "\r\n\r\n    \r\n" + m2 + "\r\n"},
        {"gemengd", kop + "\n" + m1 + "\r\n\n" + m2},
    };
    for (const auto& g : gevallen) {
        ASSERT_TRUE(importeer(g.naam, schrijf(std::string(g.naam) + ".adf", g.inhoud))) << g.naam;
        EXPECT_DOUBLE_EQ(getal(*m_db, "SELECT count(*) FROM " + std::string(g.naam) + "_Mutaties"), 2) << g.naam;
        EXPECT_DOUBLE_EQ(getal(*m_db, "SELECT \"telling debet\" FROM " + std::string(g.naam) + "_Bedrijf"), 1) << g.naam;
    }
}

// To this reader a lone LF ends a line, yet records end with a CR: a last line that holds a
// lone LF and has no line end is whole when it is as long as its record counting the LF, and
// reads as it does with a line end; shorter, it is cut, counted the same way.
TEST_F(AdfLezerTest, ALoneLfInTheLastLineCountsAsOneOfItsCharacters)
{
    const std::string kop = adfRegel(274, {{1, "VESPO1.00.00"}});
    const std::string m1 = adfRegel(496, {{1, "MEM"}, {101, "1000"}, {286, "100"}});
    const std::string m2 = adfRegel(496, {{1, "BNK"}, {101, "2000"}, {302, "100"}, {482, "Nederland"}});
    const std::string inhoud = kop + "\r\n" + m1 + "\r\n" + m2.substr(0, 300) + "\n" + m2.substr(300);
    ASSERT_TRUE(importeer("Los", schrijf("los.adf", inhoud))) << m_lezer_fout.Description;
    ASSERT_TRUE(importeer("Eind", schrijf("eind.adf", inhoud + "\r\n"))) << m_lezer_fout.Description;
    const std::string cijfers = "SELECT group_concat(dagboekcode || '/' || debet || '/' || credit, ' ') FROM ";
    EXPECT_EQ(tekst(*m_db, cijfers + "Los_Mutaties"), tekst(*m_db, cijfers + "Eind_Mutaties"));
    EXPECT_DOUBLE_EQ(getal(*m_db, "SELECT count(*) FROM Los_Mutaties"), 3);

    const std::string pad = schrijf("kort.adf", inhoud.substr(0, inhoud.size() - 100));
    EXPECT_FALSE(importeer("Kort", pad));
    EXPECT_EQ(m_lezer_fout.Number, AdfLezer::kBestandOnvolledig);
    EXPECT_EQ(m_lezer_fout.Description,
              "Het bestand " + pad + " is niet volledig: regel 3 houdt op na 397 van de 496 tekens. Er is niets ingelezen.");
    EXPECT_FALSE(tabelBestaat(*m_db, "Kort_Bedrijf"));
}

TEST_F(AdfLezerTest, HeaderOnlyAndShortLines)
{
    ASSERT_TRUE(importeer("Kop", schrijf("kop.adf", adfRegel(274, {{1, "VESPO1.00.00"}}))));
    EXPECT_TRUE(isNull(*m_db, "SELECT \"telling debet\" FROM Kop_Bedrijf"));
    EXPECT_DOUBLE_EQ(getal(*m_db, "SELECT \"aantal mutaties\" FROM Kop_Bedrijf"), 0);
    EXPECT_TRUE(isNull(*m_db, "SELECT \"totaal debet\" FROM Kop_Grootboekrekeningen WHERE omschrijving = 'Totaal'"));

    // A short line: codes "<geen>", amounts 0, no relation.
    ASSERT_TRUE(importeer("Kort", schrijf("kort.adf", "VESPO1.00.00\r\nx\r\n")));
    EXPECT_EQ(tekst(*m_db, "SELECT grootboekrekeningcode || '|' || debet || '|' || koers FROM Kort_Mutaties"), "<geen>|0.0|0.0");
    EXPECT_EQ(tekst(*m_db, "SELECT code FROM Kort_Dagboeken"), "x");
    EXPECT_DOUBLE_EQ(getal(*m_db, "SELECT count(*) FROM Kort_Relaties"), 0);
}

TEST_F(AdfLezerTest, WhatALineHoldsBeyondItsRecordIsIgnored)
{
    const std::string megabyte(1 << 20, ' ');
    const std::string inhoud = adfRegel(274, {{113, "Lang BV"}}) + megabyte + "x\r\n"
        + adfRegel(496, {{1, "MEM"}, {101, "1000"}, {286, "250"}, {482, "Nederland"}}) + std::string(3 << 20, '9') + "\r\n"
        // Blank fields, but not a blank line: a mutation of "<geen>".
        + std::string(496, ' ') + megabyte + "Q\r\n"
        + std::string(496, ' ') + megabyte + "\r\n";
    ASSERT_TRUE(importeer("Lang", schrijf("lang.adf", inhoud))) << m_lezer_fout.Description;
    EXPECT_EQ(tekst(*m_db, "SELECT Naam FROM Lang_Bedrijf"), "Lang BV");
    EXPECT_EQ(tekst(*m_db, "SELECT group_concat(dagboekcode || '/' || debet, ' ') FROM Lang_Mutaties"), "MEM/2.5 <geen>/0.0");
    EXPECT_DOUBLE_EQ(getal(*m_db, "SELECT \"aantal mutaties\" FROM Lang_Bedrijf"), 2);
}

TEST_F(AdfLezerTest, ProgressEvery500Lines)
{
    std::string inhoud = adfRegel(274, {}) + "\r\n";
    const std::string m = adfRegel(496, {{1, "MEM"}, {101, "1000"}, {286, "1"}});
    for (int i = 0; i < 1203; ++i)
        inhoud += m + "\r\n";
    Teller teller;
    ASSERT_TRUE(importeer("Veel", schrijf("veel.adf", inhoud), &teller));
    EXPECT_EQ(teller.gebeurtenissen, (std::vector<int>{0, 500, 1000, -1}));
    EXPECT_NEAR(getal(*m_db, "SELECT \"totaal debet\" FROM Veel_Dagboeken"), 12.03, 1e-9);
}

// The disk fills once the last mutation has been read: the journals, written after it, are
// refused for want of room, and the reader keeps that cause, so the auditor is told what stands
// in the way, rather than the journals table's own failure number.
TEST_F(AdfLezerTest, AJournalTableTheDiskRefusesKeepsTheNoRoomNumber)
{
    class VolNaLaatsteRegel : public AdfVoortgang {
    public:
        void begonnen() override {}
        void regelsGelezen(int aantal) override
        {
            if (aantal == kRegels)
                vol.emplace();
        }
        void voltooid() override {}
        std::optional<kpwtest::VolleSchijf> vol;
    };
    // Far more journals than the page cache holds, so their rows go into the log as they come.
    ASSERT_TRUE(m_db->Execute("PRAGMA cache_size = 16"));
    std::string inhoud = adfRegel(274, {}) + "\r\n";
    for (int i = 0; i < kRegels; ++i)
        inhoud += adfRegel(496, {{1, "D" + std::to_string(i)}, {21, "Dagboek " + std::to_string(i)}, {101, "1000"},
                                 {286, "1"}})
                + "\r\n";
    const std::string pad = schrijf("vol.adf", inhoud);
    VolNaLaatsteRegel voortgang;
    EXPECT_FALSE(importeer("Vol", pad, &voortgang));
    ASSERT_TRUE(voortgang.vol.has_value()) << "the last line was never reported";
    voortgang.vol.reset();
    EXPECT_EQ(m_lezer_fout.Number, dao::errDiskFull) << m_lezer_fout.Description;
    EXPECT_FALSE(tabelBestaat(*m_db, "Vol_Bedrijf"));
}

TEST_F(AdfLezerTest, FailuresLeaveNothingBehind)
{
    EXPECT_FALSE(importeer("Leeg", schrijf("leeg.adf", "")));
    EXPECT_FALSE(tabelBestaat(*m_db, "Leeg_Bedrijf"));
    EXPECT_FALSE(m_lezer_fout.Description.empty());

    EXPECT_FALSE(importeer("Weg", m_map->pad("bestaat-niet.adf")));
    EXPECT_FALSE(tabelBestaat(*m_db, "Weg_Mutaties"));

    // A pipe would wait for a writer forever: refused as a file that cannot be opened.
    const std::string pijp = m_map->pad("pijp.adf");
    ASSERT_EQ(::mkfifo(pijp.c_str(), 0600), 0);
    EXPECT_FALSE(importeer("Pijp", pijp));
    EXPECT_EQ(m_lezer_fout.Number, 53);
    EXPECT_FALSE(tabelBestaat(*m_db, "Pijp_Bedrijf"));

    // An amount that overflows a double fails the import.
    const std::string groot = adfRegel(496, {{1, "MEM"}, {286, "9E999"}});
    EXPECT_FALSE(importeer("Groot", schrijf("groot.adf", adfRegel(274, {}) + "\r\n" + groot)));
    EXPECT_FALSE(tabelBestaat(*m_db, "Groot_Bedrijf"));

    // A failing structure step rolls back too.
    AdfLezer lezer(*m_db, "Stuk");
    EXPECT_FALSE(lezer.vulTabel(*m_ws, fixture("voorbeeld.adf"), [&](dao::Error& fout) {
        if (!maakAdfTabellen(*m_db, "Stuk", fout))
            return false;
        fout = {3078, "De tabel ontbreekt", "test"};
        return false;
    }));
    EXPECT_FALSE(lezer.fout().Description.empty());
    EXPECT_FALSE(tabelBestaat(*m_db, "Stuk_Bedrijf"));
}

} // namespace
