// The importing main-window fixture; see ImportOmgeving.h.
#include "ImportOmgeving.h"

#include "import/dlg_ImportExport.h"
#include "mainwindow/DataSetBomen.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace kpwtest {

// Runs the base setup first, then gives the test its own dossier folder and copies the four
// fixture files into it. It writes that folder as the Dossierpad setting, so the import dialog
// starts in it. An ASSERT here returns from SetUp early, so a failed mkpath or copy leaves the
// folder only partly filled.
void ImportOmgeving::SetUp()
{
    HoofdschermOmgeving::SetUp();
    m_dossier = m_map.filePath(QStringLiteral("dossier"));
    ASSERT_TRUE(QDir().mkpath(m_dossier));
    // QFile::copy does not overwrite an existing target, so a name that is already in the folder
    // fails the assertion.
    for (const char* f : {"voorbeeld.adf", "anker.xaf", "kapot.xaf", "voorbeeld.xas"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KPW_MAINWINDOW_FIXTURES "/") + QLatin1String(f),
                                m_dossier + QLatin1Char('/') + QLatin1String(f)));
    schrijfInstelling("Dossierpad", m_dossier.toStdString());
}

kpw::dlg_ImportExport* ImportOmgeving::dialoog() const
{
    return venster()->findChild<kpw::dlg_ImportExport*>();
}

void ImportOmgeving::metDialoog(const std::function<void(kpw::dlg_ImportExport&)>& kies)
{
    bool gezien = false;
    // A zero-delay timer only fires once an event loop runs. If gezien is true after trigger()
    // returns, the dialog must have run such a loop while it was on screen, and kies ran inside
    // it.
    QTimer::singleShot(0, venster(), [&] {
        kpw::dlg_ImportExport* dlg = dialoog();
        // An ASSERT inside the lambda returns only from the lambda. kies is then skipped and
        // gezien stays false, so the EXPECT after trigger() also reports the failure.
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(dlg->isVisible());
        gezien = true;
        kies(*dlg);
    });
    vind<QAction>("knp_Importeren")->trigger();
    // False when the button opened no dialog that ran an event loop, or when the dialog was
    // missing or hidden.
    EXPECT_TRUE(gezien);
}

void ImportOmgeving::vulIn(kpw::dlg_ImportExport& dlg, int type, const QString& bestand, const QString& naam)
{
    dlg.findChild<QComboBox*>(QStringLiteral("CmbType"))->setCurrentIndex(type);
    auto* lijst = dlg.findChild<QListWidget*>(QStringLiteral("flbBestanden"));
    const auto items = lijst->findItems(bestand, Qt::MatchExactly);
    // The name must match exactly one list entry; zero or several entries fail, and the file name
    // is added to the message.
    ASSERT_EQ(items.size(), 1) << bestand.toStdString();
    lijst->setCurrentItem(items.front());
    auto* txt = dlg.findChild<QLineEdit*>(QStringLiteral("txtDefinitieveNaam"));
    txt->setText(naam);
    // setText does not emit textEdited, because Qt sends that signal only for user edits. It is
    // emitted here by hand so that handlers of typed input run too.
    emit txt->textEdited(naam);
}

void ImportOmgeving::knop(kpw::dlg_ImportExport& dlg, const char* naam)
{
    QTest::mouseClick(dlg.findChild<QPushButton*>(QString::fromLatin1(naam)), Qt::LeftButton);
}

void ImportOmgeving::importeer(int type, const QString& bestand, const QString& naam)
{
    metDialoog([&](kpw::dlg_ImportExport& dlg) {
        vulIn(dlg, type, bestand, naam);
        knop(dlg, "knpImpVerder");
    });
}

void ImportOmgeving::toonLoonKnoop(const QString& soort)
{
    // Every child of the first top-level node whose key starts with soort plus "_" becomes current
    // in turn, so the last such child stays selected. With no match, the selection is left as it
    // was.
    QTreeWidget* boom = gebied<kpw::DataSetBomen>().boom(kpw::DataSetBomen::kTabXAS);
    QTreeWidgetItem* root = boom->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    for (int i = 0; i < root->childCount(); ++i) {
        if (kpw::DataSetBomen::sleutel(root->child(i)).startsWith(soort + QLatin1Char('_')))
            boom->setCurrentItem(root->child(i));
    }
}

} // namespace kpwtest
