// The main window's help: the Help menu's "Inhoudsopgave" (the help file's contents) and "Info"
// (the About box, modal, without an owner), and the help key F1, which opens the help file at
// the page of the nearest widget's help context id. The commands run through the window's
// command runner.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace kpw {

class OpdrachtUitvoerder;

class HulpOpdrachten : public QObject {
    Q_OBJECT

public:
    // F1 works inside venster.
    HulpOpdrachten(QWidget& venster, OpdrachtUitvoerder& uitvoerder);

    // The help file that the menu and F1 open; none until start-up sets it.
    void zetHelpBestand(const QString& bestand) { m_helpBestand = bestand; }

    void mHelpBestand_Click();
    void mInfo_Click();

private:
    OpdrachtUitvoerder& m_uitvoerder;
    QString m_helpBestand;
};

} // namespace kpw
