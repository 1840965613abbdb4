// The tab bar and the three data-set trees; see DataSetBomen.h.
#include "DataSetBomen.h"

#include "BoomInhoud.h"
#include "KnoopSleutel.h"
#include "VensterIndeling.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "OpenTabDatabase.h"
#include "import/DataSetTabellen.h"

#include "ui/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kpw {
namespace {

// Each node's key sits under this role in column 0. Its text is only the caption shown.
constexpr int kSleutelRol = Qt::UserRole;

} // namespace

DataSetBomen::DataSetBomen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlTotaal"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabSelectieBoom"));
    m_tabs->setExpanding(true);
    m_tabs->setDocumentMode(false);
    // The tabs are added in the order of kTabADF, kTabXAF and kTabXAS, so a tab index and a tree
    // index are the same number.
    for (int tab = 0; tab < 3; ++tab)
        m_tabs->addTab(tabNaam(tab));
    lay->addWidget(m_tabs);

    // The tab page: a frame below the tab captions; the trees lie on it where the layout
    // arithmetic puts them (resizeEvent).
    auto* pagina = new QFrame(this);
    pagina->setFrameShape(QFrame::StyledPanel);
    lay->addWidget(pagina, 1);
    const char* namen[] = {"trvADF", "trvXAF", "trvXAS"};
    for (int tab = 0; tab < 3; ++tab) {
        // The trees are children of this widget and not of the page or the layout. resizeEvent
        // places them over the page, and toonAlleen shows one of them.
        auto* boom = new QTreeWidget(this);
        boom->setObjectName(QString::fromLatin1(namen[tab]));
        boom->setHeaderHidden(true);
        boom->setColumnCount(1);
        boom->header()->setStretchLastSection(true);
        boom->setVisible(false);
        m_bomen[static_cast<std::size_t>(tab)] = boom;
        verbindBoom(boom);
    }
    // The starting width is the design width in twips. The height is left as it is.
    resize(ui::twipsToPixels(VensterIndeling::kLinksOntwerpBreedte), height());
}

void DataSetBomen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The place is worked out in twips from this widget's size and converted back to pixels. All
    // three trees get the same rectangle, since only one shows at a time.
    const TwipsRechthoek plaats = VensterIndeling::boom(ui::pixelsToTwips(width()), ui::pixelsToTwips(height()));
    const QRect r(ui::twipsToPixels(plaats.left), ui::twipsToPixels(plaats.top), ui::twipsToPixels(plaats.width),
                  ui::twipsToPixels(plaats.height));
    for (QTreeWidget* boom : m_bomen)
        boom->setGeometry(r);
}

void DataSetBomen::verbindBoom(QTreeWidget* boom)
{
    // Mouse presses reach the viewport and not the tree, so the filter goes there to see each
    // press before the tree handles it.
    boom->viewport()->installEventFilter(this);
    // A click on a new node changes the current node first and is handled there; a click on
    // the node that is already current only raises the click. Keyboard moves change it too.
    connect(boom, &QTreeWidget::currentItemChanged, this, [this, boom](QTreeWidgetItem* nieuw) {
        if (nieuw == nullptr)
            return;
        m_gewisseldBijKlik = nieuw;
        emit knoopGeklikt(tabVan(boom), nieuw);
    });
    connect(boom, &QTreeWidget::itemClicked, this, [this, boom](QTreeWidgetItem* knoop) {
        if (knoop == m_gewisseldBijKlik) {
            m_gewisseldBijKlik = nullptr;
            return;
        }
        emit knoopGeklikt(tabVan(boom), knoop);
    });
}

bool DataSetBomen::eventFilter(QObject* object, QEvent* event)
{
    // A node made current before this press (by the keyboard, say) is clicked like any other.
    if (event->type() == QEvent::MouseButtonPress)
        m_gewisseldBijKlik = nullptr;
    return QWidget::eventFilter(object, event);
}

QTreeWidget* DataSetBomen::boom(int tab) const
{
    // Any tab outside 0 to 2 gives nullptr, so every caller that goes through boom() does nothing
    // for a bad tab.
    return tab >= 0 && tab < 3 ? m_bomen[static_cast<std::size_t>(tab)] : nullptr;
}

