// The card view: the ledger grid's current record as a column of field names and values in a
// panel floating over the grid (picMutatieOverzicht). knpKaart switches between list and card.
// Each table node with rows builds the card anew from its first row, shown or not; while the
// card shows, every move of the grid's current cell refreshes it from the current row. On a
// transaction-line table ("<naam>_Mutaties", any case) each code of a journal, account,
// relation or transaction gets the description of its master record on its row. Rows and
// fields come from the grid's model, so a card costs the same on a million rows as on ten.
#pragma once

#include "LabelParen.h"

#include <QObject>
#include <QString>

#include <optional>

class QPushButton;

namespace kpw {

class DataPaneel;
class GridModel;
struct LabelWaarde;

class RecordKaart : public QObject {
    Q_OBJECT

public:
    // Design sizes in twips: the card panel, the value template's height, the row gap and the
    // scroll step.
    static constexpr int kaartBreedte = 7965;
    static constexpr int kaartHoogte = 4245;
    static constexpr int waardeHoogte = 225;
    static constexpr int rijAfstand = 45;
    // The least room between a name and the value column.
    static constexpr int naamAfstand = 90;
    static constexpr int scrollStap = 255;

    RecordKaart(DataPaneel& data, QPushButton* knpKaart);
    ~RecordKaart() override;

    // knpKaart (and Escape): shows the card with the grid's current record ("&Lijst") or hides
    // it ("&Kaart"); either way the card is centred on the grid.
    void knpKaart_Click();
    // Back to the list: the card hidden and the button offering it again.
    void terugNaarLijst();
    // The button offers the card (as it does while the list shows).
    void knopBiedtKaart();
    // Builds the card from the model's first row; tabel is the stored name of the table the
    // model reads (a whole table or a selection over it), which tells the transaction-line card.
    void BouwKaart(GridModel& model, const QString& tabel);
    // Empties the card for a table or selection without rows: it then shows no field of the
    // table shown before.
    void maakLeeg();
    // Refreshes the shown card from the grid's current row; nothing without a current row.
    void DGridOverzicht_RowColChange();

    LabelParen& paren() { return m_paren; }

    // The content panel's height for a card of that many elements (template included).
    static int inhoudHoogte(int labelHoogte, int elementen) { return (labelHoogte + rijAfstand) * (elementen - 1) + 300; }
    // The scroll range for a card and content of those heights: 0 or negative, the content's
    // top in scroll steps when it is scrolled to its end (the bar itself counts the same steps
    // from 0 down to minus this); nullopt when the content fits and no bar is shown.
    static std::optional<int> scrollMaximum(int kaart, int inhoud);
    // True for a table whose name after its first "_" reads "mutaties" in any case.
    static bool isMutatieTabel(const QString& tabel);

private:
    void vulMutatieKaart(const GridModel& model, int rij, bool laden);
    [[nodiscard]] bool bouwGewoneKaart(const GridModel& model);
    void vernieuwGewoneKaart(const GridModel& model, int rij);
    void plaatsRij(int k);
    void zetWaarde(int k, const LabelWaarde& opmaak);
    void zetInhoudEnScroll();
    void schuifWaardenNaastNamen();
    void centreer();
    int huidigeRij(const GridModel& model) const;

    DataPaneel& m_data;
    QPushButton* m_knpKaart;
    LabelParen m_paren;
    // The table of the card built last; empty after maakLeeg.
    QString m_tabel;
};

} // namespace kpw
