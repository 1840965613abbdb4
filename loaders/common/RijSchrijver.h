// One prepared INSERT of the loaders' database writers, for a fixed list of columns: the
// values of a row are bound in the order of that list, then the row is added. Texts are cut
// to a number of characters; empty texts and empty or invalid dates leave the column Null.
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
    // Prepares the statement, names quoted; throws CDatabaseFout with the engine's message
    // when the table or a column is missing.
    RijSchrijver(dao::Database& database, std::string_view tabel, const Kolommen& kolommen);

    RijSchrijver& Tekst(std::string_view waarde, std::size_t maxTekens = std::string_view::npos);
    // The same for a text that stays valid and unchanged until the row is added (a text of the
    // loaded document): bound without a copy.
    RijSchrijver& Geleend(std::string_view waarde, std::size_t maxTekens = std::string_view::npos);
    RijSchrijver& Geheel(long long waarde);
    RijSchrijver& Reeel(double waarde);
    RijSchrijver& Datum(const CDatum& datum);
    RijSchrijver& Datum(const DatumTijd& datum);
    RijSchrijver& Leeg();

    // Adds the row; false (with dao::LastError()) when the engine refuses it.
    [[nodiscard]] bool VoegToe();
    // Adds the row; throws CDatabaseFout with the engine's message when it is refused.
    void Opslaan();

private:
    std::unique_ptr<dao::Statement> m_statement;
    int m_kolom = 0;
};

// Throws CDatabaseFout with the engine's last message ("onbekende fout" when it has none).
[[noreturn]] void meldDatabaseFout();
