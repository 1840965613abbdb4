// The payroll nodes of the main window on the hand-computed employer (two employees, a third
// with two fixed employment relations) run through the post-import pipeline: the root's
// overview against sums the test makes from the payments itself, the explorer under both
// children, and a failing overview that leaves the window usable.
#include "HoofdschermOmgeving.h"
#include "../../Schrijfbeperking.h"

#include "Algemeen.h"
#include "Inhoudingsplichtige.h"
#include "VerwerkLoonGegevens.h"
#include "mainwindow/BoomInhoud.h"
#include "mainwindow/DataPaneel.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/KnoopSleutel.h"
#include "mainwindow/LoonKnoopScherm.h"
#include "mainwindow/LoonOverzicht.h"
#include "views/GridModel.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include "ui/Twips.h"

#include <sqlite3.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTableView>
#include <QTreeWidget>

#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace kpwtest {
namespace {

// Reads the whole fixture in binary, so the SQL text reaches loonSql byte for byte; a file that
// cannot be opened gives an empty string, not an exception.
std::string leesFixture(const std::string& naam)
{
    std::ifstream in(std::string(KPW_CORE_FIXTURES) + "/" + naam, std::ios::binary);
    std::stringstream tekst;
    tekst << in.rdbuf();
    return tekst.str();
}

// The wage-statement codes of the overview's amount columns, in their order; column 16 repeats
// the WW premium of column 12.
const std::array<const char*, 17> kCodes = {"03", "04", "05", "06", "07", "08", "09", "10", "11",
                                            "14", "15", "16", "11", "18", "50", "51", "52"};

using Bedragen = std::array<std::optional<double>, kCodes.size()>;

// Formats with the default locale and two decimals, so expectations match the grid's cells (the
// root test expects 14.450,50). No amount gives an empty string, which is how an empty cell reads.
QString alsBedrag(const std::optional<double>& bedrag)
{
    return bedrag ? QLocale().toString(*bedrag, 'f', 2) : QString();
}

// Each test gets a payroll database that has been loaded from the fixtures and run through the
// pipeline, with the window set to open on the payroll tab.
class PayrollViewsTest : public HoofdschermOmgeving {
protected:
    void SetUp() override
    {
        // The base SetUp must come first, because it provides loonPad and the settings that the
        // later steps write into.
        HoofdschermOmgeving::SetUp();
        // Both scripts run as one. The second adds the employee who has two fixed employment
        // relations.
        loonSql(leesFixture("werkgever_twee_werknemers.sql") + leesFixture("werknemer_twee_dienstverbanden.sql"));
        // A fatal failure here ends SetUp, so gtest skips the test body instead of running it on a
        // half-built database.
        ASSERT_TRUE(kpw::VerwerkLoonGegevens(loonPad(), "loon.xas", "Controle 2005", 0, 1));
        schrijfInstelling("Selectie", "XAS");
    }

