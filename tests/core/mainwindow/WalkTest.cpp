// A walk through the program as an auditor takes it: the window at two sizes, the three file
// types imported through the dialog while the progress panel shows, every node of a ledger and
// a payroll data set, the card, the column menu, the query builder with its pick list, the
// export and explanation dialogs, the help window and the About box. Each stop saves a picture
// to build/screenshots and checks that the visible captions, labels and buttons show their
// whole text and overlap nothing beside them.
#include "ImportOmgeving.h"

#include "Algemeen.h"
#include "import/dlg_ImportExport.h"
#include "mainwindow/DataPaneel.h"
#include "mainwindow/DataSetBomen.h"
#include "mainwindow/HoofdschermOpdrachten.h"
#include "mainwindow/KnoppenPaneel.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/dlg_SelectieCriteria.h"
#include "views/ucGrid.h"
#include "views/ucSelectie.h"
#include "views/ucVerkenner.h"

#include <ui/Help.h>
#include <ui/HelpWindow.h>
#include <ui/UserFolders.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace kpwtest {
namespace {

QString schermafdrukMap()
{
    const QString map = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(map);
    return map;
}

void bewaar(QWidget* widget, const QString& naam)
{
    QCoreApplication::processEvents();
    widget->grab().save(schermafdrukMap() + QLatin1Char('/') + naam + QStringLiteral(".png"));
}

bool inLijstOfTab(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

QString tekstVan(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return {};
}

// The part of a widget that shows its text: a label sized larger than its text only shows
// the text where its alignment puts it.
QRect tekstPlaats(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->wordWrap())
        return w->geometry();
    QRect r = w->geometry();
    const int breedte = std::min(r.width(), label->sizeHint().width());
    if (label->alignment() & Qt::AlignRight)
        r.setLeft(r.right() + 1 - breedte);
    else if (label->alignment() & Qt::AlignHCenter)
        r.setLeft(r.left() + (r.width() - breedte) / 2);
    r.setWidth(breedte);
    return r;
}

// The width a widget needs to show its text whole.
int nodigeBreedte(const QWidget* w)
{
    if (const auto* knop = qobject_cast<const QPushButton*>(w))
        return knop->fontMetrics().horizontalAdvance(QString(knop->text()).remove(QLatin1Char('&'))) + 6;
    return w->sizeHint().width();
}

// What an auditor could not read under the widget: a visible label or button narrower or
// lower than its text, reaching out of its parent, or lying over a visible sibling. A widget
// put wholly outside its parent, to be reached by its key only, is not looked at.
QStringList leesFouten(const QWidget* venster)
{
    QStringList fouten;
    QList<const QWidget*> teksten;
    for (const QWidget* w : venster->findChildren<QWidget*>()) {
        if ((qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)) && w->isVisibleTo(venster)
            && !inLijstOfTab(w) && !tekstVan(w).isEmpty() && w->parentWidget()->rect().intersects(w->geometry()))
            teksten << w;
    }
    for (const QWidget* w : teksten) {
        const QString wie = w->objectName() + QStringLiteral(" '") + tekstVan(w).left(40).replace(QStringLiteral("\r\n"), QStringLiteral(" | "))
            + QStringLiteral("'");
        const auto* label = qobject_cast<const QLabel*>(w);
        const bool terugloop = label && label->wordWrap();
        if (!terugloop && w->width() < nodigeBreedte(w))
            fouten << wie + QStringLiteral(" is narrower than its text (%1 < %2)").arg(w->width()).arg(nodigeBreedte(w));
        if (terugloop ? w->height() < w->heightForWidth(w->width()) : w->height() < w->fontMetrics().height())
            fouten << wie + QStringLiteral(" is lower than its text");
        const QRect tekst = tekstPlaats(w);
        if (!w->parentWidget()->rect().contains(tekst))
            fouten << wie + QStringLiteral(" reaches out of ") + w->parentWidget()->objectName();
        for (const QWidget* ander : w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const bool isTekst = teksten.contains(ander);
            if (ander == w || !ander->isVisibleTo(venster) || !(isTekst ? tekstPlaats(ander) : ander->geometry()).intersects(tekst))
                continue;
            // Each pair of texts once.
            if (isTekst && ander < w)
                continue;
            fouten << wie + QStringLiteral(" overlaps ") + ander->objectName();
        }
    }
    return fouten;
}

class WalkTest : public ImportOmgeving {
protected:
    void TearDown() override
    {
        kpw::WisSelectieCriteria();
        ImportOmgeving::TearDown();
    }

    QTreeWidget* boom(int tab) const { return gebied<kpw::DataSetBomen>().boom(tab); }
    QTableView* grid() const { return vind<QTableView>("DGridOverzicht"); }

