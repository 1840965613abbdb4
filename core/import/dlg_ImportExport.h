// The import dialog "Importeren": file type, folder and file, the header preview, the name of
// the data set, and the run of the chosen type (flat ledger file, ledger XML, payroll XML) on
// the user-interface thread. The main window's import command owns one and shows it modally,
// reading the outcome from its properties afterwards. Controls carry their control names as object
// names; the file choice and the header preview are widgets of their own, the name rules and
// the three runs (ImportUitvoering) widget-free classes beside it. This file holds the layout,
// the OK steps and their messages.
#pragma once

#include "Fout.h"
#include "OnbekendeElementen.h"

#include <dao/Dao.h>

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace kpw {

class BestandsKiezer;
class ImportVoortgang;
class KopPaneel;

class dlg_ImportExport : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString DossierNaam READ DossierNaam)
    Q_PROPERTY(bool XMLDLLFout READ XMLDLLFout)
    Q_PROPERTY(bool IsKlaar READ IsKlaar WRITE setIsKlaar)
    Q_PROPERTY(bool IsGeannuleerd READ IsGeannuleerd)
    Q_PROPERTY(QString DossierPad READ DossierPad WRITE setDossierPad)
    Q_PROPERTY(QString SoortImportBestand READ SoortImportBestand)
    Q_PROPERTY(int InhoudingsplichtigeId READ InhoudingsplichtigeId)
    Q_PROPERTY(QString NaamBeoordeling READ NaamBeoordeling)

public:
    explicit dlg_ImportExport(QWidget* eigenaar = nullptr);
    ~dlg_ImportExport() override;

    QString DossierNaam() const { return m_dossierNaam; }
    bool XMLDLLFout() const { return m_xmlDllFout; }
    bool IsKlaar() const { return m_isKlaar; }
    void setIsKlaar(bool klaar) { m_isKlaar = klaar; }
    bool IsGeannuleerd() const { return m_isGeannuleerd; }
    QString DossierPad() const { return m_dossierPad; }
    void setDossierPad(const QString& pad) { m_dossierPad = pad; }
    QString SoortImportBestand() const { return m_soort; }
    int InhoudingsplichtigeId() const { return m_inhoudingsplichtigeId; }
    QString NaamBeoordeling() const { return m_dossierNaam; }
    // Write-only: the type preselected at the next showing (0 ADF, 1 XAF, 2 XAS).
    Q_INVOKABLE void setGeselecteerdeTabbladInHoofdscherm(int tab) { m_voorkeurTab = tab; }

    // True and nothing else.
    Q_INVOKABLE bool SlaOpGegevensOnderzoek() { return true; }

    // Where the runs show their progress; none by default.
    void zetVoortgang(ImportVoortgang* voortgang) { m_voortgang = voortgang; }
    // True while a run is on the stack: a close of the main window must wait until it returns.
    bool importBezig() const { return m_bezig; }
    // The full path of the chosen file.
    QString bestandsPad() const { return m_pad; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    void reject() override;

private:
    void bouwScherm();
    void laden();

    void typeGewijzigd();
    void mapGewijzigd();
    void bestandGeklikt();
    void naamGewijzigd();
    void knpImpVerder_Click();
    void knpImpAnnuleren_Click();
    void okActie();
    bool weigerNaam(const QString& melding);

    void ZetBesturingAan(bool aan);
    void WisKopGegevens();

    void toonGrootboekWaarschuwingen();
    void toonOnbekendeElementen(const OnbekendeElementen::Melding& perNaam);
    void algemeneFout(const Fout& fout);
    bool meldSchrijfFout(const Fout& fout, const char* database);
    void laatFoutGemeld(const Fout& fout);

    // Controls.
    BestandsKiezer* m_kiezer = nullptr;
    KopPaneel* m_kop = nullptr;
    QLineEdit* m_naam = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_annuleren = nullptr;

    // State.
    QString m_pad;
    QString m_dossierPad;
    QString m_dossierNaam;
    QString m_soort;
    bool m_besturingAan = true;
    bool m_isGeannuleerd = true;
    bool m_isKlaar = true;
    bool m_xmlDllFout = false;
    std::int32_t m_inhoudingsplichtigeId = 0;
    int m_voorkeurTab = -1;
    bool m_bezig = false;           // a run is on the stack
    bool m_sluitenUitgesteld = false;
    ImportVoortgang* m_voortgang = nullptr;
};

} // namespace kpw
