// The condition of one field of a user-built selection: its operator and values turned into
// one list of terms, rendered twice, as SQLite SQL for the grid and as the Dutch description
// the auditor reads. Every value becomes a checked literal of the field's type, so nothing a
// user types can change what the statement does. Used by the query builder (SelectieQuery).
#pragma once

#include "CriteriumWaarden.h"

#include <string>

namespace kpw {

// Said when a selection's SQL fails: the grid keeps what it showed.
inline constexpr const char* kSelectieMislukt
    = "De selectie kan niet worden uitgevoerd; de gegevens blijven getoond zoals ze waren.";

class SelectieVoorwaarde {
public:
    // The pick list's entry for a Null or empty value.
    static constexpr const char* kLeeg = CriteriumWaarden::kLeeg;

    std::string sql;            // "" when the field gives no condition
    std::string omschrijving;   // the description of sql
    std::string fout;           // not empty: a value was refused, this is the message; sql is ""

    // The condition of field sVeld (DAO type iType) for operator iOperator (0 none, 1 "=", 2 ">",
    // 3 "<", 4 "<>", 5 between, 6 contains, 7 true, 8 false). sCriterium1 holds one value or a
    // list, each value followed by ";" (in the form of CriteriumWaarden); sCriterium2 the upper
    // bound of a between. An amount that the grid shows at fixed decimals compares at those
    // decimals, or at the typed ones when there are more: "=" 17,74 takes every stored value
    // that shows as 17,74 (halves upwards). Refused, with a message naming value and field: a
    // number that does not read as a number of the field's type (grouped thousands such as
    // 1.000,00 read; "1.000" in an amount field is ambiguous; more than 15 significant digits;
    // a whole number outside the field's range), a date that is no whole date with a four-digit
    // year, a value with a Null character, a list under another operator than "=" and a contains
    // value of more characters than LIKE's pattern limit always holds (12,499). "<leeg>" stands
    // for Null or empty text; text compares without regard to case for every letter; a list
    // under "=" is one IN term.
    static SelectieVoorwaarde Maak(const std::string& sVeld, const std::string& sCriterium1,
                                   const std::string& sCriterium2, int iOperator, int iType);

    // A sort on field sVeld of DAO type iType: its name, for text with the folding of the
    // comparisons, so "Çelik" sorts before "van den Berg".
    static std::string sorteerTerm(const std::string& sVeld, int iType);
};

} // namespace kpw
