// The payroll explorer offscreen on the hand-computed employer after the post-import pipeline,
// driven as the main window drives it: both modes after ToonData and after row changes, the
// heading, the scratch tables and the selections shown from them, and the splitter.
#include "VerkennerDatabase.h"
#include "../../Schermafdruk.h"

#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include "ui/Twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <ui/MessageRecorder.h>

#include <memory>

using kpw::GridRecordset;
using kpw::ucGrid;
using kpw::ucVerkenner;

namespace {

using Rijen = std::vector<QStringList>;

// Returns the grid's table model as a GridModel, or null when there is none or it is of another
// type, since qobject_cast checks the type. Every helper below treats null as a grid with nothing
// to show.
kpw::GridModel* modelVan(const ucGrid* grid)
{
    return qobject_cast<kpw::GridModel*>(grid->GridObject()->model());
}

// The captions of the columns that show.
QStringList koppen(const ucGrid* grid)
{
    QStringList uit;
    const kpw::GridModel* m = modelVan(grid);
    // Hidden columns are left out, so the list matches the headings the user sees. A null model
    // gives an empty list.
    for (int k = 0; m != nullptr && k < m->columnCount(); ++k)
        if (!grid->GridObject()->isColumnHidden(k))
            uit << m->headerData(k, Qt::Horizontal).toString();
    return uit;
}

// The texts the grid shows, in the columns that show.
Rijen getoond(const ucGrid* grid)
{
    Rijen uit;
    const kpw::GridModel* m = modelVan(grid);
    // Yields one list per model row with the display text of each visible column, so amounts come
    // out formatted as on screen, e.g. "14.450,50". A null model or a grid without rows gives an
    // empty Rijen.
    for (int r = 0; m != nullptr && r < m->rowCount(); ++r) {
        QStringList rij;
        for (int k = 0; k < m->columnCount(); ++k)
            if (!grid->GridObject()->isColumnHidden(k))
                rij << m->data(m->index(r, k)).toString();
        uit.push_back(rij);
    }
    return uit;
}

// The row the user clicks.
void kies(ucGrid* grid, int rij)
{
    // ASSERT_NE returns only from this helper, so a grid without a model fails the test but the
    // test runs on.
    const kpw::GridModel* m = modelVan(grid);
    ASSERT_NE(m, nullptr);
    // Moves the current cell to column VerborgenKolommen() of the row, as a click would. The tests
    // check how the explorer reacts to that change.
    grid->GridObject()->setCurrentIndex(m->index(rij, grid->VerborgenKolommen()));
    // Lets any queued work from the change run before the caller reads the grids below.
    QApplication::processEvents();
}

} // namespace

class ucVerkennerTest : public VerkennerDatabase {
protected:
    void SetUp() override
    {
        VerkennerDatabase::SetUp();
        // Each test starts from a new explorer on the fixture's database.
        m_verkenner = std::make_unique<ucVerkenner>();
        m_verkenner->setObjectName(QStringLiteral("ucVerkenner1"));
        m_verkenner->zetWerkgever(1);   // as the main window gives it for the employer's node
    }

    void TearDown() override
    {
        // The explorer goes first, while the base fixture's database is still open, since
        // SetDatabase handed it m_db.
        m_verkenner.reset();
        VerkennerDatabase::TearDown();
    }

    // As the main window shows it for a node.
    void toon(const char* modus)
    {
        // The grids are filled while the explorer is hidden, then shown at a fixed 1400 by 800.
        // Column widths, splitter sizes and screenshots then come out the same on every run.
        m_verkenner->hide();
        m_verkenner->setGeometry(0, 0, 1400, 800);
        // knoopSoortVan turns the mode text into a KnoopSoort. The lowercase "werknemer" in
        // WithoutAModeNothingChangesAndNothingIsHandedOut yields a mode that shows nothing.
        m_verkenner->setTypeVerkenner(kpw::knoopSoortVan(QString::fromLatin1(modus)));
        // 1 is the success value. A null database gives -1, as
        // WithoutAModeNothingChangesAndNothingIsHandedOut checks.
        EXPECT_EQ(m_verkenner->SetDatabase(m_db), 1);
        m_verkenner->ToonData();
        m_verkenner->show();
        // Runs after show, once the explorer has its real size, so the grids and the splitter are
        // laid out against that size.
        m_verkenner->SizeVerkenner();
        QApplication::processEvents();
    }

    void schermafdruk(const QString& naam) const
    {
        bewaarSchermafdruk(*m_verkenner, naam);
    }

    ucGrid* werknemer() const { return m_verkenner->ucWerknemer(); }
    ucGrid* lcdv() const { return m_verkenner->ucLCDV(); }
    ucGrid* lc() const { return m_verkenner->ucLC(); }
    ucGrid* uitbetaling() const { return m_verkenner->ucUitbetaling(); }

