// Related-record lookups of the transaction-line card: a code field that refers to a journal,
// a ledger account, a relation or a transaction of the same data set gets the description of
// that master record, shown on the code's row to the right of its value. One parameterised
// query per master table, the code bound as text; a Null code or a code without a master
// record gives an empty description.
#pragma once

#include <dao/Dao.h>

#include <QString>

#include <optional>

namespace kpw {

class LabelParen;

class GerelateerdeGegevens {
public:
    // Where a key (any case) looks: the master table's suffix, the column compared with the
    // code (empty: the code field's own name) and the description column.
    struct Zoeking {
        QString achtervoegsel;
        QString codeKolom;
        QString omschrijving;
    };
    static std::optional<Zoeking> zoekingVoor(const QString& sleutel);

    // The lookup key of a field of a transaction-line card (name in any case); empty when the
    // field refers to nothing.
    static QString sleutelVanVeld(const QString& veldNaam);

    // The description of the master record of the code in data set `prefix`; empty when the
    // code is Null or has no master record. nullopt on failure (dao::LastError()).
    static std::optional<QString> omschrijving(const QString& prefix, const QString& sleutel, const QString& codeVeld,
                                               const dao::Value& code);

    // Fills pair k with the description of the code, on the row of pair k - 1 and right of
    // its value, creating the pair first when laden; k then points past it. A failure shows
    // its message (the build's or the refresh's) and leaves the description empty.
    static void vulPaar(LabelParen& paren, int& k, const QString& prefix, const QString& sleutel,
                        const QString& codeVeld, const dao::Value& code, bool laden);
};

} // namespace kpw
