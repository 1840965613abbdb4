// The launcher: version text, the single-instance refusal, a missing component library, a
// failing timer step, and the whole road from splash to main window to process end.
#include "InstantieSlot.h"
#include "KernLader.h"
#include "wnd_Start.h"
#include "../Schermafdruk.h"

#include <ui/MessageRecorder.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>
#include <memory>

namespace {

QString programmaMap()
{
    return QCoreApplication::applicationDirPath();
}

// A home, runtime and settings folder of the test's own, so the lock and the databases of the
// program (its data folder lies under the home folder) never touch the user's.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_map.isValid());
        for (const char* sub : {"home", "run", "config"})
            ASSERT_TRUE(QDir(m_map.path()).mkpath(QString::fromLatin1(sub)));
        QFile::setPermissions(m_map.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", m_map.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_map.filePath(QStringLiteral("run")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_map.filePath(QStringLiteral("config")));
    }

    QTemporaryDir m_map;
    ui::MessageRecorder m_meldingen;
};

TEST_F(LauncherTest, VersionIsMajorAndMinorOfTheBuild)
{
    EXPECT_EQ(wnd_Start::versieTekst(), QStringLiteral("2.2"));
}

TEST_F(LauncherTest, SecondCopyIsRefusedBeforeAnyWindowShows)
{
    QLockFile eerste(InstantieSlot::pad());
    ASSERT_TRUE(eerste.tryLock(0));

    wnd_Start start;
    EXPECT_FALSE(start.Laden());
    ASSERT_EQ(m_meldingen.count(), 1);
    const QString programma = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    EXPECT_EQ(m_meldingen.last().text, programma + QStringLiteral(" is reeds gestart."));
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Kalpawerk"));
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::None);
    EXPECT_FALSE(start.isVisible());
    EXPECT_EQ(start.objApp(), nullptr);
}

TEST_F(LauncherTest, MissingComponentLibraryIsReportedAfterTheSplashShows)
{
    wnd_Start start(m_map.filePath(QStringLiteral("libontbreekt.so")));
    EXPECT_FALSE(start.Laden());
    EXPECT_TRUE(start.isVisible());
    EXPECT_EQ(start.objApp(), nullptr);
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Kalpawerk"));
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(m_meldingen.last().text.contains(QStringLiteral("libontbreekt.so"))) << m_meldingen.last().text.toStdString();
}

TEST_F(LauncherTest, LoaderGivesThePlatformsReasonForEachFailure)
{
    struct Geval {
        QString bibliotheek;
        const char* klasse;
        const char* reden;        // part of the failure text; nullptr when the object is made
    };
    const Geval gevallen[] = {
        {programmaMap() + QStringLiteral("/libontbreekt.so"), "KPWCORE.aPPLICATIE", "libontbreekt.so"},
        {programmaMap() + QStringLiteral("/libkpwdao.so"), "KPWCORE.aPPLICATIE", "KpwMaakObject"},
        {KernLader::standaardPad(), "KPWCORE.CData", "KPWCORE.CData"},
        {KernLader::standaardPad(), "KPWCORE.aPPLICATIE", nullptr},
    };
    for (const Geval& g : gevallen) {
        KernLader lader;
        std::unique_ptr<QObject> object(lader.maakObject(g.bibliotheek, QString::fromLatin1(g.klasse)));
        EXPECT_EQ(object == nullptr, g.reden != nullptr) << g.klasse;
        if (g.reden)
            EXPECT_TRUE(lader.foutTekst().contains(QString::fromLatin1(g.reden))) << lader.foutTekst().toStdString();
        else
            EXPECT_TRUE(lader.foutTekst().isEmpty());
    }
}