    // Saves the window under the name and checks what it shows.
    void stop(const QString& naam)
    {
        QCoreApplication::processEvents();
        schermafdruk(naam + QStringLiteral(".png"));
        EXPECT_EQ(leesFouten(venster()).join('\n').toStdString(), "") << naam.toStdString();
    }

    // Runs `doe` on the modal dialog the next command opens, after saving and checking it.
    static void bijDialoog(const QString& naam, std::function<void(QWidget*)> doe)
    {
        QTimer::singleShot(0, [naam, doe] {
            QWidget* dialoog = QApplication::activeModalWidget();
            ASSERT_NE(dialoog, nullptr) << naam.toStdString();
            bewaar(dialoog, naam);
            EXPECT_EQ(leesFouten(dialoog).join('\n').toStdString(), "") << naam.toStdString();
            doe(dialoog);
            if (dialoog->isVisible())
                dialoog->close();
        });
    }

    // Imports through the dialog, saving the dialog once filled in and the window at the first
    // paint of a progress label.
    void importeerMetAfdrukken(int type, const QString& bestand, const QString& naam, const QString& soort)
    {
        ProgressAfdruk afdruk(venster(), QStringLiteral("rondgang_voortgang_") + soort);
        metDialoog([&](kpw::dlg_ImportExport& dlg) {
            vulIn(dlg, type, bestand, naam);
            bewaar(&dlg, QStringLiteral("rondgang_import_") + soort);
            EXPECT_EQ(leesFouten(&dlg).join('\n').toStdString(), "") << soort.toStdString();
            knop(dlg, "knpImpVerder");
        });
        EXPECT_TRUE(afdruk.gemaakt) << soort.toStdString();
    }

    // Saves the window (once) at the first moment the import lets events run while one of
    // the progress labels shows.
    class ProgressAfdruk : public QObject {
    public:
        ProgressAfdruk(kpw::wnd_Hoofdscherm* venster, QString naam) : m_venster(venster), m_naam(std::move(naam))
        {
            const kpw::KnoppenPaneel& p = kpwtest::gebied<kpw::KnoppenPaneel>(venster);
            for (QLabel* l : {p.lblRegels(), p.lblXASMelding(), p.LabelRegel()})
                l->installEventFilter(this);
        }
        bool gemaakt = false;

    protected:
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && static_cast<QWidget*>(object)->isVisible() && !m_gepland) {
                m_gepland = true;
                QTimer::singleShot(0, this, [this] {
                    m_venster->grab().save(schermafdrukMap() + QLatin1Char('/') + m_naam + QStringLiteral(".png"));
                    const QStringList fouten = leesFouten(&kpwtest::gebied<kpw::KnoppenPaneel>(m_venster));
                    EXPECT_EQ(fouten.join('\n').toStdString(), "") << m_naam.toStdString();
                    gemaakt = true;
                });
            }
            return false;
        }

    private:
        kpw::wnd_Hoofdscherm* m_venster;
        QString m_naam;
        bool m_gepland = false;
    };

    // Every shown column's caption whole in its header: no word wider than the column, every
    // wrapped line within the header's height.
    static void kolommenLeesbaar(const QTableView* tabel, const QString& waar)
    {
        const QAbstractItemModel* model = tabel->model();
        ASSERT_NE(model, nullptr) << waar.toStdString();
        const QHeaderView* kop = tabel->horizontalHeader();
        // The current column's caption is drawn in bold.
        QFont vet = kop->font();
        vet.setBold(true);
        const QFontMetrics maat(vet);
        for (int k = 0; k < model->columnCount(); ++k) {
            if (tabel->isColumnHidden(k))
                continue;
            const QString tekst = model->headerData(k, Qt::Horizontal).toString();
            int woord = 0;
            for (const QString& w : tekst.split(QLatin1Char(' ')))
                woord = std::max(woord, maat.horizontalAdvance(w));
            const int binnen = tabel->columnWidth(k) - 4;
            const int hoogte = maat.boundingRect(QRect(0, 0, binnen, 1000), Qt::TextWordWrap, tekst).height();
            EXPECT_LE(woord, binnen) << waar.toStdString() << " column " << tekst.toStdString();
            EXPECT_LE(hoogte, kop->height()) << waar.toStdString() << " column " << tekst.toStdString();
        }
    }

    void toonKnoop(int tab, const QString& sleutel)
    {
        vind<QTabBar>("TabSelectieBoom")->setCurrentIndex(tab);
        QTreeWidgetItem* knoop = gebied<kpw::DataSetBomen>().zoekKnoop(tab, sleutel);
        ASSERT_NE(knoop, nullptr) << sleutel.toStdString();
        boom(tab)->setCurrentItem(knoop);
        QCoreApplication::processEvents();
    }
};

