// The SELECT text of a user-built selection and its Dutch description: the shown fields in
// their order, the condition of every field of the collection (shown or not), and the sort
// fields in one direction. The query builder runs it at Uitvoeren; widget-free.
#pragma once

#include "SelectieCriteriaCollectie.h"

#include <string>
#include <vector>

namespace kpw {

class SelectieQuery {
public:
    std::string sql;            // the SELECT text
    std::string omschrijving;   // its description, lines separated by CR LF
    // The same lines apart: a value in a condition may hold a line break of its own, which an
    // export's heading keeps inside the line's field.
    std::vector<std::string> omschrijvingRegels;
    std::string fout;           // not empty: a value was refused; sql and omschrijving are ""

    // The selection on sTabel: velden are the fields to show (at least one), sortering the sort
    // fields in order, bOplopend their one direction. The two payroll scratch tables get their
    // id columns in front of the shown fields.
    static SelectieQuery Maak(const std::string& sTabel, const SelectieCriteriaCollectie& criteria,
                              const std::vector<std::string>& velden, const std::vector<std::string>& sortering,
                              bool bOplopend);
};

} // namespace kpw
