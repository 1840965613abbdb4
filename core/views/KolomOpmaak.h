// How a grid column shows its values: an optional number pattern ("#,##0.00",
// "###,###,##0.00", "#,##0.000000") written with the regional separators, and an alignment.
// The grid model applies it in its display and alignment roles; dates always show as
// dd-mm-yyyy. The ledger grid's column formats are decided here too.
#pragma once

#include <dao/Dao.h>

#include <QLocale>
#include <QString>

#include <optional>

namespace kpw {

struct KolomOpmaak {
    QString getalNotatie;                       // empty: no number pattern
    std::optional<Qt::Alignment> uitlijning;    // none: numbers right, other values left

    // The ledger grid's format of a column by its field name (any case) and DAO type: a double
    // other than "koers" "#,##0.00", "koers" "#,##0.000000" (any type), both right aligned;
    // "periode" and "period" right aligned; any other column the grid's own way.
    static KolomOpmaak grootboek(const QString& veldNaam, int daoType);

    // The text shown for a value of a column of the given DAO type. Null shows as empty text;
    // a number, or a text that reads as one, follows the number pattern; a date column's ISO
    // text shows as dd-mm-yyyy (a time stays behind it); other numbers show in full with the
    // regional decimal separator and no grouping.
    QString tekst(const dao::Value& waarde, int daoType, const QLocale& locale) const;
    // The alignment of the column's cells for its DAO type.
    Qt::Alignment uitlijningVoor(int daoType) const;

    // A number written by a pattern of "#", "0", "," and ".": grouping when "," appears before
    // the point, a "0" after it a fixed decimal, a "#" after it an optional one; rounded and
    // written by GetalTekst.
    static QString formatteer(double getal, const QString& notatie, const QLocale& locale);

    bool operator==(const KolomOpmaak&) const = default;
};

} // namespace kpw
