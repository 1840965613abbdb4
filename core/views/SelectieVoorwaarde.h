// The condition of one field of a user-built selection: its operator and values turned into
// one list of terms, rendered twice, as SQLite SQL for the grid and as the Dutch description
// the auditor reads. Every value becomes a checked literal of the field's type, so nothing a
// user types can change what the statement does. Used by the query builder (SelectieQuery).
#pragma once

#include <string>

namespace kpw {

class SelectieVoorwaarde {
public:
    // The pick list's entry for a Null or empty value.
    static constexpr const char* kLeeg = "<leeg>";

    std::string sql;            // "" when the field gives no condition
    std::string omschrijving;   // the description of sql
    std::string fout;           // not empty: a value was refused, this is the message; sql is ""

    // The condition of field sVeld (DAO type iType) for operator iOperator (0 none, 1 "=", 2 ">",
    // 3 "<", 4 "<>", 5 between, 6 contains, 7 true, 8 false). sCriterium1 holds one value or a
    // list, each value followed by ";" (in the form of CriteriumWaarden); sCriterium2 the upper
    // bound of a between. A number that
    // does not read as a number of the field's type is refused; a date that is no date matches
    // no row; "<leeg>" stands for Null or empty text.
    static SelectieVoorwaarde Maak(const std::string& sVeld, const std::string& sCriterium1,
                                   const std::string& sCriterium2, int iOperator, int iType);

    // A table or field name as SQL: between brackets, or between double quotes when the name
    // holds a "]".
    static std::string naamInSql(const std::string& sNaam);
};

} // namespace kpw