    QTreeWidget* boom() const { return gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAS); }
    // The node is looked up by its key on the payroll tab. processEvents lets the selection
    // handler swap the view before the caller checks it.
    void klik(const char* sleutel)
    {
        QTreeWidgetItem* knoop = gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS, QString::fromLatin1(sleutel));
        ASSERT_NE(knoop, nullptr) << sleutel;
        boom()->setCurrentItem(knoop);
        QApplication::processEvents();
    }
    // Both views are found by object name each time they are asked for, so they stay current after
    // the window restarts.
    kpw::ucGrid* overzicht() const { return vind<kpw::ucGrid>("ucgDetail"); }
    kpw::ucVerkenner* verkenner() const { return vind<kpw::ucVerkenner>("ucVerkenner1"); }

    // Per employee and employment relation: the payments summed per code of their component,
    // and the derived totals 06 = 03 + 04 + 05, 08 = 06 + 07, 14 = 08 - 09 - 10 + 11.
    std::map<std::pair<int, int>, Bedragen> verwachteRijen() const
    {
        // The expected figures come straight from the payroll database, read-only. They are
        // independent of what the overview computes.
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        sqlite3_open_v2(loonPad().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        // Sums each component per (employee, fixed relation, code). Component identifiers are
        // matched case-insensitively, so a difference in case still joins.
        const char* sql = "SELECT LBC.WerknemerId, LTV.InkomstenVerhoudingVastId, LC.CodeLoonComponentDV, Sum(LBC.Waarde) "
                          "FROM qs_LoonBetalingsComponent AS LBC "
                          "JOIN qs_LoonTijdvak AS LTV ON LTV.LoonTijdvakId = LBC.LoonTijdvakId "
                          "JOIN qs_LoonComponent AS LC ON lower(LC.IdentLoonComponent) = lower(LBC.IdentLoonComponent) "
                          "GROUP BY 1, 2, 3";
        // If prepare fails, st stays null, the loop is skipped and the map stays empty. The later
        // check for four relations then fails.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        std::map<std::pair<int, int>, std::map<std::string, double>> perCode;
        while (st != nullptr && sqlite3_step(st) == SQLITE_ROW) {
            const auto* code = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            // A second component with the same code adds nothing here, because GROUP BY has
            // already summed it into this row.
            perCode[{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)}][code] = sqlite3_column_double(st, 3);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);

        std::map<std::pair<int, int>, Bedragen> uit;
        for (auto& [sleutel, bedragen] : perCode) {
            // Terms that are missing count as zero, but if no term is present the result stays
            // empty. Example: 03 = 1000, 04 = 200 and no 05 give 06 = 1200, while none of the
            // three gives no 06 at all.
            const auto som = [&](std::initializer_list<std::pair<const char*, int>> termen) -> std::optional<double> {
                std::optional<double> s;
                for (const auto& [code, teken] : termen)
                    if (bedragen.count(code))
                        s = s.value_or(0) + teken * bedragen[code];
                return s;
            };
            // The order matters: 08 reads the 06 written just before it, and 14 reads 08. Example:
            // 06 = 1200 and 07 = 50 give 08 = 1250; with 09 = 300 and nothing else, 14 = 950.
            std::optional<double> zes = som({{"03", 1}, {"04", 1}, {"05", 1}});
            if (zes)
                bedragen["06"] = *zes;
            if (const auto acht = som({{"06", 1}, {"07", 1}}))
                bedragen["08"] = *acht;
            if (const auto veertien = som({{"08", 1}, {"09", -1}, {"10", -1}, {"11", 1}}))
                bedragen["14"] = *veertien;
            Bedragen rij;
            // The columns are filled in kCodes order. Code 11 appears twice, so columns 12 and 16
            // both take its sum.
            for (size_t i = 0; i < kCodes.size(); ++i)
                if (bedragen.count(kCodes[i]))
                    rij[i] = bedragen[kCodes[i]];
            uit[sleutel] = rij;
        }
        return uit;
    }
};

TEST_F(PayrollViewsTest, TheRootShowsAnOverviewPerEmploymentRelationUnderItsTotalRow)
{
    schrijfInstelling("ImportBestand", "Root_1");
    // The window starts with Root_1 chosen, so the overview is built while it opens.
    ASSERT_NE(start(), nullptr);
    // The streamed text is evaluated only when the assertion fails, that is when there is a
    // message, so last() is never called on an empty list.
    ASSERT_EQ(m_meldingen.count(), 0) << m_meldingen.last().text.toStdString();
    kpw::ucGrid* grid = overzicht();
    ASSERT_TRUE(grid->isVisible());
    const auto* model = qobject_cast<kpw::GridModel*>(grid->GridObject()->model());
    ASSERT_NE(model, nullptr);
    // Columns 0 and 1 hold the employee and relation ids. Rows are matched to the expected figures
    // through them.
    EXPECT_TRUE(grid->GridObject()->isColumnHidden(0));
    EXPECT_TRUE(grid->GridObject()->isColumnHidden(1));
    // Column 19 is 3 + 16, the last amount column, code 52.
    EXPECT_EQ(model->headerData(19, Qt::Horizontal).toString(), QStringLiteral("Netto loon (52)"));
    // There are five rows: the total, one each for two employees, and two for the employee with
    // two relations.
    ASSERT_EQ(model->rowCount(), 5);

    const auto verwacht = verwachteRijen();
    ASSERT_EQ(verwacht.size(), 4u);
    Bedragen totaal;
    QStringList namen;
    // The total row's name is collected, but its amounts are checked only after the loop, against
    // sums of the other rows.
    for (int r = 0; r < model->rowCount(); ++r) {
        namen << model->data(model->index(r, 2)).toString();
        if (r == 0)
            continue;
        const std::pair<int, int> sleutel{int(model->waarde(r, 0)->AsLong()), int(model->waarde(r, 1)->AsLong())};
        SCOPED_TRACE(testing::Message() << "employee " << sleutel.first << ", relation " << sleutel.second);
        ASSERT_TRUE(verwacht.count(sleutel));
        const Bedragen& rij = verwacht.at(sleutel);
        for (size_t i = 0; i < kCodes.size(); ++i) {
            EXPECT_EQ(model->data(model->index(r, 3 + int(i))).toString(), alsBedrag(rij[i])) << kCodes[i];
            // A column gets a total only if some row has an amount there. Otherwise the total cell
            // must be empty too.
            if (rij[i])
                totaal[i] = totaal[i].value_or(0) + *rij[i];
        }
    }
    EXPECT_EQ(namen, (QStringList{"Totaal", "Bakker", "Claassen", "Claassen", "Jansen"}));
    for (size_t i = 0; i < kCodes.size(); ++i)
        EXPECT_EQ(model->data(model->index(0, 3 + int(i))).toString(), alsBedrag(totaal[i])) << kCodes[i];
    // Pins code 03's total to a fixed figure, so an error shared by the query and the overview
    // still fails.
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), QStringLiteral("14.450,50"));

    // Below the employer's header labels, inside the panel, also after the window grows.
    venster()->resize(1600, 900);
    QApplication::processEvents();
    const QFrame* paneel = vind<QFrame>("picBedrijfsInfo");
    EXPECT_GT(grid->height(), 300);
    // The grid must lie inside the panel's contents rectangle, not merely inside the panel.
    EXPECT_TRUE(paneel->contentsRect().contains(grid->geometry()));
    schermafdruk(QStringLiteral("hoofdscherm_loonoverzicht.png"));

    // An employer without employees: the total row alone, without amounts.
    maakWerkgever(2, "Leeg BV");
    sluit();
    schrijfInstelling("ImportBestand", "Root_2");
    ASSERT_NE(start(), nullptr);
    const auto* leeg = qobject_cast<kpw::GridModel*>(overzicht()->GridObject()->model());
    ASSERT_NE(leeg, nullptr);
    ASSERT_EQ(leeg->rowCount(), 1);
    EXPECT_EQ(leeg->data(leeg->index(0, 2)).toString(), QStringLiteral("Totaal"));
    // Every amount column, from 3 on, must be empty for the lone total row.
    for (int k = 3; k < leeg->columnCount(); ++k)
        EXPECT_EQ(leeg->data(leeg->index(0, k)).toString(), QString()) << k;
}