int DataSetBomen::huidigTab() const
{
    return m_tabs->currentIndex();
}

void DataSetBomen::kiesTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

void DataSetBomen::tekenBoom(int tab)
{
    // repaint() paints at once, unlike update(), which waits for the event loop the coming command
    // will keep busy.
    if (QTreeWidget* b = boom(tab))
        b->repaint();
}

bool DataSetBomen::isLeeg(int tab) const
{
    const QTreeWidget* b = boom(tab);
    return b == nullptr || b->topLevelItemCount() == 0;
}

void DataSetBomen::zetBoomAan(int tab, bool aan)
{
    if (QTreeWidget* b = boom(tab))
        b->setEnabled(aan);
}

QTreeWidgetItem* DataSetBomen::gekozenKnoop(int tab) const
{
    const QTreeWidget* b = boom(tab);
    return b != nullptr ? b->currentItem() : nullptr;
}

int DataSetBomen::tabVan(const QTreeWidget* boom) const
{
    for (int tab = 0; tab < 3; ++tab) {
        if (m_bomen[static_cast<std::size_t>(tab)] == boom)
            return tab;
    }
    return -1;
}

QString DataSetBomen::tabNaam(int tab)
{
    switch (tab) {
    case kTabADF: return QStringLiteral("ADF");
    case kTabXAF: return QStringLiteral("XAF");
    case kTabXAS: return QStringLiteral("XAS");
    default: return {};
    }
}

int DataSetBomen::tabVanType(const QString& sType)
{
    for (int tab = 0; tab < 3; ++tab) {
        if (tabNaam(tab) == sType)
            return tab;
    }
    return -1;
}

bool DataSetBomen::VulBoom(const QString& sType)
{
    // An unknown type returns false before the tree is touched. After leegBoom, any later failure
    // leaves the tree empty.
    const int tab = tabVanType(sType);
    if (tab < 0)
        return false;
    leegBoom(tab);
    if (!OpenTabDatabase(static_cast<std::int16_t>(tab)) || !gDatabase)
        return false;
    // The whole list is read before any node is added, so a read failure adds nothing.
    if (tab == kTabXAS) {
        const auto lijst = BoomInhoud::werkgevers(*gDatabase);
        if (!lijst)
            return false;
        for (const Werkgever& w : *lijst)
            voegWerkgeverToe(w);
        return true;
    }
    // What an import cut off after the loader's commit left behind never shows; it goes before
    // the tree is filled. A failure leaves it for the next start.
    (void)VerwijderOnvoltooideImports(*GedeeldeVerbinding::instantie().workspace(), *gDatabase);
    const auto namen = BoomInhoud::dataSets(*gDatabase, sType);
    if (!namen)
        return false;
    for (const QString& naam : *namen)
        voegDataSetToe(tab, naam);
    return true;
}

QString DataSetBomen::sleutel(const QTreeWidgetItem* knoop)
{
    // No node, or a node without a key, gives an empty string.
    return knoop ? knoop->data(0, kSleutelRol).toString() : QString();
}

KnoopSoort DataSetBomen::soort(const QTreeWidgetItem* knoop)
{
    return knoop ? KnoopSleutel::knoopSoort(sleutel(knoop)) : KnoopSoort::Onbekend;
}

QTreeWidgetItem* DataSetBomen::voegKnoopToe(int tab, QTreeWidgetItem* ouder, const QString& sleutel,
                                             const QString& tekst)
{
    QTreeWidget* b = boom(tab);
    // Without a parent the node becomes a top-level node of the tab's tree.
    auto* knoop = ouder ? new QTreeWidgetItem(ouder) : new QTreeWidgetItem(b);
    knoop->setText(0, tekst);
    knoop->setData(0, kSleutelRol, sleutel);
    // Bringing each new node into view expands its parent, so a new data set shows open.
    if (ouder)
        ouder->setExpanded(true);
    b->scrollToItem(knoop);
    return knoop;
}