TEST_F(WalkTest, WindowAndLedgerDataSets)
{
    ASSERT_NE(start(), nullptr);
    venster()->showNormal();
    for (const QSize maat : {QSize(1024, 768), QSize(1280, 800)}) {
        venster()->resize(maat);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(venster()));
        stop(QStringLiteral("rondgang_venster_%1x%2").arg(maat.width()).arg(maat.height()));
    }

    // A flat file long enough for the run to show its count between two batches of lines.
    {
        QFile bron(m_dossier + QStringLiteral("/voorbeeld.adf"));
        ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
        const QList<QByteArray> regels = bron.readAll().split('\n');
        QFile lang(m_dossier + QStringLiteral("/lang.adf"));
        ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
        lang.write(regels.at(0) + '\n');
        for (int i = 0; i < 1200; ++i)
            lang.write(regels.at(1 + i % 4) + '\n');
    }
    importeerMetAfdrukken(0, QStringLiteral("lang.adf"), QStringLiteral("Zon"), QStringLiteral("adf"));
    importeerMetAfdrukken(1, QStringLiteral("anker.xaf"), QStringLiteral("Anker"), QStringLiteral("xaf"));

    const struct {
        int tab;
        const char* naam;
    } sets[] = {{kpw::DataSetBomen::kTabADF, "Zon"}, {kpw::DataSetBomen::kTabXAF, "Anker"}};
    for (const auto& s : sets) {
        const QString naam = QString::fromLatin1(s.naam);
        const QString soort = s.tab == kpw::DataSetBomen::kTabADF ? QStringLiteral("adf") : QStringLiteral("xaf");
        toonKnoop(s.tab, QStringLiteral("Root_") + naam);
        stop(QStringLiteral("rondgang_") + soort + QStringLiteral("_root"));
        for (const char* tabel : {"Grootboekrekeningen", "Dagboeken", "Mutaties", "Relaties"}) {
            toonKnoop(s.tab, QString::fromLatin1(tabel) + QLatin1Char('_') + naam);
            ASSERT_TRUE(grid()->isVisible()) << tabel;
            const QString wat = QStringLiteral("rondgang_") + soort + QLatin1Char('_') + QString::fromLatin1(tabel).toLower();
            kolommenLeesbaar(grid(), wat);
            stop(wat);
        }
        // The card on the last mutation.
        toonKnoop(s.tab, QStringLiteral("Mutaties_") + naam);
        kpw::GridModel* model = kpw::GridViewHulp::model(grid());
        ASSERT_NE(model, nullptr);
        grid()->setCurrentIndex(model->index(model->rowCount() - 1, 0));
        vind<QPushButton>("knpKaart")->click();
        stop(QStringLiteral("rondgang_") + soort + QStringLiteral("_kaart"));
        vind<QPushButton>("knpKaart")->click();
    }

    // The smaller screen: the header panel and a table still read whole.
    venster()->resize(1024, 768);
    toonKnoop(kpw::DataSetBomen::kTabXAF, QStringLiteral("Root_Anker"));
    stop(QStringLiteral("rondgang_xaf_root_1024x768"));
    toonKnoop(kpw::DataSetBomen::kTabXAF, QStringLiteral("Mutaties_Anker"));
    kolommenLeesbaar(grid(), QStringLiteral("1024x768"));
    stop(QStringLiteral("rondgang_xaf_mutaties_1024x768"));
}

