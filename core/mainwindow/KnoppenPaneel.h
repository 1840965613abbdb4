// The bottom panel of the main window (pnlKnoppenOnderin): the centred frame frmKnoppen with
// the data control dtConnectie and the buttons "&Selectie", "&Exporteren", "&Toelichting" and
// "&Kaart", and the four progress labels that imports write through the progress display it
// implements (hidden until then, on the left). Each button carries its help context id.
#pragma once

#include "import/ImportVoortgang.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace kpw {

class KnoppenPaneel : public QWidget, public ImportVoortgang {
    Q_OBJECT

public:
    // The buttons' help context ids.
    static constexpr int kSelectieContext = 190;
    static constexpr int kExporterenContext = 240;
    static constexpr int kToelichtingContext = 250;
    static constexpr int kKaartContext = 260;

    explicit KnoppenPaneel(QWidget* parent = nullptr);

    QFrame* frmKnoppen() const { return m_frame; }
    QWidget* dtConnectie() const { return m_dtConnectie; }
    QPushButton* knpNieuweSelectie() const { return m_knpNieuweSelectie; }
    QPushButton* knpExporteren() const { return m_knpExporteren; }
    QPushButton* knpToelichting() const { return m_knpToelichting; }
    QPushButton* knpKaart() const { return m_knpKaart; }
    QLabel* LabelRegel() const { return m_labelRegel; }
    QLabel* lblRegels() const { return m_lblRegels; }
    QLabel* lblEvengeduld() const { return m_lblEvengeduld; }
    QLabel* lblXASMelding() const { return m_lblXASMelding; }

    // The data commands ("&Selectie", "&Exporteren", "&Toelichting") and the record browsing
    // with the card (dtConnectie, "&Kaart"). Without rows there is nothing to export, browse
    // or show on a card: those stay off, selection and explanation follow gegevens.
    void zetBediening(bool gegevens, bool bladeren, bool rijen = true);

    // Hides LabelRegel, lblEvengeduld and lblXASMelding, as after every import.
    void verbergVoortgang();

    // The progress display.
    void toonPaneel() override;
    void toonRegelTekst(const QString& tekst) override;
    void toonRegelAantal(int aantal) override;
    void verbergRegels() override;
    void toonWachten(bool zichtbaar) override;
    void toonLoonStap(const QString& tekst) override;
    void verbergLoonStap() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* maakDataBesturing();
    QPushButton* maakKnop(const char* naam, const QString& tekst);
    QLabel* maakLabel(const char* naam, const QString& tekst);
    void zetZichtbaar(QLabel* label, bool zichtbaar);
    void plaatsVoortgang();

    QFrame* m_frame = nullptr;
    QWidget* m_dtConnectie = nullptr;
    QPushButton* m_knpNieuweSelectie = nullptr;
    QPushButton* m_knpExporteren = nullptr;
    QPushButton* m_knpToelichting = nullptr;
    QPushButton* m_knpKaart = nullptr;
    QLabel* m_labelRegel = nullptr;
    QLabel* m_lblRegels = nullptr;
    QLabel* m_lblEvengeduld = nullptr;
    QLabel* m_lblXASMelding = nullptr;
};

} // namespace kpw
