// The keys of the main window's tree nodes. A ledger data set is "Root_" & its name with the
// children "Grootboekrekeningen_", "Dagboeken_", "Mutaties_" and "Relaties_" & the name; an
// employer is "Root_" & its id with the children "Looncomponent_" and "Werknemer_" & the id.
// A node's kind is the text of its key before the first "_".
#pragma once

#include "views/KnoopSoort.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kpw {

class KnoopSleutel {
public:
    static QString root(const QString& naamOfId) { return QStringLiteral("Root_") + naamOfId; }
    static QString root(std::int32_t id) { return root(QString::number(id)); }
    static QString kind(const QString& soort, const QString& naamOfId) { return soort + QLatin1Char('_') + naamOfId; }

    // The texts of a ledger data set's children, in their order; each is also the suffix of
    // the table the node shows.
    static const QStringList& grootboekKinderen();
    // The texts of an employer's children, in their order.
    static const QStringList& loonKinderen();

    // The text before the first "_" (the whole key when it has none).
    static QString soort(const QString& sleutel);
    // The kind of the key, by that text compared exactly; Onbekend for any other text.
    static KnoopSoort knoopSoort(const QString& sleutel);
    // The text after the first "_" (empty when it has none).
    static QString rest(const QString& sleutel);
    // The employer id of a payroll node's key; 0 when the rest is no number.
    static std::int32_t werkgeverId(const QString& sleutel);
};

} // namespace kpw