TEST_F(WalkTest, PayrollDataSet)
{
    ASSERT_NE(start(), nullptr);
    venster()->showNormal();
    venster()->resize(1280, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(venster()));
    importeerMetAfdrukken(2, QStringLiteral("voorbeeld.xas"), QStringLiteral("Onderzoek1"), QStringLiteral("xas"));
    const QString id = QString::number(dialoog()->InhoudingsplichtigeId());

    toonKnoop(kpw::DataSetBomen::kTabXAS, QStringLiteral("Root_") + id);
    kpw::ucGrid* overzicht = vind<kpw::ucGrid>("ucgDetail");
    ASSERT_TRUE(overzicht->isVisible());
    kolommenLeesbaar(overzicht->GridObject(), QStringLiteral("overview"));
    stop(QStringLiteral("rondgang_xas_root"));
    overzicht->GridObject()->horizontalScrollBar()->setValue(overzicht->GridObject()->horizontalScrollBar()->maximum());
    stop(QStringLiteral("rondgang_xas_root_rechts"));

    // The column menu of the grid with the focus, in the menu bar.
    QApplication::setActiveWindow(venster());
    overzicht->GridObject()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QMenu* kolommen = overzicht->mnuKolommen();
    EXPECT_TRUE(venster()->menuBar()->actions().contains(kolommen->menuAction()));
    stop(QStringLiteral("rondgang_kolommen_menubalk"));
    kolommen->popup(venster()->mapToGlobal(QPoint(200, 60)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(kolommen));
    bewaar(kolommen, QStringLiteral("rondgang_kolommen_menu"));
    for (QAction* a : kolommen->actions()) {
        if (a->isVisible() && !a->isSeparator()) {
            EXPECT_LE(kolommen->fontMetrics().horizontalAdvance(a->text()), kolommen->actionGeometry(a).width())
                << a->text().toStdString();
        }
    }
    kolommen->close();

    for (const char* soort : {"Looncomponent", "Werknemer"}) {
        toonKnoop(kpw::DataSetBomen::kTabXAS, QString::fromLatin1(soort) + QLatin1Char('_') + id);
        kpw::ucVerkenner* verkenner = gebied<kpw::DataPaneel>().ucVerkenner1();
        ASSERT_TRUE(verkenner->isVisible());
        stop(QStringLiteral("rondgang_verkenner_") + QString::fromLatin1(soort).toLower());
        // Columns that share their grid's width call up no horizontal bar.
        for (const QTableView* tabel : verkenner->findChildren<QTableView*>()) {
            if (!tabel->isVisible())
                continue;
            const QString wat = QString::fromLatin1(soort) + QLatin1Char(' ') + tabel->objectName();
            kolommenLeesbaar(tabel, wat);
            EXPECT_FALSE(tabel->horizontalScrollBar()->isVisible()) << wat.toStdString();
        }
    }

    venster()->resize(1024, 768);
    for (const char* soort : {"Root", "Werknemer"}) {
        toonKnoop(kpw::DataSetBomen::kTabXAS, QString::fromLatin1(soort) + QLatin1Char('_') + id);
        stop(QStringLiteral("rondgang_xas_") + QString::fromLatin1(soort).toLower() + QStringLiteral("_1024x768"));
    }

    toonKnoop(kpw::DataSetBomen::kTabXAS, QStringLiteral("Looncomponent_") + id);
    bijDialoog(QStringLiteral("rondgang_export_xas"), [](QWidget*) {});
    vind<QPushButton>("knpExporteren")->click();
}

TEST_F(WalkTest, SelectionExportExplanationHelpAndAbout)
{
    ASSERT_NE(start(), nullptr);
    venster()->showNormal();
    venster()->resize(1280, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(venster()));
    importeer(1, QStringLiteral("anker.xaf"), QStringLiteral("Anker"));
    toonKnoop(kpw::DataSetBomen::kTabXAF, QStringLiteral("Mutaties_Anker"));

    // The builder with a criterion, and the pick list of its journal field.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<kpw::dlg_SelectieCriteria*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        for (kpw::ucSelectie* rij : dlg->rijen()) {
            if (rij->Omschrijving() == QLatin1String("journalID")) {
                rij->setOperator(1);
                rij->setCriterium1(QStringLiteral("KAS;"));
                bijDialoog(QStringLiteral("rondgang_keuzelijst"), [](QWidget*) {});
                rij->findChild<QAbstractButton*>(QStringLiteral("knpZoekInvoer"))->click();
            }
        }
        bewaar(dlg, QStringLiteral("rondgang_selectie"));
        EXPECT_EQ(leesFouten(dlg).join('\n').toStdString(), "");
        dlg->findChild<QPushButton*>(QStringLiteral("cmdUitvoeren"))->click();
    });
    vind<QPushButton>("knpNieuweSelectie")->click();
    ASSERT_NE(venster()->selectieOmschrijving(), QStringLiteral("Toon alle gegevens"));
    kolommenLeesbaar(grid(), QStringLiteral("selection"));
    stop(QStringLiteral("rondgang_selectie_toegepast"));

    bijDialoog(QStringLiteral("rondgang_export"), [](QWidget*) {});
    vind<QPushButton>("knpExporteren")->click();
    bijDialoog(QStringLiteral("rondgang_toelichting"), [](QWidget*) {});
    vind<QPushButton>("knpToelichting")->click();
    bijDialoog(QStringLiteral("rondgang_info"), [](QWidget*) {});
    gebied<kpw::HoofdschermOpdrachten>().mInfo()->trigger();

    ui::HelpHandler opname = ui::setHelpHandler({});
    ui::showHelp(QString::fromStdString(ui::programFolder()) + QStringLiteral("/KPW.html"), 150);
    ui::HelpWindow* help = ui::HelpWindow::instance();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(help));
    bewaar(help, QStringLiteral("rondgang_help"));
    EXPECT_EQ(leesFouten(help).join('\n').toStdString(), "");
    help->close();
    ui::setHelpHandler(std::move(opname));
}

} // namespace
} // namespace kpwtest
