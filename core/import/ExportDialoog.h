// The form both clipboard export dialogs share: caption "Exporteren", a picture and the
// question "Naar klembord exporteren?", the buttons "&OK" and "&Annuleren" and a progress bar
// shown while an export runs. The two dialogs add their properties and their OK; cancel sets
// the destination code to 0 and closes.
#pragma once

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
    int m_bestemming = 0;

private:
    QLabel* m_label = nullptr;
    QLabel* m_plaatje = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_annuleren = nullptr;
    QProgressBar* m_voortgang = nullptr;
};

} // namespace kpw
