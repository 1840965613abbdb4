// A payroll file too large for the memory left: the import tells the want of memory in Dutch
// words, changes nothing, and the window goes on; the saved employer's overview still shows.
// The window runs in a child process under an address-space limit.
#include "../../loaders/Adresruimte.h"
#include "ImportOmgeving.h"
#include "LoonGenerator.h"

#include "import/dlg_ImportExport.h"
#include "mainwindow/DataSetBomen.h"
#include "views/ucGrid.h"

#include <QApplication>
#include <QTableView>
#include <QTreeWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace kpwtest {
namespace {

class PayrollImportMemoryTest : public ImportOmgeving {
protected:
    long long werkgevers() const { return getalUit(loonPad(), "SELECT count(*) FROM qs_InhoudingsPlichtige"); }
    long long werknemers() const { return getalUit(loonPad(), "SELECT count(*) FROM qs_Werknemer"); }

    // The child's run; its exit status names the first thing that went wrong.
    int importZonderGeheugen()
    {
        if (!start())
            return 10;
        importeer(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Klein"));
        const long long werkgeversVoor = werkgevers();
        const long long werknemersVoor = werknemers();
        if (werkgeversVoor != 1)
            return 11;
        m_meldingen.clear();
        const rlim_t grens = static_cast<rlim_t>(huidigAdresruimte() + (48L << 20));
        const rlimit limiet{grens, grens};
        ::setrlimit(RLIMIT_AS, &limiet);
        metDialoog([&](kpw::dlg_ImportExport& dlg) {
            vulIn(dlg, 2, QStringLiteral("groot.xas"), QStringLiteral("Groot"));
            knop(dlg, "knpImpVerder");
            if (dlg.isVisible())
                knop(dlg, "knpImpAnnuleren");
        });
        const std::string gezegd = meldingTeksten();
        std::fprintf(stderr, "%s\n", gezegd.c_str());
        if (gezegd.find("Onvoldoende geheugen voor inlezen XML-bestand") == std::string::npos
            || gezegd.find("bad_alloc") != std::string::npos)
            return 12;
        if (werkgevers() != werkgeversVoor || werknemers() != werknemersVoor)
            return 13;
        // The window goes on: the saved employer's overview shows, its first row the totals.
        QTreeWidget* boom = gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAS);
        if (boom->topLevelItemCount() != 1)
            return 14;
        boom->setCurrentItem(boom->topLevelItem(0));
        QApplication::processEvents();
        kpw::ucGrid* overzicht = vind<kpw::ucGrid>("ucgDetail");
        if (!overzicht->isVisible() || overzicht->GridObject()->model()->rowCount() < 2)
            return 15;
        return 0;
    }
};

TEST_F(PayrollImportMemoryTest, WantOfMemoryIsToldAndChangesNothing)
{
    if (kMetAsan)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
    // A fresh process for the child: a forked one would take over the state of the windows of
    // the tests before it, and Qt's threads would be missing under it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LoonBestandOpties opties;
    opties.werknemers = 2000;
    ASSERT_GT(schrijfLoonbestand((m_dossier + QStringLiteral("/groot.xas")).toStdString(), opties), 0);
    EXPECT_EXIT(std::_Exit(importZonderGeheugen()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kpwtest
