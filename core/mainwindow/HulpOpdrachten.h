// The main window's help: the Help menu's "Inhoudsopgave" (the help file's contents) and "Info"
// (the About box, modal, without an owner), and the help key F1, which opens the help file at
// the page of the nearest widget's help context id. Gives the bottom frame's buttons their
// context ids. The commands run through the window's command runner.
#pragma once

#include <QObject>

namespace kpw {

class OpdrachtUitvoerder;
class wnd_Hoofdscherm;

class HulpOpdrachten : public QObject {
    Q_OBJECT

public:
    static constexpr int kSelectieContext = 190;
    static constexpr int kExporterenContext = 240;
    static constexpr int kToelichtingContext = 250;
    static constexpr int kKaartContext = 260;

    HulpOpdrachten(wnd_Hoofdscherm& venster, OpdrachtUitvoerder& uitvoerder);

    void mHelpBestand_Click();
    void mInfo_Click();

private:
    wnd_Hoofdscherm& m_venster;
    OpdrachtUitvoerder& m_uitvoerder;
};

} // namespace kpw
