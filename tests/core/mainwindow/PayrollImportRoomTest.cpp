// A payroll import needs about the room of what it adds: a 2,000-employee file (a database of
// about 56 MB) onto a disk with 62 MB free beside a saved employer of 200 is imported, the window
// reading on meanwhile, and leaves the disk usable; onto a disk with 40 MB it is refused and
// everything is as before. Neither leaves a log, and after a new start both employers show. The
// deletion of either employer says how much room it needs, and goes through with exactly that room.
#include "ImportOmgeving.h"
#include "../../BeperkteSchijf.h"
#include "LoonGenerator.h"

#include "import/dlg_ImportExport.h"
#include "Algemeen.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/KnoppenPaneel.h"
#include "views/ucGrid.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeWidget>

#include <filesystem>
#include <utility>
#include <vector>

namespace kpwtest {
namespace {

constexpr std::int64_t kMB = 1024 * 1024;

// Reads the window's connection each time the payroll step line shows the pipeline's first step
// (the loader's rows written, nothing committed): the employers and employees it sees.
class LezerTijdensImport : public QObject {
public:
    explicit LezerTijdensImport(QLabel* stap) : m_stap(stap) { stap->installEventFilter(this); }
    std::vector<std::pair<long long, long long>> gelezen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_stap->text().startsWith(QStringLiteral("Uitvoeren van bewerkingen")))
            gelezen.emplace_back(tel("SELECT count(*) FROM qs_InhoudingsPlichtige"),
                                 tel("SELECT count(*) FROM qs_Werknemer"));
        return false;
    }

private:
    static long long tel(const char* sql)
    {
        auto rs = kpw::gDatabase ? kpw::gDatabase->OpenRecordset(sql, dao::dbOpenSnapshot) : nullptr;
        return rs ? rs->GetValue(0)->AsInt64() : -1;
    }
    QLabel* m_stap;
};

