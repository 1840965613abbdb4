// Help menu, About box and help key of the main window; see HulpOpdrachten.h.
#include "HulpOpdrachten.h"

#include "HoofdschermOpdrachten.h"
#include "KnoppenPaneel.h"
#include "OpdrachtUitvoerder.h"
#include "wnd_Hoofdscherm.h"

#include "dlg_info.h"

#include "ui/Help.h"

#include <QAction>
#include <QPushButton>

#include <utility>

namespace kpw {

HulpOpdrachten::HulpOpdrachten(wnd_Hoofdscherm& venster, OpdrachtUitvoerder& uitvoerder)
    : QObject(&venster)
    , m_venster(venster)
    , m_uitvoerder(uitvoerder)
{
    const KnoppenPaneel& knoppen = venster.knoppenPaneel();
    const std::pair<QPushButton*, int> contexten[] = {
        {knoppen.knpNieuweSelectie(), kSelectieContext},
        {knoppen.knpExporteren(), kExporterenContext},
        {knoppen.knpToelichting(), kToelichtingContext},
        {knoppen.knpKaart(), kKaartContext},
    };
    for (const auto& [knop, context] : contexten)
        ui::setHelpContext(knop, context);

    connect(venster.opdrachten().mHelpBestand(), &QAction::triggered, this, &HulpOpdrachten::mHelpBestand_Click);
    connect(venster.opdrachten().mInfo(), &QAction::triggered, this, &HulpOpdrachten::mInfo_Click);
    ui::installHelpKey(&venster, [this] { return m_venster.helpBestand(); });
}

void HulpOpdrachten::mHelpBestand_Click()
{
    m_uitvoerder.voerUit([this] { ui::showHelp(m_venster.helpBestand(), 0); }, QStringLiteral("Fout"));
}

void HulpOpdrachten::mInfo_Click()
{
    m_uitvoerder.voerUit(
        [] {
            dlg_info info;
            info.exec();
        },
        QStringLiteral("Fout"));
}

} // namespace kpw
