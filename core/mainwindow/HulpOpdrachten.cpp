// Help menu, About box and help key of the main window; see HulpOpdrachten.h.
#include "HulpOpdrachten.h"

#include "OpdrachtUitvoerder.h"

#include "dlg_info.h"

#include "ui/Help.h"

#include <QWidget>

namespace kpw {

HulpOpdrachten::HulpOpdrachten(QWidget& venster, OpdrachtUitvoerder& uitvoerder)
    : QObject(&venster)
    , m_uitvoerder(uitvoerder)
{
    ui::installHelpKey(&venster, [this] { return m_helpBestand; });
}

void HulpOpdrachten::mHelpBestand_Click()
{
    m_uitvoerder.voerUit([this] { ui::showHelp(m_helpBestand, 0); }, QStringLiteral("Fout"));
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