    // Held by pointer so ToonDataAgainShowsWhatItShowsTheFirstTime can replace it with a new
    // explorer for each case.
    std::unique_ptr<ucVerkenner> m_verkenner;
};

TEST_F(ucVerkennerTest, EveryMemberIsFoundByNameInItsOrder)
{
    // Property and method indices rise in declaration order, so rising indices prove the order. A
    // missing name gives -1, which never exceeds the previous index, so a missing member fails
    // just like one out of order.
    const QMetaObject* meta = m_verkenner->metaObject();
    int vorige = -1;
    for (const char* naam :
         {"UitbetalingsRecordset", "WerkenemerRecordset", "WerknemerGridObject", "GridObject", "Recordset", "TypeVerkenner"}) {
        const int index = meta->indexOfProperty(naam);
        EXPECT_GT(index, vorige) << naam;
        vorige = index;
    }
    vorige = -1;
    for (const char* naam : {"RowCountChanged(long)", "ZetHelpContextId(int,int)", "VulUitbetalingTabelKPW()",
                             "VulWerknemersTabelKPW()", "Kop()", "SetDatabase(std::shared_ptr<dao::Database>)",
                             "closeDatabase()", "ToonData()", "SizeVerkenner()", "SelectieUitbetalingTabelKPW(QString)",
                             "SelectieWerkenemersKPW(QString)"}) {
        // normalizedSignature puts each signature into moc's spelling before the look-up, e.g.
        // without stray spaces.
        const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(naam));
        EXPECT_GT(index, vorige) << naam;
        vorige = index;
    }
    // A host that knows only the names shows the explorer and reads its heading.
    m_verkenner->setProperty("TypeVerkenner", QStringLiteral("Looncomponent"));
    int gezet = 0;
    // SetDatabase is reached by name only, with its int result read back through Q_RETURN_ARG, as
    // a host without the header would call it.
    EXPECT_TRUE(QMetaObject::invokeMethod(m_verkenner.get(), "SetDatabase", Q_RETURN_ARG(int, gezet),
                                          Q_ARG(std::shared_ptr<dao::Database>, m_db)));
    EXPECT_EQ(gezet, 1);
    EXPECT_TRUE(QMetaObject::invokeMethod(m_verkenner.get(), "ToonData"));
    // Eight records: the same count the payment grid shows for the first wage component in this
    // mode.
    EXPECT_EQ(m_verkenner->property("Recordset").value<GridRecordset>().RecordCount(), 8);
}

