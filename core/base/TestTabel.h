// Making sure a table, or one field of a table, exists in a database: each is created from a
// one-field description (a row of the structure database) when it is missing. Used when a new
// ledger database gets its version table and before a data set's first row is imported.
#pragma once

#include "Fout.h"

#include <dao/Dao.h>

#include <string>

namespace kpw {

// One field as the structure database describes it.
struct VeldBeschrijving {
    std::string tabelNaam;
    std::string veldNaam;
    long veldType = dao::dbText;     // DAO field type code
    long veldLengte = 0;             // 0: the type's own size
    bool primaireSleutel = false;    // carried along; no primary key is made from it
    bool autonummering = false;
    bool index = false;              // the field gets the table's one index "naamindex"
};

// What a structure routine did. Nothing is done (gedaan false, no failure) for an empty
// table or field name or a missing database; a failure carries the engine's number and
// description and the routine's source.
struct StructuurUitkomst {
    bool gedaan = false;
    Fout fout;

    bool gelukt() const { return gedaan && !fout.pending(); }
};

// Creates the table with the described field as its first field when no table of that name
// exists (names compare without regard to case). An existing table is left as it is, also
// when it lacks the field. On failure nothing is stored.
[[nodiscard]] StructuurUitkomst TestTabel(dao::Database* db, const VeldBeschrijving& veld);

// Adds the described field to an existing table when the table has no field of that name;
// an existing field is not compared. A missing table fails with the engine's own failure. A
// field appended before a later failure (its index) stays in the table.
[[nodiscard]] StructuurUitkomst TestVeld(dao::Database* db, const VeldBeschrijving& veld);

} // namespace kpw