class PayrollImportRoomTest : public ImportOmgeving {
protected:
    QTreeWidget* boom() const { return gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAS); }
    kpw::ucGrid* overzicht() const { return vind<kpw::ucGrid>("ucgDetail"); }

    void klikWerkgever(long long id)
    {
        QTreeWidgetItem* knoop = gebied<kpw::DataSetBomen>().zoekKnoop(kpw::DataSetBomen::kTabXAS,
                                                                       QStringLiteral("Root_%1").arg(id));
        ASSERT_NE(knoop, nullptr) << id;
        boom()->setCurrentItem(knoop);
        QApplication::processEvents();
    }

    // The employer's overview shows, its first row the totals.
    void overzichtToont(long long id)
    {
        SCOPED_TRACE(id);
        klikWerkgever(id);
        ASSERT_TRUE(overzicht()->isVisible());
        const QAbstractItemModel* m = overzicht()->GridObject()->model();
        ASSERT_NE(m, nullptr);
        EXPECT_GT(m->rowCount(), 1);
        int naam = 0;
        while (naam < m->columnCount() && m->headerData(naam, Qt::Horizontal).toString() != QStringLiteral("Naam"))
            ++naam;
        EXPECT_EQ(m->index(0, naam).data().toString().toStdString(), "Totaal");
    }

    std::uintmax_t grootte(const std::string& pad) const
    {
        std::error_code geen;
        const std::uintmax_t n = std::filesystem::file_size(pad, geen);
        return geen ? 0 : n;
    }

    long long werkgevers() const { return getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige"); }
    long long werknemers() const { return getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer"); }
    long long loonstaat() const { return getalUit(loonPad(), "SELECT count(*) FROM qs_LoonStaat"); }
};

TEST_F(PayrollImportRoomTest, AnImportNeedsAboutTheRoomOfWhatItAdds)
{
    LoonBestandOpties opties;
    opties.werknemers = 2000;
    ASSERT_GT(schrijfLoonbestand((m_dossier + QStringLiteral("/groot.xas")).toStdString(), opties), 0);
    LoonBestandOpties kleinOpties;
    kleinOpties.werknemers = 200;
    ASSERT_GT(schrijfLoonbestand((m_dossier + QStringLiteral("/klein.xas")).toStdString(), kleinOpties), 0);

    ASSERT_NE(start(), nullptr);
    importeer(2, QStringLiteral("klein.xas"), QStringLiteral("Klein"));
    const long long klein = getalUit(loonPad(), "SELECT max(InhoudingsPlichtigeId) FROM qs_InhoudingsPlichtige");
    ASSERT_GT(klein, 0);
    m_meldingen.clear();
    const long long werkgeversVoor = werkgevers(), werknemersVoor = werknemers(), loonstaatVoor = loonstaat();

    // Less room than the import adds: refused, taken back, no log.
    {
        const BeperkteSchijf schijf(dataMap().toStdString(), 40 * kMB);
        metDialoog([&](kpw::dlg_ImportExport& dlg) {
            vulIn(dlg, 2, QStringLiteral("groot.xas"), QStringLiteral("Groot"));
            knop(dlg, "knpImpVerder");
            if (dlg.isVisible())
                knop(dlg, "knpImpAnnuleren");
        });
        EXPECT_EQ(meldingTeksten(), importZonderRuimte("KPWXAS.mdb").toStdString());
    }
    EXPECT_EQ(werkgevers(), werkgeversVoor);
    EXPECT_EQ(werknemers(), werknemersVoor);
    EXPECT_EQ(loonstaat(), loonstaatVoor);
    EXPECT_FALSE(std::filesystem::exists(loonPad() + "-journal"));
    EXPECT_LT(grootte(loonPad() + "-wal"), 1u * kMB);
    overzichtToont(klein);

    // A third more room than the import adds: imported, no word about room.
    m_meldingen.clear();
    std::int64_t piek = 0;
    {
        BeperkteSchijf schijf(dataMap().toStdString(), 62 * kMB);
        schijf.begin();
        LezerTijdensImport lezer(gebied<kpw::KnoppenPaneel>().lblXASMelding());
        importeer(2, QStringLiteral("groot.xas"), QStringLiteral("Groot"));
        piek = schijf.piek();
        // The window read on while the run wrote, and saw the file as it was before.
        ASSERT_FALSE(lezer.gelezen.empty());
        for (const auto& [werkgeversGezien, werknemersGezien] : lezer.gelezen) {
            EXPECT_EQ(werkgeversGezien, werkgeversVoor);
            EXPECT_EQ(werknemersGezien, werknemersVoor);
        }
    }
    for (const ui::MessageBoxRequest& m : m_meldingen.messages())
        EXPECT_FALSE(m.text.contains(QStringLiteral("ruimte"))) << m.text.toStdString();
    const long long groot = getalUit(loonPad(), "SELECT max(InhoudingsPlichtigeId) FROM qs_InhoudingsPlichtige");
    EXPECT_GT(groot, klein);
    EXPECT_EQ(werknemers(), werknemersVoor + opties.werknemers);
    std::printf("peak use of the import: %.1f MB, the database now %.1f MB\n", double(piek) / kMB,
                double(grootte(loonPad())) / kMB);

    sluit();
    EXPECT_LT(grootte(loonPad() + "-wal"), 1u * kMB);
    EXPECT_FALSE(std::filesystem::exists(loonPad() + "-journal"));
    m_meldingen.clear();
    BeperkteSchijf schijf(dataMap().toStdString(), 1000 * kMB);
    ASSERT_NE(start(), nullptr);
    overzichtToont(klein);
    overzichtToont(groot);
    EXPECT_EQ(meldingTeksten(), "");

    // Each deletion needs the room of what it adds to the log, which its no-room text tells:
    // with exactly that room it goes through.
    for (const long long id : {klein, groot}) {
        SCOPED_TRACE(id);
        klikWerkgever(id);
        const long long voor = werkgevers();
        m_meldingen.clear();
        schijf.zetVrij(0);
        vind<QAction>("knp_Verwijderen")->trigger();
        const QRegularExpression nodig(QStringLiteral("ongeveer (\\d+) MB vrije ruimte nodig"));
        const QRegularExpressionMatch gevonden = nodig.match(QString::fromStdString(meldingTeksten()));
        ASSERT_TRUE(gevonden.hasMatch()) << meldingTeksten();
        const std::int64_t gezegd = gevonden.captured(1).toLongLong() * kMB;
        EXPECT_EQ(werkgevers(), voor);
        m_meldingen.clear();
        schijf.zetVrij(gezegd);
        vind<QAction>("knp_Verwijderen")->trigger();
        std::printf("the deletion said it needs %lld MB, it took %.2f MB\n", static_cast<long long>(gezegd / kMB),
                    double(schijf.piek()) / kMB);
        EXPECT_EQ(werkgevers(), voor - 1) << meldingTeksten();
    }
    EXPECT_EQ(werkgevers(), werkgeversVoor - 1);
}

} // namespace
} // namespace kpwtest
