// One prepared INSERT into one payroll table for a fixed list of columns: the values of a row
// are bound in the order of that list, then the row is added. Texts are cut to a number of
// characters; empty texts and empty dates leave the column empty (Null).
#pragma once

#include "CDatum.h"
#include "DatumUitDeeltekst.h"

#include <dao/Dao.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using Kolommen = std::vector<std::string_view>;

class RijSchrijver {
public:
    // Prepares the statement; throws std::runtime_error with the engine's message when the
    // table or a column is missing.
    RijSchrijver(dao::Database& database, std::string_view tabel, const Kolommen& kolommen);

    RijSchrijver& Tekst(std::string_view waarde, std::size_t maxTekens = std::string_view::npos);
    RijSchrijver& Geheel(long long waarde);
    RijSchrijver& Reeel(double waarde);
    RijSchrijver& Datum(const CDatum& datum);
    RijSchrijver& Datum(const DatumTijd& datum);
    RijSchrijver& Leeg();

    // Adds the row; false (with dao::LastError()) when the engine refuses it.
    [[nodiscard]] bool VoegToe();

private:
    std::unique_ptr<dao::Statement> m_statement;
    int m_kolom = 0;
};
