// The header panel: a ledger data set's root shows its header fields, for a ledger XML file
// its three control totals (equal to sums over the imported rows) and then its file type and
// name, one pair per row; a data set named "2005a" gets its totals too; an employer's root
// shows the employer's fields in two columns without any two labels on the same place.
#include "ImportOmgeving.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/KopVelden.h"
#include "mainwindow/WerkgeverVelden.h"

#include <QLabel>
#include <QLocale>
#include <QTreeWidget>

namespace kpwtest {
namespace {

using kpw::KopVelden;

// Checks the header panel (KopVelden) that the main window fills for the selected tree root, by
// reading back each label pair's text, place, alignment and visibility. paren() copies the panel's
// LabelParen into Paar values, paar() finds one by name, and verwachtRijen() checks that
// consecutive pairs sit on consecutive rows of KopVelden::rijBoven. The tests import or create
// data sets through the ImportOmgeving fixture, select roots, and compare names, values and
// places. The last test builds a KopVelden and a WerkgeverVelden on a bare widget with a database
// of its own.
struct Paar {
    QString naam;
    QString waarde;
    // The places as LabelParen reports them, compared below with fixed numbers such as 60, 2070
    // and 6000.
    QRect naamTw;
    QRect waardeTw;
    // True when the value label's alignment includes Qt::AlignRight.
    bool rechts = false;
    // Needs both labels visible; isVisible stays false while the window is hidden.
    bool zichtbaar = false;
};

std::vector<Paar> paren(const kpw::LabelParen& lijst)
{
    std::vector<Paar> uit;
    // Index 0 is not read: the loop runs from 1 to aantal() - 1, so an aantal() of 1 or less gives
    // an empty vector.
    for (int i = 1; i < lijst.aantal(); ++i) {
        uit.push_back({lijst.naam(i)->text(), lijst.waarde(i)->text(), lijst.naamPlaats(i), lijst.waardePlaats(i),
                       bool(lijst.waarde(i)->alignment() & Qt::AlignRight),
                       lijst.naam(i)->isVisible() && lijst.waarde(i)->isVisible()});
    }
    return uit;
}

QStringList namen(const std::vector<Paar>& lijst)
{
    QStringList uit;
    for (const Paar& p : lijst)
        uit << p.naam;
    return uit;
}

const Paar& paar(const std::vector<Paar>& lijst, const char* naam)
{
    for (const Paar& p : lijst) {
        if (p.naam == QLatin1String(naam))
            return p;
    }
    // A missing name records a failure but returns a static empty Paar, so the caller's checks
    // keep running on empty text instead of crashing.
    static const Paar geen;
    ADD_FAILURE() << "no pair " << naam;
    return geen;
}

class HeaderPanelTest : public ImportOmgeving {
protected:
    std::vector<Paar> getoond() const { return paren(gebied<kpw::KopVelden>().paren()); }
    // Every pair on its own row below the one before, as the row rule places it.
    static void verwachtRijen(const std::vector<Paar>& lijst, int eersteRij)
    {
        for (size_t i = 0; i < lijst.size(); ++i) {
            // Pair i belongs on row eersteRij + i: with eersteRij 1, the third pair's top is
            // rijBoven(3).
            const int boven = KopVelden::rijBoven(eersteRij + static_cast<int>(i));
            EXPECT_EQ(lijst[i].naamTw, QRect(60, boven, 2000, 255)) << lijst[i].naam.toStdString();
            // Only the file-name value is two rows high, 510 instead of 255.
            const int hoogte = lijst[i].naam == QLatin1String("bestandsnaam") ? 510 : 255;
            EXPECT_EQ(lijst[i].waardeTw, QRect(2070, boven, 3800, hoogte)) << lijst[i].naam.toStdString();
            EXPECT_TRUE(lijst[i].zichtbaar) << lijst[i].naam.toStdString();
        }
    }
};

TEST_F(HeaderPanelTest, XafRootShowsHeaderTotalsAndFileTypeAfterAnAdfRoot)
{
    ASSERT_NE(start(), nullptr);
    // A normal window of a fixed size gives the layout and the screenshot the same geometry on
    // every run.
    venster()->showNormal();
    venster()->resize(1280, 760);
    importeer(0, QStringLiteral("voorbeeld.adf"), QStringLiteral("Zon"));
    const std::vector<Paar> adf = getoond();
    EXPECT_EQ(namen(adf), (QStringList{"versie vonkelier", "Boekhoudpakket en versie", "Administratiecode", "Jaar periode",
                                       "FiscaalNummer", "Naam", "Adres", "Plaats", "aantal mutaties", "datum aanmaak",
                                       "telling debet", "telling credit", "Type", "bestandsnaam"}));
    verwachtRijen(adf, 1);
    EXPECT_EQ(paar(adf, "Naam").waarde, QString::fromUtf8("Café de Zon BV"));
    EXPECT_TRUE(paar(adf, "aantal mutaties").rechts);
    EXPECT_TRUE(paar(adf, "telling debet").rechts);
    EXPECT_EQ(paar(adf, "Type").waarde, "ADF");

    importeer(1, QStringLiteral("anker.xaf"), QStringLiteral("Anker"));
    // The key of tree 1's current item confirms that the import selected the new data set's root.
    ASSERT_EQ(kpw::DataSetBomen::sleutel(gebied<kpw::DataSetBomen>().boom(1)->currentItem()), "Root_Anker");
    // No message box may have appeared; if one did, its text is printed.
    EXPECT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
    const std::vector<Paar> xaf = getoond();
    // Nothing of the ADF panel is left.
    EXPECT_EQ(namen(xaf), (QStringList{"vonkelierVersion", "companyID", "taxRegistrationNr", "companyName",
                                       "companyAddress", "companyCity", "companyPostalCode", "fiscalYear", "startDate",
                                       "endDate", "currencyCode", "dateCreated", "productID", "productVersion",
                                       "numberEntries", "totalDebit", "totalCredit", "Type", "bestandsnaam"}));
    verwachtRijen(xaf, 1);
    EXPECT_EQ(paar(xaf, "companyName").waarde, QString::fromUtf8("Café Het Anker"));
    // A missing postal code shows as empty text.
    EXPECT_EQ(paar(xaf, "companyPostalCode").waarde, "");
    EXPECT_EQ(paar(xaf, "fiscalYear").waarde, "2024");
    // fiscalYear holds a number yet is not right-aligned, unlike the three totals.
    EXPECT_FALSE(paar(xaf, "fiscalYear").rechts);
    EXPECT_EQ(paar(xaf, "startDate").waarde, "01-01-2024");
    EXPECT_EQ(paar(xaf, "Type").waarde, "XAF");
    EXPECT_TRUE(paar(xaf, "bestandsnaam").waarde.endsWith(QLatin1String("anker.xaf")));
    EXPECT_EQ(venster()->selectieOmschrijving(), "Toon alle gegevens");

    // The totals, summed here from the imported rows.
    auto rs = kpw::gDatabase->OpenRecordset("SELECT journalID, debitAmount, creditAmount FROM Anker_Mutaties",
                                            dao::dbOpenForwardOnly);
    // The forward-only recordset must open, or the test ends.
    ASSERT_TRUE(rs);
    long regels = 0;
    double debet = 0;
    double credit = 0;
    for (; !rs->IsEOF(); (void)rs->MoveNext()) {
        // Rows whose journalID is NULL are not counted, matching what numberEntries shows.
        regels += rs->GetValue(0)->IsNull() ? 0 : 1;
        debet += rs->GetValue(1)->AsDouble();
        credit += rs->GetValue(2)->AsDouble();
    }
    ASSERT_GT(regels, 0);
    // The default locale formats the expected texts: the count without decimals, the sums with
    // two.
    const QLocale nl;
    EXPECT_EQ(paar(xaf, "numberEntries").waarde, nl.toString(static_cast<qlonglong>(regels)));
    EXPECT_EQ(paar(xaf, "totalDebit").waarde, nl.toString(debet, 'f', 2));
    EXPECT_EQ(paar(xaf, "totalCredit").waarde, nl.toString(credit, 'f', 2));
    for (const char* totaal : {"numberEntries", "totalDebit", "totalCredit"})
        EXPECT_TRUE(paar(xaf, totaal).rechts) << totaal;
    schermafdruk(QStringLiteral("kop_xaf.png"));
}

TEST_F(HeaderPanelTest, TotalsOfADataSetNamedWithALeadingDigitAndOfOneWithoutHeaderRows)
{
    maakDataSet("2005a", "XAF");
    maakDataSet("Kaal", "XAF");
    // Kaal loses its header table, and 2005a gets three mutation rows, one with a NULL debit and
    // one with a NULL journalID.
    grootboekSql("DROP TABLE Kaal_header;"
                 "INSERT INTO [2005a_Mutaties](journalID, debitAmount, creditAmount) "
                 "VALUES('M', 1000000, NULL), ('M', 0.25, 7), (NULL, 1, 2);");
    schrijfInstelling("Selectie", "XAF");
    ASSERT_NE(start(), nullptr);
    // Start-up shows the first data set's root, which may be the one without a header table.
    m_meldingen.clear();
    klik(1, "Root_2005a");
    EXPECT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
    const std::vector<Paar> lijst = getoond();
    // 2005a's header table has no rows, so only the totals and file type are shown.
    ASSERT_EQ(namen(lijst), (QStringList{"numberEntries", "totalDebit", "totalCredit", "Type", "bestandsnaam"}));
    // Without header rows the totals start one row below the template.
    verwachtRijen(lijst, 2);
    // Worked: journalID M, M, NULL gives 2 entries; debit 1000000 + 0.25 + 1 = 1000001.25, shown
    // as 1.000.001,25; credit NULL + 7 + 2 = 9,00.
    EXPECT_EQ(lijst[0].waarde, "2");
    EXPECT_EQ(lijst[1].waarde, "1.000.001,25");
    EXPECT_EQ(lijst[2].waarde, "9,00");

    // A data set without a header table: the failure is shown, the totals and file type follow.
    klik(1, "Root_Kaal");
    // Exactly one message: the missing header table, reported as a critical error titled Fout.
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, "Er is een fout opgetreden bij het tonen van de velden van de tabel Kaal_header");
    EXPECT_EQ(m_meldingen.last().title, "Fout");
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    EXPECT_EQ(namen(getoond()), (QStringList{"numberEntries", "totalDebit", "totalCredit", "Type", "bestandsnaam"}));
    // Kaal has no mutation rows, so the count shows 0 and the debit sum is empty.
    EXPECT_EQ(getoond()[0].waarde, "0");
    EXPECT_EQ(getoond()[1].waarde, "");
}

TEST_F(HeaderPanelTest, EmployerRootShowsItsFieldsInTwoColumns)
{
    ASSERT_NE(start(), nullptr);
    venster()->showNormal();
    venster()->resize(1280, 760);
    importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"));
    const std::vector<Paar> lijst = getoond();
    // Twenty pairs; rechterRij gives a positive row for each right-column field and a non-positive
    // value for the others.
    ASSERT_EQ(lijst.size(), 20u);
    EXPECT_EQ(lijst[0].naam, "InhoudingsPlichtigeId");
    EXPECT_EQ(paar(lijst, "NaamBeoordeling").waarde, "Onderzoek1");
    int rechts = 0;
    int onderkant = 0;
    for (const Paar& p : lijst) {
        const int k = KopVelden::rechterRij(p.naam);
        if (k > 0) {
            ++rechts;
            // Right-column fields start at 6000 and 8050 on the row that rechterRij names,
            // whatever their place in the list.
            EXPECT_EQ(p.naamTw.topLeft(), QPoint(6000, KopVelden::rijBoven(k))) << p.naam.toStdString();
            EXPECT_EQ(p.waardeTw.topLeft(), QPoint(8050, KopVelden::rijBoven(k))) << p.naam.toStdString();
        } else {
            EXPECT_EQ(p.naamTw.x(), 60) << p.naam.toStdString();
            EXPECT_EQ(p.waardeTw.x(), 2070) << p.naam.toStdString();
        }
        EXPECT_TRUE(p.zichtbaar) << p.naam.toStdString();
        // bottom() + 1 because QRect::bottom is inclusive; the lowest edge of any label must equal
        // what WerkgeverVelden reports.
        onderkant = std::max({onderkant, p.naamTw.bottom() + 1, p.waardeTw.bottom() + 1});
    }
    EXPECT_EQ(rechts, 10);
    // No label lies over another.
    for (size_t a = 0; a < lijst.size(); ++a) {
        for (size_t b = a + 1; b < lijst.size(); ++b) {
            // Each of a's two rectangles is tested against each of b's, for every unordered pair
            // of fields.
            for (const QRect& r : {lijst[a].naamTw, lijst[a].waardeTw})
                for (const QRect& s : {lijst[b].naamTw, lijst[b].waardeTw})
                    EXPECT_FALSE(r.intersects(s)) << lijst[a].naam.toStdString() << " / " << lijst[b].naam.toStdString();
        }
    }
    EXPECT_EQ(gebied<kpw::WerkgeverVelden>().onderkant(), onderkant);
    schermafdruk(QStringLiteral("kop_werkgever.png"));
}

// A right-column field read before the pair of its row exists, and a first field that is one
// of the ten, on an employer table whose columns come in another order.
TEST_F(HeaderPanelTest, RightColumnRowsDoNotDependOnTheColumnOrder)
{
    const std::string pad = (m_map.path() + QStringLiteral("/werkgever.db")).toStdString();
    // A fresh engine and a workspace named Los create a database in the temporary folder, which
    // the shared connection then uses as kpw::gDatabase.
    kpw::gDBEngine = std::make_shared<dao::DBEngine>();
    auto ws = kpw::gDBEngine->CreateWorkspace("Los", "admin", "");
    kpw::GedeeldeVerbinding::instantie().gebruik(ws->CreateDatabase(pad, dao::dbLangGeneral));
    ASSERT_TRUE(kpw::gDatabase);
    // The columns come in another order than the panel's rows, and a second employer with id 5
    // sits beside the one shown.
    ASSERT_TRUE(kpw::gDatabase->Execute(
        "CREATE TABLE qs_InhoudingsPlichtige(BerichtCode TEXT(5), ValutaCode TEXT(3), InhoudingsPlichtigeId LONG, "
        "Naam TEXT(35), TotLoonGeld DOUBLE);"
        "INSERT INTO qs_InhoudingsPlichtige VALUES('B', 'EUR', 4, 'Korf', NULL), ('X', 'USD', 5, 'Ander', 1);"));
    QWidget paneel;
    KopVelden velden(&paneel);
    kpw::WerkgeverVelden werkgever(velden);
    // Shows the row whose InhoudingsPlichtigeId is 4.
    werkgever.toon(4);
    const std::vector<Paar> lijst = paren(velden.paren());
    ASSERT_EQ(namen(lijst), (QStringList{"BerichtCode", "ValutaCode", "InhoudingsPlichtigeId", "Naam", "TotLoonGeld"}));
    const struct {
        int links;
        int rij;
        const char* waarde;
    } verwacht[] = {{60, 1, "B"}, {6000, 5, "EUR"}, {60, 6, "4"}, {60, 7, "Korf"}, {6000, 9, ""}};
    for (size_t i = 0; i < lijst.size(); ++i) {
        EXPECT_EQ(lijst[i].naamTw.topLeft(), QPoint(verwacht[i].links, KopVelden::rijBoven(verwacht[i].rij))) << i;
        EXPECT_EQ(lijst[i].waarde, verwacht[i].waarde) << i;
    }
    // The shared connection is closed before its workspace.
    kpw::GedeeldeVerbinding::instantie().sluit();
    ws->Close();
}

} // namespace
} // namespace kpwtest
