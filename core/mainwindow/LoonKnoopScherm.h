// The display of a payroll tree node in the main window's data area: an employer's root shows
// the employer overview (LoonOverzicht) in the grid ucgDetail below the employer's header
// fields, and keeps it there when the header panel changes size; the children "Looncomponent"
// and "Werknemer" show the payroll explorer ucVerkenner1 over the whole data area.
#pragma once

#include "Algemeen.h"
#include "KnoopSleutel.h"
#include "OpenTabDatabase.h"

#include "OpenFoutMelding.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QFrame;
class QLabel;
class QWidget;

namespace kpw {

class DataPaneel;

class LoonKnoopScherm : public QObject {
    Q_OBJECT

public:
    explicit LoonKnoopScherm(DataPaneel& data);

    // Fills the overview of the employer (q_tempverzamelloonstaat made for it) and shows it. A
    // failure leaves the grid hidden and gives false; it is shown with the engine's text, or,
    // when the disk has no room or the file may not be written, with that cause once until
    // an overview is filled again (its log then emptied); the
    // caller's node click then goes on, so the tree is enabled and the pointer normal again.
    bool toonOverzicht(std::int32_t werkgever);
    // In the overview's place: why it cannot be made, its writes into the payroll database
    // refused with weigering (no room, no write access; the database read as it is).
    void toonGeenOverzicht(const dao::Error& weigering);
    // The overview on view reads its rows again after its grid let go of them, a payroll run
    // having closed the connection while it wrote: the figures are as they were, so nothing is
    // written (a disk that refused the run may still be full).
    void leesOverzichtOpnieuw();
    // Shows the explorer in the mode (Looncomponent or Werknemer) for the employer over the
    // data area, its grids with the mode's help context (170 by wage component, 180 by employee).
    void ToonVerkenner(KnoopSoort soort, std::int32_t werkgever);

    // The bottom in twips of the lowest header label shown in the panel (of either column of
    // pairs); 0 when none shows.
    static int onderkantLabels(const QWidget* paneel);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void plaatsOverzicht();
    bool toonRijen();

    void verbergReden();

    DataPaneel& m_data;
    // Kept apart from m_data: the filter still sees the panel's events while the data area
    // is being destroyed.
    QFrame* m_paneel;
    // A frame, not a label: the panel's labels are its header fields (onderkantLabels).
    QFrame* m_geenOverzicht;
    QLabel* m_reden;
    EenmaligeOpslagFout m_geenRuimte{kLoonDatabase,
                                     QStringLiteral("kies de inhoudingsplichtige daarna opnieuw")};
};

} // namespace kpw
