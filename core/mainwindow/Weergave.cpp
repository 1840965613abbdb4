// View-state rules of the main window; see Weergave.h.
#include "Weergave.h"

#include "DataPaneel.h"
#include "DataSetBomen.h"
#include "HoofdschermOpdrachten.h"
#include "KnoopSleutel.h"
#include "KnoppenPaneel.h"

#include "views/ucVerkenner.h"

#include <QFrame>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace kpw {

Weergave::Weergave(DataSetBomen& bomen, DataPaneel& data, KnoppenPaneel& knoppen, HoofdschermOpdrachten& opdrachten,
                   QWidget& achtergrond)
    : m_bomen(bomen)
    , m_data(data)
    , m_knoppen(knoppen)
    , m_opdrachten(opdrachten)
    , m_achtergrond(achtergrond)
{
}

// Only whether the current node is the root tells the two non-empty states of a tab apart. On XAS
// that gives Werkgever or Verkenner, and on the ledger tabs GrootboekDataSet or GrootboekTabel.
Weergave::Stand Weergave::standVan(int tab) const
{
    // The tree is used without a null check, so callers pass a tab that has one, as ZetWeergave
    // checks.
    const QTreeWidget* boom = m_bomen.boom(tab);
    const QTreeWidgetItem* knoop = boom->currentItem();
    if (boom->topLevelItemCount() == 0 || knoop == nullptr)
        return Stand::LeegBoom;
    const bool root = DataSetBomen::soort(knoop) == KnoopSoort::Root;
    if (tab == DataSetBomen::kTabXAS)
        return root ? Stand::Werkgever : Stand::Verkenner;
    return root ? Stand::GrootboekDataSet : Stand::GrootboekTabel;
}

void Weergave::ZetWeergave(int tab)
{
    // A tab without a tree leaves every widget as it is, and import is enabled whatever the tab.
    if (m_bomen.boom(tab) != nullptr)
        toonStand(standVan(tab));
    m_opdrachten.zetImporterenAan(true);
}

void Weergave::toonStand(Stand stand)
{
    const bool leeg = stand == Stand::LeegBoom;
    zetAchtergrond(leeg);
    m_data.setVisible(!leeg);
    // The company information panel shows for a root node on either kind of tab.
    m_data.picBedrijfsInfo()->setVisible(stand == Stand::GrootboekDataSet || stand == Stand::Werkgever);
    m_data.DGridOverzicht()->setVisible(stand == Stand::GrootboekTabel);
    m_data.ucVerkenner1()->setVisible(stand == Stand::Verkenner);
    // Hiding the card and the caption "&Kaart" put the data view back in list mode.
    m_data.picMutatieOverzicht()->hide();
    m_knoppen.knpKaart()->setText(QStringLiteral("&Kaart"));
    m_opdrachten.zetVerwijderenAan(stand == Stand::GrootboekDataSet || stand == Stand::Werkgever);
    ZetGegevensKnoppen(stand == Stand::GrootboekTabel || stand == Stand::Verkenner);
    // ZetGegevensKnoppen has just enabled the card and connection controls only for the table
    // state. Here they are turned off again for the explorer, so this must come after that call.
    if (stand == Stand::Verkenner) {
        m_knoppen.knpKaart()->setEnabled(false);
        m_knoppen.dtConnectie()->setEnabled(false);
    }
}

void Weergave::zetAchtergrond(bool leeg)
{
    // Auto-fill must be on for the background role to be painted at all.
    m_achtergrond.setAutoFillBackground(true);
    m_achtergrond.setBackgroundRole(leeg ? QPalette::Dark : QPalette::Button);
}

void Weergave::BlokkeerBediening(int tab)
{
    if (QTreeWidget* boom = m_bomen.boom(tab))
        boom->setEnabled(false);
    // Blocking turns off delete and import but leaves the bottom buttons alone. VrijgevenBediening
    // turns import back on, not delete, and hides the progress.
    m_opdrachten.zetVerwijderenAan(false);
    m_opdrachten.zetImporterenAan(false);
}

void Weergave::VrijgevenBediening(int tab)
{
    if (QTreeWidget* boom = m_bomen.boom(tab))
        boom->setEnabled(true);
    m_opdrachten.zetImporterenAan(true);
    m_knoppen.verbergVoortgang();
}

void Weergave::ZetGegevensKnoppen(bool aan)
{
    m_knoppen.knpNieuweSelectie()->setEnabled(aan);
    m_knoppen.knpToelichting()->setEnabled(aan);
    m_knoppen.dtConnectie()->setEnabled(aan);
    m_knoppen.knpExporteren()->setEnabled(aan);
    m_knoppen.knpKaart()->setEnabled(aan);
}

void Weergave::ZetVerkennerKnoppen(bool aan)
{
    m_knoppen.knpNieuweSelectie()->setEnabled(aan);
    m_knoppen.knpToelichting()->setEnabled(aan);
    // The explorer uses neither the connection control nor the card, so those stay off whatever
    // aan is.
    m_knoppen.dtConnectie()->setEnabled(false);
    m_knoppen.knpExporteren()->setEnabled(aan);
    m_knoppen.knpKaart()->setEnabled(false);
}

} // namespace kpw
