// The main window's layout: the arithmetic in twips with the figures of the window's design,
// and the widgets following it when the window is resized (panels, trees, button frame and the
// data area's views), the splitter within its bounds.
#include "HoofdschermOmgeving.h"

#include "mainwindow/DataSetBomen.h"
#include "mainwindow/KnoppenPaneel.h"
#include "mainwindow/VensterIndeling.h"

#include <ui/Twips.h>

#include <QApplication>
#include <QFrame>
#include <QSplitter>
#include <QTabBar>
#include <QTreeWidget>

namespace kpwtest {
namespace {

namespace indeling = kpw::VensterIndeling;
using kpw::TwipsRechthoek;

TEST(VensterIndelingTest, DataAreaTakesWhatTheLeftPanelAndHandleLeave)
{
    const struct {
        int binnen;
        int links;
        int data;
    } gevallen[] = {{15360, 3195, 12090}, {3270, 3195, 0}, {3000, 3195, 0}, {0, 3195, 0}, {6000, 1500, 4425}};
    for (const auto& g : gevallen)
        EXPECT_EQ(indeling::dataBreedte(g.binnen, g.links), g.data) << g.binnen << " " << g.links;
}

TEST(VensterIndelingTest, TreesSitInsideTheTabControlAndNeverGetANegativeSize)
{
    const struct {
        int breedte;
        int hoogte;
        TwipsRechthoek boom;
    } gevallen[] = {
        {3195, 9000, {90, 420, 3015, 8490}},
        {180, 510, {90, 420, 0, 0}},
        {100, 300, {90, 420, 0, 0}},
        {181, 511, {90, 420, 1, 1}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(indeling::boom(g.breedte, g.hoogte), g.boom) << g.breedte << "x" << g.hoogte;
}

TEST(VensterIndelingTest, SplitterBarStays1500FromEitherEdge)
{
    const struct {
        int pos;
        int binnen;
        int bar;
    } gevallen[] = {
        {1499, 15360, 1500}, {1500, 15360, 1500}, {0, 15360, 1500},     {-200, 15360, 1500},
        {7000, 15360, 7000}, {13860, 15360, 13860}, {13861, 15360, 13860}, {20000, 15360, 13860},
        // A client area narrower than both margins: the left margin is tested first.
        {1000, 2000, 1500}, {1800, 2000, 500},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(indeling::splitserPositie(g.pos, g.binnen), g.bar) << g.pos << " in " << g.binnen;
}

TEST(VensterIndelingTest, ButtonFrameIsCentred)
{
    EXPECT_EQ(indeling::frameLeft(15360, 3765), 5798);
    EXPECT_EQ(indeling::frameLeft(3765, 3765), 0);
    EXPECT_EQ(indeling::frameLeft(1000, 3765), -1382);
}

class LayoutTest : public HoofdschermOmgeving {};

TEST_F(LayoutTest, ResizingLaysOutPanelsTreesAndFrameAndKeepsTheSplitterInBounds)
{
    maakDataSet("x", "ADF");
    kpw::wnd_Hoofdscherm* w = start();
    ASSERT_NE(w, nullptr);
    w->showNormal();
    auto* data = vind<QWidget>("pnlDBGridOnderzoek");
    const QSize kaart = vind<QWidget>("picMutatieOverzicht")->size();
    auto* splitter = vind<QSplitter>("imgSplitter");
    auto* links = vind<QWidget>("pnlTotaal");
    auto* knoppen = vind<QWidget>("pnlKnoppenOnderin");
    auto* frame = vind<QFrame>("frmKnoppen");
    const int linksBreedte = ui::twipsToPixels(indeling::kLinksOntwerpBreedte);
    for (const int breedte : {1024, 800, 1600, 640}) {
        SCOPED_TRACE(breedte);
        w->resize(breedte, 700);
        QApplication::processEvents();
        // The left panel keeps its width; the data area takes the rest beside the handle.
        EXPECT_EQ(links->width(), linksBreedte);
        EXPECT_EQ(splitter->sizes().at(1), splitter->width() - linksBreedte - splitter->handleWidth());
        const TwipsRechthoek boom = indeling::boom(ui::pixelsToTwips(links->width()), ui::pixelsToTwips(links->height()));
        const QTreeWidget* trv = kpwtest::gebied<kpw::DataSetBomen>(w).boom(kpw::DataSetBomen::kTabADF);
        EXPECT_EQ(trv->geometry(), QRect(ui::twipsToPixels(boom.left), ui::twipsToPixels(boom.top),
                                         ui::twipsToPixels(boom.width), ui::twipsToPixels(boom.height)));
        EXPECT_LE(kpwtest::gebied<kpw::DataSetBomen>(w).tabs()->geometry().bottom(), trv->geometry().top());
        EXPECT_EQ(frame->x(), knoppen->width() / 2 - frame->width() / 2);
        // The data area's views fill it (the grid below its caption bar); the card keeps its size.
        ASSERT_TRUE(data->isVisible());
        EXPECT_EQ(vind<QWidget>("picBedrijfsInfo")->geometry(), data->rect());
        EXPECT_EQ(vind<QWidget>("ucVerkenner1")->geometry(), data->rect());
        const QRect grid = vind<QWidget>("DGridOverzicht")->geometry();
        EXPECT_EQ(grid.left(), 0);
        EXPECT_EQ(grid.width(), data->width());
        EXPECT_EQ(grid.bottom(), data->rect().bottom());
        EXPECT_EQ(vind<QWidget>("picMutatieOverzicht")->size(), kaart);
    }
    // Dragged or squeezed to the edges, the bar keeps 1500 twips from either edge.
    const int marge = ui::twipsToPixels(indeling::kSplitserMarge);
    for (const QList<int>& maten : {QList<int>{0, 2000}, QList<int>{2000, 0}}) {
        splitter->setSizes(maten);
        EXPECT_GE(splitter->sizes().at(0), marge);
        EXPECT_GE(splitter->width() - splitter->sizes().at(0), marge);
    }
    w->resize(200, 700);
    QApplication::processEvents();
    EXPECT_GE(splitter->sizes().at(0), marge);
    EXPECT_GE(splitter->sizes().at(1), 0);
    schermafdruk(QStringLiteral("indeling_smal.png"));
}

} // namespace
} // namespace kpwtest
