// View-state rules of the main window; see SchermStand.h.
#include "SchermStand.h"

#include "DataPaneel.h"
#include "DataSetBomen.h"
#include "HoofdschermOpdrachten.h"
#include "RecordKaart.h"
#include "KnoopSleutel.h"
#include "KnoppenPaneel.h"

#include "views/ucVerkenner.h"

#include <QAbstractItemModel>
#include <QPalette>
#include <QTableView>
#include <QWidget>

namespace kpw {
namespace {

// rowCount counts the rows the model has loaded so far; the test only asks whether there is at
// least one.
bool toontRijen(const QTableView* grid)
{
    const QAbstractItemModel* model = grid != nullptr ? grid->model() : nullptr;
    return model != nullptr && model->rowCount() > 0;
}

} // namespace

SchermStand::SchermStand(DataSetBomen& bomen, DataPaneel& data, KnoppenPaneel& knoppen, RecordKaart& kaart,
                         HoofdschermOpdrachten& opdrachten, QWidget& achtergrond)
    : m_bomen(bomen)
    , m_data(data)
    , m_knoppen(knoppen)
    , m_kaart(kaart)
    , m_opdrachten(opdrachten)
    , m_achtergrond(achtergrond)
{
}

// Without a tree or a selected node the area is empty. On the payroll tab the root is the employer
// and any other node is the explorer; on the other tabs the root is the dataset and any other node
// a table.
SchermStand::Stand SchermStand::standVan(int tab) const
{
    const QTreeWidgetItem* knoop = m_bomen.gekozenKnoop(tab);
    if (m_bomen.isLeeg(tab) || knoop == nullptr)
        return Stand::LeegBoom;
    const bool root = DataSetBomen::soort(knoop) == KnoopSoort::Root;
    if (tab == DataSetBomen::kTabXAS)
        return root ? Stand::Werkgever : Stand::Verkenner;
    return root ? Stand::GrootboekDataSet : Stand::GrootboekTabel;
}

void SchermStand::ZetWeergave(int tab)
{
    // A tab without a tree keeps its view state, but import is still switched on.
    if (m_bomen.boom(tab) != nullptr)
        toonStand(standVan(tab));
    m_opdrachten.zetImporterenAan(true);
}

void SchermStand::toonStand(Stand stand)
{
    // Stored first: BetalingenGeteld acts only while this reads Verkenner.
    m_stand = stand;
    const bool leeg = stand == Stand::LeegBoom;
    zetAchtergrond(leeg);
    m_data.setVisible(!leeg);
    m_data.toonDelen(stand == Stand::GrootboekDataSet || stand == Stand::Werkgever, stand == Stand::GrootboekTabel,
                     stand == Stand::Verkenner);
    // The data view starts in list mode.
    m_kaart.terugNaarLijst();
    // Deletion is on only for the root nodes, the dataset and the employer.
    m_opdrachten.zetVerwijderenAan(stand == Stand::GrootboekDataSet || stand == Stand::Werkgever);
    if (stand == Stand::GrootboekTabel)
        ZetGegevensKnoppen(true, toontRijen(m_data.DGridOverzicht()));
    else if (stand == Stand::Verkenner)
        ZetVerkennerKnoppen(true);
    else
        ZetGegevensKnoppen(false);
}

bool SchermStand::betalingenGetoond() const
{
    const ucVerkenner* verkenner = m_data.ucVerkenner1();
    return verkenner != nullptr && toontRijen(verkenner->GridObject());
}

void SchermStand::zetAchtergrond(bool leeg)
{
    // Without auto-fill the background role is not painted.
    m_achtergrond.setAutoFillBackground(true);
    m_achtergrond.setBackgroundRole(leeg ? QPalette::Dark : QPalette::Button);
}

void SchermStand::BlokkeerBediening(int tab)
{
    m_bomen.zetBoomAan(tab, false);
    m_opdrachten.zetVerwijderenAan(false);
    m_opdrachten.zetImporterenAan(false);
}

void SchermStand::VrijgevenBediening(int tab)
{
    // Deletion is not switched back on here; the next ZetWeergave sets it by the node then
    // selected.
    m_bomen.zetBoomAan(tab, true);
    m_opdrachten.zetImporterenAan(true);
    m_knoppen.verbergVoortgang();
}

void SchermStand::ZetGegevensKnoppen(bool aan, bool rijen)
{
    m_knoppen.zetBediening(aan, aan, rijen);
}

void SchermStand::ZetVerkennerKnoppen(bool aan)
{
    // The second flag is always off for the explorer, whatever aan is.
    m_knoppen.zetBediening(aan, false, betalingenGetoond());
}

void SchermStand::BetalingenGeteld(long aantal)
{
    // Only while the explorer is the view; a node shown afresh sets the commands itself.
    if (m_stand == Stand::Verkenner)
        m_knoppen.zetBediening(true, false, aantal > 0);
}

} // namespace kpw