TEST_F(LauncherTest, FailingTimerStepReportsAndEndsTheProcess)
{
    wnd_Start start(programmaMap() + QStringLiteral("/libkpwnepkern.so"));
    QSignalSpy einde(&start, &wnd_Start::Beeindigd);
    ASSERT_TRUE(start.Laden());
    EXPECT_EQ(start.findChild<QLabel*>(QStringLiteral("LblVersion"))->text(), QStringLiteral("Versie 2.2"));

    ASSERT_TRUE(einde.wait(4000));
    ASSERT_EQ(m_meldingen.count(), 1);
    EXPECT_EQ(m_meldingen.last().icon, ui::Icon::Critical);
    EXPECT_EQ(m_meldingen.last().title, QStringLiteral("Kalpawerk"));
}

// The component library is loaded with its own copy of the message-box seam, which the
// recorder of this process does not reach: a box it shows is read and closed here instead.
class OnverwachteMeldingen {
public:
    OnverwachteMeldingen()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    m_teksten << box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        m_timer.start();
    }
    const QStringList& teksten() const { return m_teksten; }

private:
    QTimer m_timer;
    QStringList m_teksten;
};

TEST_F(LauncherTest, SplashOpensTheMainWindowAndEndsWhenItCloses)
{
    OnverwachteMeldingen bibliotheekMeldingen;
    wnd_Start start;
    QSignalSpy einde(&start, &wnd_Start::Beeindigd);
    ASSERT_TRUE(start.Laden()) << (m_meldingen.count() ? m_meldingen.last().text.toStdString() : "");
    EXPECT_TRUE(start.isVisible());
    EXPECT_EQ(start.findChild<QLabel*>(QStringLiteral("LblTitle"))->text(), QStringLiteral("Kalpawerk"));
    EXPECT_EQ(start.findChild<QLabel*>(QStringLiteral("LblVersion"))->text(), QStringLiteral("Versie 2.2"));
    EXPECT_EQ(start.objApp()->property("AppVersie").toString(), QStringLiteral("2.2"));
    const auto* timer = start.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);

    bewaarSchermafdruk(start, QStringLiteral("splash.png"));

    // The main window appears when the timer fires, and the splash goes.
    QMainWindow* hoofdscherm = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("wnd_Hoofdscherm") && w->isVisible())
                hoofdscherm = qobject_cast<QMainWindow*>(w);
        }
        return hoofdscherm != nullptr;
    }, 5000)) << bibliotheekMeldingen.teksten().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(bibliotheekMeldingen.teksten().isEmpty()) << bibliotheekMeldingen.teksten().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(start.isVisible());
    EXPECT_EQ(m_meldingen.count(), 0);
    EXPECT_TRUE(einde.isEmpty());

    hoofdscherm->close();
    EXPECT_EQ(einde.count(), 1);
}

// Under a file-size limit every write into a file fails. The program must not die by the
// limit's signal (its default action ends the process, and this test with it): the writes fail,
// start-up says there is no room, and the program ends as after any failed start.
TEST_F(LauncherTest, UnderAFileSizeLimitTheStartSaysThereIsNoRoomAndTheProgramLives)
{
    OnverwachteMeldingen bibliotheekMeldingen;
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit grens{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &grens), 0);
    rlimit geen = grens;
    geen.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &geen), 0);

    wnd_Start start;
    QSignalSpy einde(&start, &wnd_Start::Beeindigd);
    const bool geladen = start.Laden();
    const bool beeindigd = geladen && einde.wait(10000);
    ::setrlimit(RLIMIT_FSIZE, &grens);

    ASSERT_TRUE(geladen) << (m_meldingen.count() ? m_meldingen.last().text.toStdString() : "");
    ASSERT_TRUE(beeindigd);
    ASSERT_FALSE(bibliotheekMeldingen.teksten().isEmpty());
    const QString melding = bibliotheekMeldingen.teksten().last();
    EXPECT_TRUE(melding.contains(QStringLiteral("er is geen ruimte meer op de schijf"))) << melding.toStdString();
    EXPECT_FALSE(melding.contains(QStringLiteral("Verwijder"))) << melding.toStdString();
    EXPECT_EQ(m_meldingen.count(), 0);
}

} // namespace
