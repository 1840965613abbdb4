// The view state of the main window: which panels of the data area are shown and which
// commands are enabled, for the selected tab and its tree's selected node (ZetWeergave), around
// an import or deletion (BlokkeerBediening / VrijgevenBediening), and for the data commands of
// the bottom frame (ZetGegevensKnoppen / ZetVerkennerKnoppen).
#pragma once

class QWidget;

namespace kpw {

class DataPaneel;
class DataSetBomen;
class HoofdschermOpdrachten;
class RecordKaart;
class KnoppenPaneel;

class SchermStand {
public:
    // achtergrond: the area behind the data panel, coloured as the window background.
    SchermStand(DataSetBomen& bomen, DataPaneel& data, KnoppenPaneel& knoppen, RecordKaart& kaart,
                HoofdschermOpdrachten& opdrachten, QWidget& achtergrond);

    void ZetWeergave(int tab);
    void BlokkeerBediening(int tab);
    void VrijgevenBediening(int tab);
    // rijen: the ledger grid shows rows; without, export, browsing and card stay off.
    void ZetGegevensKnoppen(bool aan, bool rijen = true);
    // Export follows the rows of the explorer's payments grid.
    void ZetVerkennerKnoppen(bool aan);
    // The payments grid was refilled with aantal rows.
    void BetalingenGeteld(long aantal);

private:
    enum class Stand { LeegBoom, GrootboekDataSet, GrootboekTabel, Werkgever, Verkenner };
    Stand standVan(int tab) const;
    void toonStand(Stand stand);
    void zetAchtergrond(bool leeg);
    bool betalingenGetoond() const;

    DataSetBomen& m_bomen;
    DataPaneel& m_data;
    KnoppenPaneel& m_knoppen;
    RecordKaart& m_kaart;
    HoofdschermOpdrachten& m_opdrachten;
    QWidget& m_achtergrond;
    Stand m_stand = Stand::LeegBoom;
};

} // namespace kpw