TEST_F(ucVerkennerTest, ByWageComponentEachChoiceRefillsTheGridsBelowIt)
{
    // Made before toon, so it also catches what the first ToonData emits.
    QSignalSpy rijenGeteld(m_verkenner.get(), &ucVerkenner::RowCountChanged);
    toon("Looncomponent");
    // Only the employee mode shows the employee grid.
    EXPECT_FALSE(werknemer()->isVisible());
    EXPECT_EQ(lcdv()->Caption(), QStringLiteral("Looncomponent Dravenhof"));
    EXPECT_EQ(koppen(lcdv()), QStringList{QStringLiteral("Omschrijving")});
    const Rijen dv = getoond(lcdv());
    // Sixteen rows. Row 0 is Loon in geld, and ToonData drives the grids below from it.
    ASSERT_EQ(dv.size(), 16u);
    EXPECT_EQ(dv.front(), QStringList{QStringLiteral("Loon in geld")});

    EXPECT_EQ(lc()->Caption(), QStringLiteral("Detail looncomponent Loon in geld"));
    EXPECT_EQ(koppen(lc()), (QStringList{"Identificatie", "Omschrijving", "Totaal"}));
    // Amounts show with a dot for thousands and a comma for decimals.
    EXPECT_EQ(getoond(lc()), (Rijen{{"SAL", "Salaris", "14.450,50"}}));
    EXPECT_EQ(uitbetaling()->Caption(), QStringLiteral("Detail uitbetaling Salaris"));
    EXPECT_EQ(koppen(uitbetaling()), (QStringList{"Naam", "Sofi-nummer", "Ingangsdatum", "Einddatum", "Periode", "Bedrag"}));
    const Rijen betalingen = getoond(uitbetaling());
    ASSERT_EQ(betalingen.size(), 8u);
    // Claassen's two relations show as separate rows. The open one has an empty end date.
    EXPECT_EQ(betalingen[2], (QStringList{"Claassen", "777888999", "01-01-2005", "31-01-2005", "1", "1.500,00"}));
    EXPECT_EQ(betalingen[3], (QStringList{"Claassen", "777888999", "01-02-2005", "", "2", "1.750,50"}));
    // Kop joins each label and value with a tab and ends each line with CRLF. The last line holds
    // the chosen component and its total.
    EXPECT_EQ(m_verkenner->Kop(), QStringLiteral("Verkenner looncomponent \r\nLooncomponent Dravenhof: \tLoon in geld\r\n"
                                                 "Identificatie: \tSAL\r\nLooncomponent: \tSalaris\tTotaal: \t14.450,50"));
    ASSERT_FALSE(rijenGeteld.isEmpty());
    // Each emission carries the payment grid's row count: 8 here, 0 after Totaal loon below, and 1
    // for the bonus in AnotherWageComponentRefillsThePaymentsInBothModes.
    EXPECT_EQ(rijenGeteld.last().at(0).toLongLong(), 8);
    schermafdruk(QStringLiteral("verkenner_looncomponent.png"));

    // Loonheffing (code 15, the eleventh row).
    kies(lcdv(), 10);
    EXPECT_EQ(lc()->Caption(), QStringLiteral("Detail looncomponent Loonheffing"));
    EXPECT_EQ(getoond(lc()), (Rijen{{"LH", "Loonheffing", "3.102,25"}}));
    EXPECT_EQ(getoond(uitbetaling()).size(), 6u);
    EXPECT_EQ(uitbetaling()->Caption(), QStringLiteral("Detail uitbetaling Loonheffing"));

    // "Totaal loon" (06) is derived: no wage component carries its code.
    rijenGeteld.clear();
    kies(lcdv(), 3);
    // With no component the chain stops: both lower grids are empty and the payment caption loses
    // its suffix.
    EXPECT_EQ(getoond(lc()), Rijen{});
    EXPECT_EQ(uitbetaling()->Caption(), QStringLiteral("Detail uitbetaling"));
    EXPECT_EQ(getoond(uitbetaling()), Rijen{});
    EXPECT_TRUE(uitbetaling()->GridObject()->isVisible());
    // The empty grid stays on screen under its caption, with its column headings.
    EXPECT_EQ(koppen(uitbetaling()), (QStringList{"Naam", "Sofi-nummer", "Ingangsdatum", "Einddatum", "Periode", "Bedrag"}));
    EXPECT_FALSE(uitbetaling()->GridObject()->horizontalHeader()->isHidden());
    const QLabel* balk = uitbetaling()->findChild<QLabel*>(QStringLiteral("dgDataCaption"));
    ASSERT_NE(balk, nullptr);
    EXPECT_TRUE(balk->isVisible());
    EXPECT_EQ(balk->text(), QStringLiteral("Detail uitbetaling"));
    // The spy was cleared just before the click, so this is exactly one emission, carrying 0, for
    // a choice that leaves no payments.
    ASSERT_EQ(rijenGeteld.count(), 1);
    EXPECT_EQ(rijenGeteld.last().at(0).toLongLong(), 0);
    // The labels and tabs stay in the heading; only the values are empty.
    EXPECT_EQ(m_verkenner->Kop(), QStringLiteral("Verkenner looncomponent \r\nLooncomponent Dravenhof: \tTotaal loon\r\n"
                                                 "Identificatie: \t\r\nLooncomponent: \t\tTotaal: \t"));
}

