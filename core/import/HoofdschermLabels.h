// The main window's progress display as the import writes it: the bottom panel
// pnlKnoppenOnderin and the labels LabelRegel, lblRegels, lblEvengeduld and lblXASMelding,
// found by their object names under the window given. Every change repaints the widget at once.
// A window without such a widget (or no window) is simply not written.
#pragma once

#include "AdfVoortgang.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace kpw {

class HoofdschermLabels : public AdfVoortgang {
public:
    explicit HoofdschermLabels(QWidget* venster = nullptr) : m_venster(venster) {}
    void zetVenster(QWidget* venster) { m_venster = venster; }
    bool heeftVenster() const { return !m_venster.isNull(); }

    void toon(const char* naam, bool zichtbaar);
    void zetTekst(const char* naam, const QString& tekst);
    // Redraws the whole window at once.
    void ververs();
    // Lets pending window messages run once.
    void verwerkGebeurtenissen();

    // The flat-file reader's line count: LabelRegel, lblEvengeduld and lblRegels.
    void begonnen() override;
    void regelsGelezen(int aantal) override;
    void voltooid() override;

private:
    QWidget* zoek(const char* naam) const;
    QPointer<QWidget> m_venster;
};

} // namespace kpw