QTreeWidgetItem* DataSetBomen::voegDataSetToe(int tab, const QString& naam)
{
    // Only trees 0 and 1 take data sets. For any other tab nothing is added and nullptr comes
    // back.
    if (tab != kTabADF && tab != kTabXAF)
        return nullptr;
    QTreeWidgetItem* root = voegKnoopToe(tab, nullptr, KnoopSleutel::root(naam), naam);
    for (const QString& kind : KnoopSleutel::grootboekKinderen())
        voegKnoopToe(tab, root, KnoopSleutel::kind(kind, naam), kind);
    return root;
}

QTreeWidgetItem* DataSetBomen::voegWerkgeverToe(const Werkgever& werkgever)
{
    // The employer id as text is the key of the root and its children. The investigation name is
    // only the caption.
    const QString id = QString::number(werkgever.id);
    QTreeWidgetItem* root = voegKnoopToe(kTabXAS, nullptr, KnoopSleutel::root(id), werkgever.naam);
    for (const QString& kind : KnoopSleutel::loonKinderen())
        voegKnoopToe(kTabXAS, root, KnoopSleutel::kind(kind, id), kind);
    return root;
}

QTreeWidgetItem* DataSetBomen::zoekKnoop(int tab, const QString& sleutel) const
{
    QTreeWidget* b = boom(tab);
    // An empty key returns nullptr before the walk, so nodes without a key are never found.
    if (b == nullptr || sleutel.isEmpty())
        return nullptr;
    // The walk visits every node, parents before their children. With duplicate keys the first one
    // met is returned.
    for (QTreeWidgetItemIterator it(b); *it; ++it) {
        if (DataSetBomen::sleutel(*it) == sleutel)
            return *it;
    }
    return nullptr;
}

void DataSetBomen::verwijderKnoop(int tab, const QString& sleutel)
{
    QTreeWidgetItem* knoop = zoekKnoop(tab, sleutel);
    // The flag must not keep the address of a freed node, which a new node could later reuse.
    // Deleting nullptr does nothing, and deleting a parent also takes its children with it.
    if (knoop == m_gewisseldBijKlik)
        m_gewisseldBijKlik = nullptr;
    delete knoop;
}

void DataSetBomen::leegBoom(int tab)
{
    if (QTreeWidget* b = boom(tab)) {
        // With signals blocked, clearing raises no current-node change, so no click is reported
        // for nodes that are going.
        const QSignalBlocker stil(b);
        b->clear();
        m_gewisseldBijKlik = nullptr;
    }
}

void DataSetBomen::toonAlleen(int tab)
{
    for (QTreeWidget* b : m_bomen)
        b->setVisible(false);
    if (QTreeWidget* b = boom(tab))
        b->setVisible(true);
}

void DataSetBomen::deselecteerAlles(int tab)
{
    if (QTreeWidget* b = boom(tab)) {
        const QSignalBlocker stil(b);
        b->clearSelection();
        // Blocked signals keep the lambda from running, so clearing the current node reports no
        // click and leaves the flag as it is.
        b->setCurrentItem(nullptr);
    }
}

bool DataSetBomen::SelecteerEersteKnoop(int tab, const QString& sleutel)
{
    toonAlleen(tab);
    QTreeWidget* b = boom(tab);
    // An empty tree or a bad tab is not a failure, so the caller shows no error.
    if (b == nullptr || b->topLevelItemCount() == 0)
        return true;
    QTreeWidgetItem* knoop = zoekKnoop(tab, sleutel);
    // An empty or unknown key falls back to the first top-level node.
    if (knoop == nullptr)
        knoop = b->topLevelItem(0);
    // A node that is already current and selected is not reported a second time.
    if (b->currentItem() == knoop && knoop->isSelected())
        return true;
    {
        // Blocking stops the connected lambda, so knoopGeklikt is emitted exactly once below,
        // after the node is scrolled into view.
        const QSignalBlocker stil(b);
        b->setCurrentItem(knoop);
        knoop->setSelected(true);
    }
    b->scrollToItem(knoop);
    emit knoopGeklikt(tab, knoop);
    // Every path returns true, so the failure branches in the deletion commands are not reached
    // through this call.
    return true;
}

} // namespace kpw