TEST_F(ucVerkennerTest, ByEmployeeTheTotalsAndPaymentsAreThoseOfTheChosenEmploymentRelation)
{
    toon("Werknemer");
    EXPECT_TRUE(werknemer()->isVisible());
    EXPECT_EQ(werknemer()->Caption(), QStringLiteral("Werknemer"));
    EXPECT_EQ(koppen(werknemer()), (QStringList{"Naam", "Sofi-nummer", "SV dagen", "Ingangsdatum", "Einddatum"}));
    // Four employment relations, sorted by name. Claassen has one ending 31-01-2005 and one
    // starting 01-02-2005.
    EXPECT_EQ(getoond(werknemer()), (Rijen{{"Bakker", "444555666", "39", "01-01-2005", ""},
                                          {"Claassen", "777888999", "39", "01-01-2005", "31-01-2005"},
                                          {"Claassen", "777888999", "39", "01-02-2005", ""},
                                          {"Jansen", "111222333", "41", "01-01-2005", ""}}));
    // The first relation is chosen on display, so its name and Sofi-nummer end the caption.
    EXPECT_EQ(lcdv()->Caption(), QStringLiteral("Detail looncomponent Dravenhof Bakker 444555666"));
    EXPECT_EQ(koppen(lcdv()), (QStringList{"Omschrijving", "Totaal"}));
    EXPECT_EQ(getoond(lcdv()).front(), (QStringList{"Loon in geld", "4.100,00"}));
    EXPECT_EQ(lc()->Caption(), QStringLiteral("Detail looncomponent Loon in geld"));
    EXPECT_EQ(getoond(lc()), (Rijen{{"SAL", "Salaris", "4.100,00"}}));
    EXPECT_EQ(uitbetaling()->Caption(), QStringLiteral("Detail uitbetaling Salaris"));
    // In this mode the payments belong to one relation, so only period and amount show.
    EXPECT_EQ(koppen(uitbetaling()), (QStringList{"Periode", "Bedrag"}));
    // 2.000,00 plus 2.100,00 gives the 4.100,00 total above.
    EXPECT_EQ(getoond(uitbetaling()), (Rijen{{"1", "2.000,00"}, {"2", "2.100,00"}}));
    schermafdruk(QStringLiteral("verkenner_werknemer.png"));

    // One entry per Claassen relation: its row in the employee grid, its shown end date, its
    // Salaris total and its payments. The second total is the sum of its two period-2 payments:
    // 1.750,50 + 1.000,00 = 2.750,50.
    const struct {
        int rij;
        QString einddatum;
        QString totaal;
        Rijen betalingen;
    } relaties[] = {
        {1, QStringLiteral("31-01-2005"), QStringLiteral("1.500,00"), {{"1", "1.500,00"}}},
        {2, QString(), QStringLiteral("2.750,50"), {{"2", "1.750,50"}, {"2", "1.000,00"}}},
    };
    for (const auto& relatie : relaties) {
        SCOPED_TRACE(relatie.rij);
        kies(werknemer(), relatie.rij);
        EXPECT_EQ(lcdv()->Caption(), QStringLiteral("Detail looncomponent Dravenhof Claassen 777888999"));
        EXPECT_EQ(getoond(lcdv()).front(), (QStringList{"Loon in geld", relatie.totaal}));
        EXPECT_EQ(getoond(lc()), (Rijen{{"SAL", "Salaris", relatie.totaal}}));
        EXPECT_EQ(getoond(uitbetaling()), relatie.betalingen);
        // The start date comes from the grid's own row, column 3, so only the other values are
        // spelled out here.
        EXPECT_EQ(m_verkenner->Kop(),
                  QStringLiteral("Verkenner werknemers \r\nNaam: \tClaassen\r\nSofi-nummer: \t777888999\r\n") +
                      QStringLiteral("Ingangsdatum: \t") + getoond(werknemer())[relatie.rij][3] + QStringLiteral("\r\n") +
                      QStringLiteral("Einddatum: \t") + relatie.einddatum +
                      QStringLiteral("\r\nLooncomponent dravenhof: \tLoon in geld\r\n") +
                      QStringLiteral("Looncomponent: \tSalaris\tTotaal: \t") + relatie.totaal);
    }

    // Loonheffing of the second relation.
    kies(lcdv(), 2);
    // The loop leaves the second Claassen relation chosen, so this is its Loonheffing: one payment
    // of 362,25.
    EXPECT_EQ(lc()->Caption(), QStringLiteral("Detail looncomponent Loonheffing"));
    EXPECT_EQ(getoond(lc()), (Rijen{{"LH", "Loonheffing", "362,25"}}));
    EXPECT_EQ(getoond(uitbetaling()), (Rijen{{"2", "362,25"}}));
}

TEST_F(ucVerkennerTest, AnEmployeeSelectionWithoutRowsLeavesNothingOfTheEmployeeBefore)
{
    toon("Werknemer");
    ASSERT_FALSE(m_verkenner->Recordset().isNull());
    // Fills the scratch table _kpw_werknemers that the selections below query.
    ASSERT_TRUE(m_verkenner->VulWerknemersTabelKPW());
    m_verkenner->SelectieWerkenemersKPW(QStringLiteral(
        "SELECT inhoudingsplichtigeid, inkvv, werknemerid, naam, [sofi-nummer] FROM _kpw_werknemers WHERE naam = 'Niemand'"));
    // A selection without rows empties the employee grid. It also clears the recordset of every
    // grid below and the explorer's own, instead of leaving the previous employee's data.
    EXPECT_EQ(getoond(werknemer()), Rijen{});
    for (const ucGrid* grid : {lcdv(), lc(), uitbetaling()})
        EXPECT_TRUE(grid->Recordset().isNull()) << grid->objectName().toStdString();
    EXPECT_TRUE(m_verkenner->Recordset().isNull());

    // A selection with rows runs the chain for its first employee; one without "naam" and
    // "sofi-nummer" leaves their place in the caption empty.
    m_verkenner->SelectieWerkenemersKPW(
        QStringLiteral("SELECT inhoudingsplichtigeid, inkvv, werknemerid FROM _kpw_werknemers WHERE werknemerid = 3"));
    // werknemerid 3 matches Claassen's two relations, and the first, with total 1.500,00, drives
    // the grids below. Without naam and sofi-nummer both parts of the caption are empty, so only
    // the two separating spaces remain.
    EXPECT_EQ(getoond(werknemer()).size(), 2u);
    EXPECT_EQ(lcdv()->Caption(), QStringLiteral("Detail looncomponent Dravenhof  "));
    EXPECT_EQ(getoond(lc()), (Rijen{{"SAL", "Salaris", "1.500,00"}}));
}

