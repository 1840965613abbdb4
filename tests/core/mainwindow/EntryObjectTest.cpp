// The entry object: creation by class name, its members before the window opens, reaching
// them by name as a host does, and the refusal of a call with a file name.
#include "HoofdschermOmgeving.h"

#include "Algemeen.h"
#include "CoreFactory.h"
#include "aPPLICATIE.h"

#include <QMetaObject>

#include <memory>

namespace kpwtest {
namespace {

// Tests the entry object that KpwMaakObject builds from a class name. It checks which names yield
// an object, and which members answer by name through Qt's meta-object system before any window
// exists. Using the HoofdschermOmgeving fixture, it checks how opening with a file name, closing
// the window and releasing the object each raise Closed, counted in m_gesloten. The fixture's
// start() creates the object, connects Closed and calls Openen, and venster() looks the window up
// again, passing over unloaded ones.
TEST(CoreFactoryTest, MakesOnlyTheEntryObjectByItsClassName)
{
    struct Geval {
        const char* naam;
        bool gemaakt;
    };
    // The cases show that the name match ignores case ("kpwcore.applicatie" is made), needs the
    // KPWCORE prefix, and yields nothing for another class, an empty name or a null pointer.
    const Geval gevallen[] = {
        {"KPWCORE.aPPLICATIE", true}, {"kpwcore.applicatie", true}, {"KPWCORE.CDatabase", false},
        {"aPPLICATIE", false},        {"", false},                  {nullptr, false},
    };
    for (const Geval& g : gevallen) {
        // unique_ptr owns each made object, so it is deleted at the end of its iteration.
        std::unique_ptr<QObject> object(KpwMaakObject(g.naam));
        // The name labels a failing case; a null name is printed as "(null)" because streaming a
        // null char pointer is undefined.
        EXPECT_EQ(object != nullptr, g.gemaakt) << (g.naam ? g.naam : "(null)");
        if (object) {
            // A made object must be an aPPLICATIE, not just any QObject.
            EXPECT_NE(qobject_cast<kpw::aPPLICATIE*>(object.get()), nullptr);
        }
    }
}

TEST(EntryObjectTest, MembersAnswerByNameBeforeTheWindowOpens)
{
    std::unique_ptr<QObject> app(KpwMaakObject("KPWCORE.aPPLICATIE"));
    bool actief = false;
    // invokeMethod by name reaches only members known to the meta-object system, as a host calling
    // by name would, and returns false when there is no such member.
    ASSERT_TRUE(QMetaObject::invokeMethod(app.get(), "IsActive", Q_RETURN_ARG(bool, actief)));
    EXPECT_TRUE(actief);
    // AppVersie starts empty, then stores each value exactly as given, including an empty one and
    // one with spaces around it.
    EXPECT_EQ(app->property("AppVersie").toString(), QString());
    for (const QString& versie : {QStringLiteral("2.2"), QString(), QStringLiteral(" 3.01 ")}) {
        ASSERT_TRUE(app->setProperty("AppVersie", versie));
        EXPECT_EQ(app->property("AppVersie").toString(), versie);
    }
    // Closing a window that was never opened changes nothing.
    ASSERT_TRUE(QMetaObject::invokeMethod(app.get(), "Sluiten"));
    // Tonen without an opened window must also succeed.
    ASSERT_TRUE(QMetaObject::invokeMethod(app.get(), "Tonen"));
}

using EntryObjectWindowTest = HoofdschermOmgeving;

TEST_F(EntryObjectWindowTest, OpenenWithAFileNameIsRefusedAndClosesOnce)
{
    schrijfInstelling("Dossierpad", "/media/usb/dossiers");
    // start() returns nullptr because the refused call closes the window during start-up.
    EXPECT_EQ(start(QStringLiteral("/audit/bestand.xaf")), nullptr);
    // The start-up fell back on the settings file's folder but must not save it.
    EXPECT_EQ(kpw::gDossierPad, thuisMap().toStdString());
    // The Dossierpad written before start is still the stored value.
    EXPECT_EQ(leesInstelling("Dossierpad"), "/media/usb/dossiers");
    ASSERT_GE(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().text, QStringLiteral("Aanroep via VEXAMO is niet mogelijk"));
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Info"));
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Information);
    // The refusal raises Closed exactly once, while m_app still holds the object that gApplicatie
    // points at.
    EXPECT_EQ(m_gesloten, 1);
    EXPECT_EQ(kpw::gApplicatie, m_app.get());

    // Releasing the object raises Closed once more.
    m_app.reset();
    EXPECT_EQ(m_gesloten, 2);
}

TEST_F(EntryObjectWindowTest, ActiefBestandIsKeptByTheWindow)
{
    // instantie() creates the window here without start(), so the test deletes it itself.
    kpw::wnd_Hoofdscherm* scherm = kpw::wnd_Hoofdscherm::instantie();
    ASSERT_TRUE(scherm->setProperty("ActiefBestand", QStringLiteral("/audit/bestand.xaf")));
    EXPECT_EQ(scherm->ActiefBestand().toStdString(), "/audit/bestand.xaf");
    ASSERT_TRUE(scherm->setProperty("Zelfstandig", true));
    EXPECT_TRUE(scherm->Zelfstandig());
    delete scherm;
}

TEST_F(EntryObjectWindowTest, ClosingTheWindowRaisesClosedOnceAndReleaseOnceMore)
{
    ASSERT_NE(start(), nullptr);
    // No Closed while open, one on closing the window, a second when the object is released.
    EXPECT_EQ(m_gesloten, 0);
    sluit();
    EXPECT_EQ(m_gesloten, 1);
    m_app.reset();
    EXPECT_EQ(m_gesloten, 2);
}

TEST_F(EntryObjectWindowTest, TonenRestoresAMinimisedWindow)
{
    kpw::wnd_Hoofdscherm* scherm = start();
    ASSERT_NE(scherm, nullptr);
    scherm->showMinimized();
    ASSERT_TRUE(scherm->isMinimized());
    // Tonen, called by name, must bring the minimised window back, unminimised and visible.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_app.get(), "Tonen"));
    EXPECT_FALSE(scherm->isMinimized());
    EXPECT_TRUE(scherm->isVisible());
}

TEST_F(EntryObjectWindowTest, SluitenUnloadsTheWindow)
{
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(m_app.get(), "Sluiten"));
    // After Sluiten, venster() finds no window that is still loaded.
    EXPECT_EQ(venster(), nullptr);
    EXPECT_EQ(m_gesloten, 1);
}

} // namespace
} // namespace kpwtest
