// The form both clipboard export dialogs share: caption "Exporteren", a picture and the
// question "Naar klembord exporteren?", the buttons "&OK" and "&Annuleren" and a progress bar
// shown while an export runs. The two dialogs add their properties and their OK; cancel sets
// the destination code to 0 and closes. The rows to export borrow the shared connection: they
// are held from setBronRecordset until the dialog closes, and dropped when the connection
// announces the close of their file.
#pragma once

#include "views/GridRecordset.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kpw {

class ExportDialoog : public QDialog {
    Q_OBJECT

public:
    // The export destination code: 3 the clipboard, 0 after cancel.
    int exportBestemming() const { return m_bestemming; }

    // The rows to export: the dialog reads them through a cursor of its own.
    void setBronRecordset(GridRecordset bron) { m_bron = std::move(bron); }

    // Closing lets go of the rows.
    void done(int resultaat) override;

protected:
    explicit ExportDialoog(QWidget* parent);

    virtual void knpOK_Click() = 0;
    virtual void knpAnnuleren_Click();

    // Scale of the progress bar: rows / 10 + rows + 1, starting at 0.
    void startVoortgang(long rijen);
    void zetVoortgang(long rijen);
    void eindeVoortgang();
    // Puts the text on the clipboard, replacing what it held.
    static void naarKlembord(const QString& tekst);

    QProgressBar* prgVoortgang() const { return m_voortgang; }
    const GridRecordset& bron() const { return m_bron; }
    int m_bestemming = 0;

private:
    void laatLosVan(const QString& bestand);

    GridRecordset m_bron;
    QLabel* m_label = nullptr;
    QLabel* m_plaatje = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_annuleren = nullptr;
    QProgressBar* m_voortgang = nullptr;
};

} // namespace kpw