TEST_F(PayrollViewsTest, TheOverviewStandsBelowTheLowestLabelOfEitherColumnAndFollowsThePanel)
{
    schrijfInstelling("ImportBestand", "Root_1");
    ASSERT_NE(start(), nullptr);
    QFrame* paneel = vind<QFrame>("picBedrijfsInfo");
    // QRect::bottom is inclusive, hence the +1. A label at y 10 that is 17 high ends at 26, so the
    // next free row is 27.
    const auto laagsteLabel = [paneel] {
        int onderkant = 0;
        // Only direct children count, and only those visible within the panel, so a hidden
        // template is ignored even when the window itself is not shown.
        for (const QLabel* label : paneel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (label->isVisibleTo(paneel))
                onderkant = std::max(onderkant, label->geometry().bottom() + 1);
        return onderkant;
    };
    const int paren = laagsteLabel();
    ASSERT_GT(paren, 0);
    kpw::ucGrid* grid = overzicht();
    EXPECT_GE(grid->geometry().top(), paren);
    // The overview may sit up to ten pixels below the lowest label, for its margin.
    EXPECT_LE(grid->geometry().top(), paren + 10);

    // A longer right-hand column, and a hidden template lower still that counts for nothing.
    auto* rechts = new QLabel(QStringLiteral("veld"), paneel);
    // This label ends at paren + 40 + 17 = paren + 57, which makes it the new lowest label.
    rechts->setGeometry(paneel->width() / 2, paren + 40, 200, 17);
    rechts->show();
    auto* sjabloon = new QLabel(QStringLiteral("sjabloon"), paneel);
    // At paren + 300 it would be lowest of all, but it is hidden and must not count.
    sjabloon->setGeometry(4, paren + 300, 130, 17);
    sjabloon->hide();
    // onderkantLabels answers in twips, so the expected pixel edge is converted the same way.
    EXPECT_EQ(kpw::LoonKnoopScherm::onderkantLabels(paneel), ui::pixelsToTwips(paren + 57));
    // Shrinking the panel makes it lay out again, which moves the overview below the new label.
    paneel->resize(paneel->width(), paneel->height() - 10);
    QApplication::processEvents();
    EXPECT_GE(grid->geometry().top(), paren + 57);
    EXPECT_LE(grid->geometry().top(), paren + 57 + 10);
    EXPECT_TRUE(paneel->contentsRect().contains(grid->geometry()));
}

TEST_F(PayrollViewsTest, TheChildrenShowTheExplorerInTheirMode)
{
    schrijfInstelling("ImportBestand", "Root_1");
    ASSERT_NE(start(), nullptr);
    venster()->resize(1600, 900);
    // Each child's key, and the caption and help context that its explorer must show.
    const struct {
        const char* sleutel;
        QString caption;
        int help;
    } kinderen[] = {
        {"Werknemer_1", QStringLiteral("Detail uitbetaling Salaris"), 180},
        {"Looncomponent_1", QStringLiteral("Detail uitbetaling Salaris"), 170},
    };
    for (const auto& kind : kinderen) {
        SCOPED_TRACE(kind.sleutel);
        klik(kind.sleutel);
        EXPECT_EQ(m_meldingen.count(), 0);
        ASSERT_TRUE(verkenner()->isVisible());
        EXPECT_FALSE(overzicht()->isVisible());
        // The explorer's mode must be the node kind that the key itself yields.
        EXPECT_EQ(verkenner()->TypeVerkenner(), kpw::KnoopSleutel::knoopSoort(QString::fromLatin1(kind.sleutel)));
        EXPECT_EQ(verkenner()->ucUitbetaling()->Caption(), kind.caption);
        EXPECT_EQ(verkenner()->GridObject()->property("HelpContextID").toInt(), kind.help);
        EXPECT_TRUE(boom()->isEnabled());
        // The part before the underscore names the screenshot; Werknemer_1 gives
        // hoofdscherm_verkenner_werknemer.png.
        schermafdruk(QStringLiteral("hoofdscherm_verkenner_") + QString::fromLatin1(kind.sleutel).section('_', 0, 0).toLower()
                     + QStringLiteral(".png"));
    }
    // This is checked after the loop, so it counts the records of the last child clicked,
    // Looncomponent_1.
    EXPECT_EQ(verkenner()->Recordset().RecordCount(), 8);
}

TEST_F(PayrollViewsTest, AFailingOverviewIsReportedAndTheTreeIsUsableAgain)
{
    // The overview's scratch table refuses its rows (a missing table would be made anew when
    // the database is opened).
    loonSql("CREATE TRIGGER Weigeren BEFORE INSERT ON _qs_tempvls BEGIN SELECT RAISE(ABORT, 'geweigerd'); END;");
    // Starting on an employee node keeps the overview from being built at start-up. The failure
    // then comes only from the click.
    schrijfInstelling("ImportBestand", "Werknemer_1");
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(m_meldingen.count(), 0);
    klik("Root_1");
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_TRUE(m_meldingen.last().text.startsWith(QStringLiteral("Er is een onbekende fout opgetreden.")));
    EXPECT_FALSE(overzicht()->isVisible());
    EXPECT_TRUE(boom()->isEnabled());
    // No busy cursor may be left behind after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    klik("Looncomponent_1");
    EXPECT_TRUE(verkenner()->isVisible());
}

// The overview's rows refused by a full disk, then the look-ups a click on the tree makes next,
// which succeed (the employer, the tree's employers and data sets): the refusal is still the
// failure on record.
TEST_F(PayrollViewsTest, ALookUpAfterARefusedOverviewLeavesTheRefusalNamed)
{
    // The database is opened directly, without the window, so only these calls touch the error on
    // record.
    dao::DBEngine engine;
    const auto workspace = engine.CreateWorkspace("Overzicht", "admin", "");
    const auto db = workspace->OpenDatabase(loonPad());
    ASSERT_TRUE(db);
    const struct {
        const char* naam;
        std::function<bool()> zoek;
    } opzoekingen[] = {
        {"employer", [&] {
             std::int32_t id = 1;
             std::string tekst;
             return kpw::GeefInhoudingsplichtige(db.get(), id, tekst, false) == 1;
         }},
        {"employers", [&] { return kpw::BoomInhoud::werkgevers(*db).has_value(); }},
        {"data sets", [&] { return kpw::BoomInhoud::dataSets(*db, QStringLiteral("XAS")).has_value(); }},
    };
    for (const auto& opzoeking : opzoekingen) {
        SCOPED_TRACE(opzoeking.naam);
        // Each round starts with no error on record, so the check after the refused overview sees
        // only its own failure.
        dao::ClearError();
        {
            // The full disk lasts only for this scope. The look-up below runs with room again.
            const VolleSchijf vol;
            ASSERT_FALSE(kpw::LoonOverzicht::vul(*db, 1));
        }
        // The refusal must be on record before the look-up. Otherwise the check after it would
        // prove nothing.
        ASSERT_EQ(dao::LastError().Number, dao::errDiskFull) << dao::LastError().Description;
        EXPECT_TRUE(opzoeking.zoek()) << dao::LastError().Description;
        // A successful look-up must leave the earlier disk-full error in place.
        EXPECT_EQ(dao::LastError().Number, dao::errDiskFull) << dao::LastError().Description;
    }
    db->Close();
}

} // namespace
} // namespace kpwtest