TEST_F(ucVerkennerTest, PaymentSelectionsCompareAndShowAmountsAsNumbers)
{
    toon("Looncomponent");
    // Fills _kpw_uitbetalingen for the chosen component, eight rows here.
    ASSERT_TRUE(m_verkenner->VulUitbetalingTabelKPW());
    // The scratch rows are the explorer's connection's own: the database file gets none.
    const auto telling = [this] {
        const auto rs = m_db->OpenRecordset("SELECT Count(*) AS n FROM _kpw_uitbetalingen", dao::dbOpenSnapshot);
        // On a failed query it returns the error description, so a mismatch shows why.
        return rs ? rs->GetValue("n").value_or(dao::Value()).AsText() : dao::LastError().Description;
    };
    // Counted through m_db, the connection the explorer was given.
    EXPECT_EQ(telling(), "8");
    // waarde, from the base fixture, sees no rows in the table.
    EXPECT_EQ(waarde("SELECT Count(*) FROM _kpw_uitbetalingen"), "0");

    // bedrag compares and sorts as a number. The strict > leaves out 1.500,00, and 1.750,50 sorts
    // before 2.000,00 and 3.000,00.
    m_verkenner->SelectieUitbetalingTabelKPW(QStringLiteral(
        "SELECT inhoudingsplichtigeid, looncomponentid, naam, periode, bedrag FROM _kpw_uitbetalingen "
        "WHERE bedrag > 1500 ORDER BY bedrag"));
    EXPECT_EQ(uitbetaling()->Caption(), QStringLiteral("Detail uitbetaling Salaris"));
    // Only naam, periode and bedrag show; the two leading id columns are hidden.
    EXPECT_EQ(getoond(uitbetaling()), (Rijen{{"Claassen", "2", "1.750,50"},
                                            {"Bakker", "1", "2.000,00"},
                                            {"Jansen", "2", "2.000,00"},
                                            {"Bakker", "2", "2.100,00"},
                                            {"Jansen", "1", "3.000,00"}}));
    EXPECT_EQ(uitbetaling()->VerborgenKolommen(), 2);

    // Without "looncomponentid" only the employer column is hidden; the count stays 2.
    m_verkenner->SelectieUitbetalingTabelKPW(
        QStringLiteral("SELECT inhoudingsplichtigeid, naam, bedrag FROM _kpw_uitbetalingen WHERE periode = 1"));
    // The captions stay as the grid showed them, though the scratch table spells "bedrag".
    EXPECT_EQ(koppen(uitbetaling()), (QStringList{"Naam", "Bedrag"}));
    EXPECT_EQ(uitbetaling()->VerborgenKolommen(), 2);

    // No wage component chosen: nothing to fill, and the table is left empty.
    kies(lcdv(), 3);
    EXPECT_FALSE(m_verkenner->VulUitbetalingTabelKPW());
    EXPECT_EQ(telling(), "0");
}

// A selection whose SQL fails keeps the grid and its rows, and says so, as the ledger grid does.
TEST_F(ucVerkennerTest, APaymentSelectionThatFailsKeepsTheGridAndSaysSo)
{
    // Collects each message instead of showing it.
    ui::MessageRecorder meldingen;
    for (const char* modus : {"Looncomponent", "Werknemer"}) {
        SCOPED_TRACE(modus);
        // Cleared for each mode, so each mode must report exactly one failure of its own.
        meldingen.clear();
        toon(modus);
        const bool looncomponent = std::string(modus) == "Looncomponent";
        ucGrid* grid = looncomponent ? uitbetaling() : werknemer();
        // In wage-component mode the payment grid is first filled from the scratch table, so the
        // failing selection has rows to keep.
        if (looncomponent) {
            ASSERT_TRUE(m_verkenner->VulUitbetalingTabelKPW());
            m_verkenner->SelectieUitbetalingTabelKPW(QStringLiteral(
                "SELECT inhoudingsplichtigeid, looncomponentid, naam, bedrag FROM _kpw_uitbetalingen"));
        }
        const Rijen voorheen = getoond(grid);
        ASSERT_FALSE(voorheen.empty());
        const QString sql = looncomponent ? QStringLiteral("SELECT naam FROM _kpw_uitbetalingen WHERE bestaatniet = 1")
                                          : QStringLiteral("SELECT naam FROM _kpw_werknemers WHERE bestaatniet = 1");
        if (looncomponent)
            m_verkenner->SelectieUitbetalingTabelKPW(sql);
        else
            m_verkenner->SelectieWerkenemersKPW(sql);
        // Rows, visibility and the single message are checked the same way in both modes.
        EXPECT_EQ(getoond(grid), voorheen);
        EXPECT_TRUE(grid->isVisible());
        ASSERT_EQ(meldingen.count(), 1);
        EXPECT_EQ(meldingen.last().text,
                  QStringLiteral("De selectie kan niet worden uitgevoerd; de gegevens blijven getoond zoals ze waren."));
    }
}

