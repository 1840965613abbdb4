// The label pairs of the header panel picBedrijfsInfo (name labels lblBedrijfsinfo, value
// labels lblBedrijfsInfoWaarde) and ToonTabelVelden, which turns the first row of a table
// into pairs below the ones shown: the name on the left, the value formatted by its type on
// the right. On the payroll tab ten employer fields move to a right-hand column. The ledger
// data-set panel (Bedrijfsgegevens) and the employer panel (WerkgeverVelden) build on it.
#pragma once

#include "LabelParen.h"

#include <dao/Dao.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace kpw {

class KopVelden : public QObject {
    Q_OBJECT

public:
    // Template places and the layout of the pairs, in twips.
    static constexpr int naamLinks = 60;
    static constexpr int waardeLinks = 2070;
    static constexpr int sjabloonBoven = 240;
    static constexpr int sjabloonHoogte = 255;
    static constexpr int rijAfstand = 40;
    static constexpr int naamBreedte = 2000;
    static constexpr int waardeBreedte = 3800;
    static constexpr int rechtsNaamLinks = 6000;
    static constexpr int rechtsWaardeLinks = 8050;

    // A child of the panel.
    explicit KopVelden(QWidget* picBedrijfsInfo);

    LabelParen& paren() { return m_paren; }
    const LabelParen& paren() const { return m_paren; }

    // Appends one pair per field of the first row of sTabel from pair index i; i becomes the
    // next free index. With werkgeverId set (the payroll tab) only that employer's row is read
    // and the right-column rule applies. An empty table adds nothing. A failure shows
    // "Er is een fout opgetreden bij het tonen van de velden van de tabel <sTabel>" and keeps
    // the pairs made so far.
    void ToonTabelVelden(const QString& sTabel, int& i, std::optional<std::int32_t> werkgeverId = std::nullopt);

    // The row (1 to 10) of the right-hand column of an employer field (name in any case); 0 for
    // a field of the left column.
    static int rechterRij(const QString& veldNaam);
    // The top of row k of the left column as the row rule places it.
    static int rijBoven(int k) { return sjabloonBoven + (k - 1) * (sjabloonHoogte + rijAfstand); }

    // Places pair i below pair i - 1 (each label below its own array's element i - 1), or the
    // first pair at the template's top.
    void plaatsOnderVorige(int i, bool eersteOpSjabloon);

private:
    bool toonVeld(int i, const QString& naam, const dao::Value& waarde, int daoType, bool loonTab);

    LabelParen m_paren;
};

} // namespace kpw
