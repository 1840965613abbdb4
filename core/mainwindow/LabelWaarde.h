// How a field's value shows in a value label of the header panel and of the card: the text,
// and where the rule sets them, the width in twips and the right alignment. The text follows
// the regional settings of the locale given (separators; dates as dd-mm-yyyy).
#pragma once

#include <dao/Dao.h>

#include <QLocale>
#include <QString>

#include <optional>

namespace kpw {

struct LabelWaarde {
    QString tekst;
    std::optional<int> breedte;   // twips; none: the label keeps its width
    std::optional<bool> rechts;   // none: the label keeps its alignment

    // Header panel: Null empty and left; a double "###,###,##0.00" and a long (other than one
    // named fiscalYear, any case) "###,###,##0", both right; anything else its text, left.
    static LabelWaarde kop(const dao::Value& waarde, int daoType, const QString& veldNaam, const QLocale& locale);

    // Card: Null or empty text empty and 400 wide; a double "###,##0.00" ("###,##0.000000"
    // for koers on a transaction-line card) and an integer in plain digits, both 1500 wide and
    // right; anything else its text at 150 twips per character, the alignment kept.
    static LabelWaarde kaart(const dao::Value& waarde, int daoType, const QString& veldNaam, bool mutatieKaart,
                             const QLocale& locale);

    bool operator==(const LabelWaarde&) const = default;
};

} // namespace kpw