TEST_F(ucVerkennerTest, WithoutAModeNothingChangesAndNothingIsHandedOut)
{
    // The lowercase text gives no mode. ToonData fills nothing and hands out no grid, recordset or
    // heading.
    toon("werknemer");
    for (const ucGrid* grid : {werknemer(), lcdv(), lc(), uitbetaling()})
        EXPECT_TRUE(grid->Recordset().isNull());
    EXPECT_EQ(m_verkenner->GridObject(), nullptr);
    EXPECT_TRUE(m_verkenner->Recordset().isNull());
    EXPECT_EQ(m_verkenner->Kop(), QString());

    // No database keeps the one given before; an index outside 0 to 3 sets no help context.
    EXPECT_EQ(m_verkenner->SetDatabase(nullptr), -1);
    m_verkenner->setTypeVerkenner(kpw::KnoopSoort::Looncomponent);
    m_verkenner->ToonData();
    EXPECT_EQ(getoond(uitbetaling()).size(), 8u);
    // Indices 4 and -1 set nothing. Index 3 sets the employee grid's HelpContextID to 180, and no
    // other grid gets the property.
    m_verkenner->ZetHelpContextId(4, 99);
    m_verkenner->ZetHelpContextId(-1, 99);
    m_verkenner->ZetHelpContextId(3, 180);
    for (const ucGrid* grid : {lcdv(), lc(), uitbetaling()})
        EXPECT_FALSE(grid->GridObject()->property("HelpContextID").isValid());
    EXPECT_EQ(werknemer()->GridObject()->property("HelpContextID").toInt(), 180);
}

