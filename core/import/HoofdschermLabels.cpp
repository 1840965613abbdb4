// Writing the main window's progress widgets by object name.
#include "HoofdschermLabels.h"

#include <QCoreApplication>
#include <QLabel>

namespace kpw {

QWidget* HoofdschermLabels::zoek(const char* naam) const
{
    // The QPointer is null when no window was given or it has been destroyed, so every write then
    // does nothing.
    if (!m_venster)
        return nullptr;
    // The window may itself be the named widget; otherwise findChild searches all its descendants.
    if (m_venster->objectName() == QLatin1String(naam))
        return m_venster;
    return m_venster->findChild<QWidget*>(QLatin1String(naam));
}

void HoofdschermLabels::toon(const char* naam, bool zichtbaar)
{
    if (QWidget* w = zoek(naam)) {
        w->setVisible(zichtbaar);
        // repaint draws at once, rather than when events next run.
        w->repaint();
    }
}

void HoofdschermLabels::zetTekst(const char* naam, const QString& tekst)
{
    // A widget of that name that is not a QLabel is left alone.
    if (auto* label = qobject_cast<QLabel*>(zoek(naam))) {
        label->setText(tekst);
        // The counter keeps its size; the other labels are sized to their text.
        if (qstrcmp(naam, "lblRegels") != 0)
            label->adjustSize();
        label->repaint();
    }
}

void HoofdschermLabels::ververs()
{
    if (m_venster)
        m_venster->repaint();
}

void HoofdschermLabels::verwerkGebeurtenissen()
{
    QCoreApplication::processEvents();
}

void HoofdschermLabels::begonnen()
{
    toon("LabelRegel", true);
    toon("lblEvengeduld", true);
    zetTekst("lblRegels", QStringLiteral("0"));
    toon("lblRegels", true);
}

void HoofdschermLabels::regelsGelezen(int aantal)
{
    zetTekst("lblRegels", QString::number(aantal));
    // After each count, pending events run so that the new number is painted while the import goes
    // on.
    verwerkGebeurtenissen();
}

void HoofdschermLabels::voltooid()
{
    toon("LabelRegel", false);
    toon("lblRegels", false);
    toon("lblEvengeduld", false);
}

} // namespace kpw
