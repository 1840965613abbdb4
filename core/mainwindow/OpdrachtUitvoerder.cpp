// The main window's command runner; see OpdrachtUitvoerder.h.
#include "OpdrachtUitvoerder.h"

#include "Melding.h"

#include "ui/OverrideCursor.h"

#include <exception>

namespace kpw {

OpdrachtUitvoerder::OpdrachtUitvoerder(QObject* parent)
    : QObject(parent)
{
}

void OpdrachtUitvoerder::voerUit(const std::function<void()>& opdracht, const QString& titel,
                                 const std::function<void()>& herstel)
{
    if (m_bezig)
        return;
    m_bezig = true;
    try {
        opdracht();
    } catch (const std::exception& e) {
        meldFout(titel, QString::fromUtf8(e.what()), herstel);
    } catch (...) {
        meldFout(titel, QString(), herstel);
    }
    m_bezig = false;
    emit opdrachtKlaar();
}

// The window is put right before the message shows, so that nothing of the failed command
// (a wait label, a blocked tree) stays on screen behind it.
void OpdrachtUitvoerder::meldFout(const QString& titel, const QString& reden, const std::function<void()>& herstel)
{
    ui::restoreDefaultCursor();
    if (herstel) {
        try {
            herstel();
        } catch (...) {
            // The message below still goes out; the window stays as the recovery left it.
        }
    }
    ToonMelding(OnbekendeFoutTekst(),
                vbCritical, titel, Fout(-1, reden.toStdString()));
}

} // namespace kpw