TEST_F(ucVerkennerTest, TheSplitterKeepsFifteenHundredTwipsFromEitherEdge)
{
    toon("Looncomponent");
    QSplitter* splitter = m_verkenner->imgSplitter();
    // The explorer's width in twips, the unit the splitter limits are given in.
    const int breedte = ui::pixelsToTwips(m_verkenner->width());
    // Until a drag the bar starts where the components' descriptions show whole, not left of 2610.
    EXPECT_GT(splitter->sizes().at(0), ui::twipsToPixels(2610));
    QTableView* dv = lcdv()->GridObject();
    for (int k = 0; k < dv->model()->columnCount(); ++k) {
        if (!dv->isColumnHidden(k)) {
            // Each visible column is at least as wide as its widest content over all rows.
            EXPECT_GE(dv->columnWidth(k), kpw::GridViewHulp::inhoudBreedte(dv, k, 0, dv->model()->rowCount() - 1));
        }
    }
    // So the left grid needs no horizontal scrolling.
    EXPECT_EQ(dv->horizontalScrollBar()->maximum(), 0);
    // In explorer coordinates the left grid's right edge lies left of the next grid's left edge,
    // so the two do not overlap.
    EXPECT_LT(lcdv()->geometry().right(), lc()->mapTo(m_verkenner.get(), QPoint(0, 0)).x());

    // Drags the splitter handle to splitter x naarX; subtracting the handle's x gives the
    // handle-local point. The move event is built by hand with the left button held, because
    // QSplitterHandle ignores moves without it.
    const auto sleep = [&](int naarX) {
        QWidget* handvat = splitter->handle(1);
        const QPoint midden(handvat->width() / 2, handvat->height() / 2);
        QTest::mousePress(handvat, Qt::LeftButton, {}, midden);
        QMouseEvent beweeg(QEvent::MouseMove, QPointF(naarX - handvat->x(), midden.y()),
                           handvat->mapToGlobal(QPointF(naarX - handvat->x(), midden.y())), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(handvat, &beweeg);
        QTest::mouseRelease(handvat, Qt::LeftButton, {}, QPoint(naarX - handvat->x(), midden.y()));
        QApplication::processEvents();
    };
    // A drag to the far left stops 1500 twips from the edge.
    sleep(0);
    EXPECT_EQ(m_verkenner->splitterPositie(), 1500);
    EXPECT_EQ(splitter->sizes().at(0), ui::twipsToPixels(1500));
    // A drag to the far right stops 1500 twips from the right edge, at breedte - 1500.
    sleep(m_verkenner->width());
    EXPECT_EQ(m_verkenner->splitterPositie(), breedte - 1500);
    EXPECT_EQ(splitter->sizes().at(0), ui::twipsToPixels(breedte - 1500));

    // A resize puts the left grid back to its mode's width; SizeVerkenner applies the drag again.
    m_verkenner->resize(m_verkenner->width() + 30, m_verkenner->height());
    QApplication::processEvents();
    EXPECT_EQ(splitter->sizes().at(0), ui::twipsToPixels(3500));
    m_verkenner->SizeVerkenner();
    // The position restored is the one kept from the drag: still breedte - 1500, measured against
    // the width before the resize.
    EXPECT_EQ(m_verkenner->splitterPositie(), breedte - 1500);
    EXPECT_EQ(splitter->sizes().at(0), ui::twipsToPixels(breedte - 1500));
}

TEST_F(ucVerkennerTest, AnotherWageComponentRefillsThePaymentsInBothModes)
{
    // A second wage component under code 03, with one payment to Jansen in his first period.
    ASSERT_TRUE(m_db->Execute(
        "INSERT INTO qs_LoonComponent (LoonComponentId, InhoudingsPlichtigeId, IdentLoonComponent, "
        "OmschrijvingLoonComponent, CodeLoonComponentDV, LoonComponentDVId) "
        "SELECT 99, 1, 'BON', 'Bonus', '03', LoonComponentDVId FROM qs_LoonComponentDV WHERE CodeLoonComponentDV = '03';"
        "INSERT INTO qs_LoonBetalingsComponent (LoonBetalingsComponentId, LoonTijdvakId, WerknemerId, "
        "InhoudingsPlichtigeId, Waarde, IdentLoonComponent, LoonComponentId) VALUES (9900, 1, 1, 1, 250, 'BON', 99);"
        "INSERT INTO _qs_metaloonslip (InhoudingsPlichtigeId, LoonComponentId, Waarde) VALUES (1, 99, 250)"))
        << dao::LastError().Description;
    // Made after the inserts, so it records only what the explorer emits.
    QSignalSpy rijenGeteld(m_verkenner.get(), &ucVerkenner::RowCountChanged);

    toon("Looncomponent");
    // SAL and BON both fall under Loon in geld, the first row, so the component grid has two rows.
    ASSERT_EQ(getoond(lc()).size(), 2u);
    // The test does not fix the order of the two rows, so the bonus row is looked up.
    const int bonus = getoond(lc())[0][0] == QLatin1String("BON") ? 0 : 1;
    kies(lc(), bonus);
    EXPECT_EQ(uitbetaling()->Caption(), QStringLiteral("Detail uitbetaling Bonus"));
    EXPECT_EQ(getoond(uitbetaling()), (Rijen{{"Jansen", "111222333", "01-01-2005", "", "1", "250,00"}}));
    EXPECT_EQ(rijenGeteld.last().at(0).toLongLong(), 1);
    EXPECT_EQ(m_verkenner->Kop(), QStringLiteral("Verkenner looncomponent \r\nLooncomponent Dravenhof: \tLoon in geld\r\n"
                                                 "Identificatie: \tBON\r\nLooncomponent: \tBonus\tTotaal: \t250,00"));

    toon("Werknemer");
    // Row 3 is Jansen, whose period-1 payment is the bonus.
    kies(werknemer(), 3);
    ASSERT_EQ(getoond(lc()).size(), 2u);
    kies(lc(), getoond(lc())[0][0] == QLatin1String("BON") ? 0 : 1);
    EXPECT_EQ(uitbetaling()->Caption(), QStringLiteral("Detail uitbetaling Bonus"));
    EXPECT_EQ(getoond(uitbetaling()), (Rijen{{"1", "250,00"}}));
    EXPECT_TRUE(m_verkenner->Kop().endsWith(QStringLiteral("Looncomponent: \tBonus\tTotaal: \t250,00")));
}

// An employer imported before the pipeline numbered the payments has no numbers, and a look-up
// of them may fail: the payments of a wage component show all the same, in the same order.
TEST_F(ucVerkennerTest, PaymentsShowInTheSameOrderWithoutTheirNumbers)
{
    toon("Looncomponent");
    // The numbered display, which both cases below must reproduce.
    const Rijen genummerd = getoond(uitbetaling());
    ASSERT_EQ(genummerd.size(), 8u);
    kies(lcdv(), 10);
    const Rijen loonheffing = getoond(uitbetaling());
    ASSERT_EQ(loonheffing.size(), 6u);

    // The numbering table is first emptied, then dropped. Each time the same rows must show in the
    // same order.
    for (const char* zonderNummers : {"DELETE FROM _qs_BetalingVolgorde", "DROP TABLE _qs_BetalingVolgorde"}) {
        SCOPED_TRACE(zonderNummers);
        ASSERT_TRUE(m_db->Execute(zonderNummers)) << dao::LastError().Description;
        toon("Looncomponent");
        EXPECT_EQ(getoond(uitbetaling()), genummerd);
        kies(lcdv(), 10);
        EXPECT_EQ(getoond(uitbetaling()), loonheffing);
    }
    // Neither case may show the user a message.
    EXPECT_EQ(m_meldingen.count(), 0);
}

namespace {

// What one grid puts on screen: whether its rows show, its caption above them, captions and
// widths of the columns that show, its rows and its current cell. A grid without rows keeps the
// caption and widths it had, out of sight or at no width that any text asks for.
QStringList beeld(const ucGrid* grid)
{
    // isVisibleTo(grid) asks whether the row view shows within its grid, whether or not the
    // explorer itself is on screen.
    const bool zichtbaar = grid->GridObject()->isVisibleTo(grid);
    QStringList uit{QStringLiteral("rows shown ") + QString::number(zichtbaar)};
    if (zichtbaar)
        uit << QStringLiteral("caption ") + grid->Caption();
    const kpw::GridModel* m = modelVan(grid);
    QStringList breedtes;
    for (int k = 0; m != nullptr && m->rowCount() > 0 && k < m->columnCount(); ++k)
        if (!grid->GridObject()->isColumnHidden(k))
            breedtes << m->headerData(k, Qt::Horizontal).toString() + QLatin1Char('=')
                    + QString::number(grid->GridObject()->columnWidth(k));
    uit << QStringLiteral("columns ") + breedtes.join(QLatin1Char(' '));
    for (const QStringList& rij : getoond(grid))
        uit << rij.join(QLatin1Char('|'));
    const QModelIndex huidig = grid->GridObject()->currentIndex();
    // A view without a current cell gives -1,-1.
    uit << QStringLiteral("current %1,%2").arg(huidig.row()).arg(huidig.column());
    return uit;
}

} // namespace

// ToonData shown again, after the other mode or after clicks, shows what it shows the first
// time: the grids below the first are refilled from its first row, not emptied first. Set
// against the same mode shown on an explorer of its own.
TEST_F(ucVerkennerTest, ToonDataAgainShowsWhatItShowsTheFirstTime)
{
    // One case: the mode shown first and clicked through, the mode shown after it, and whether the
    // components are deleted in between.
    struct Geval {
        const char* voorheen;
        const char* modus;
        bool zonderCodes;   // the tax authority's components are gone before it shows again
    };
    // The deletion of qs_LoonComponentDV stays in the shared database for every later case, so
    // that case comes last.
    for (const Geval& geval : {Geval{"Werknemer", "Looncomponent", false}, Geval{"Looncomponent", "Looncomponent", false},
                               Geval{"Looncomponent", "Werknemer", false}, Geval{"Werknemer", "Werknemer", false},
                               Geval{"Looncomponent", "Looncomponent", true}}) {   // this one last
        SCOPED_TRACE(std::string(geval.voorheen) + " then " + geval.modus + (geval.zonderCodes ? " without codes" : ""));
        // Each case starts from a new explorer, and the previous one is destroyed.
        m_verkenner = std::make_unique<ucVerkenner>();
        m_verkenner->zetWerkgever(1);
        toon(geval.voorheen);
        // The clicks move the current row of each grid away from the first, so a ToonData that
        // kept them would differ from the fresh explorer.
        kies(geval.voorheen == std::string("Werknemer") ? werknemer() : lcdv(), 2);
        kies(lc(), 0);
        kies(uitbetaling(), 3);
        if (geval.zonderCodes) {
            ASSERT_TRUE(m_db->Execute("DELETE FROM qs_LoonComponentDV")) << dao::LastError().Description;
        }
        toon(geval.modus);

        // A fresh explorer shown the same way toon shows one; it is the reference the second
        // ToonData must match.
        ucVerkenner apart;
        apart.zetWerkgever(1);
        apart.setGeometry(0, 0, 1400, 800);
        apart.setTypeVerkenner(kpw::knoopSoortVan(QString::fromLatin1(geval.modus)));
        ASSERT_EQ(apart.SetDatabase(m_db), 1);
        apart.ToonData();
        apart.show();
        apart.SizeVerkenner();
        QApplication::processEvents();

        if (geval.zonderCodes) {
            // With the components gone, the grids below the first stay empty.
            EXPECT_EQ(getoond(lc()), Rijen{});
            EXPECT_EQ(getoond(uitbetaling()), Rijen{});
        }
        // Whole pictures are compared as text, so a failure prints every line of both grids.
        for (const auto& [grid, eigen] : {std::pair{werknemer(), apart.ucWerknemer()}, std::pair{lcdv(), apart.ucLCDV()},
                                          std::pair{lc(), apart.ucLC()}, std::pair{uitbetaling(), apart.ucUitbetaling()}})
            EXPECT_EQ(beeld(grid).join(QLatin1Char('\n')).toStdString(), beeld(eigen).join(QLatin1Char('\n')).toStdString())
                << grid->objectName().toStdString();
        EXPECT_EQ(m_verkenner->Kop(), apart.Kop());
        // apart's database is closed before it goes out of scope at the end of the case.
        apart.closeDatabase();
    }
}
