// The entry object; see aPPLICATIE.h.
#include "aPPLICATIE.h"

#include "Algemeen.h"
#include "TekenDraden.h"
#include "mainwindow/wnd_Hoofdscherm.h"

#include <csignal>

namespace kpw {

aPPLICATIE::aPPLICATIE(QObject* parent)
    : QObject(parent)
{
}

aPPLICATIE::~aPPLICATIE()
{
    Sluiten();
    if (gApplicatie == this)
        gApplicatie = nullptr;
    emit Closed();
}

void aPPLICATIE::Openen(const QString& sNaamBestand)
{
    // Under a file-size limit a write past it must fail (EFBIG), so that the "no room" text can
    // be shown, and not end the process by its signal; whichever host opened us.
    std::signal(SIGXFSZ, SIG_IGN);
    StartTekenDraden();
    m_scherm = wnd_Hoofdscherm::instantie();
    connect(m_scherm, &wnd_Hoofdscherm::Unload, this, &aPPLICATIE::Closed, Qt::UniqueConnection);
    // Set by member name, as a host that knows only the window's names would.
    m_scherm->setProperty("Zelfstandig", sNaamBestand.isEmpty());
    m_scherm->setProperty("ActiefBestand", sNaamBestand);
    gApplicatie = this;
    m_scherm->Tonen();
}

void aPPLICATIE::Tonen()
{
    if (m_scherm && !m_scherm->isOntladen())
        m_scherm->showNormal();
}

void aPPLICATIE::Sluiten()
{
    if (m_scherm && !m_scherm->isOntladen())
        m_scherm->close();
}

} // namespace kpw
