// Reading an export's rows: the cursor's field index of each exported field name (compared
// without regard to case), and the failure of a name the rows lack, shaped as the database
// layer's "item not found".
#pragma once

#include "Fout.h"

#include <dao/Cursor.h>

#include <optional>
#include <string>
#include <vector>

namespace kpw {

// Index per name; -1 for an empty name. nullopt with fout set when a non-empty name is not a
// field of the cursor.
std::optional<std::vector<int>> exportVeldIndexen(const dao::Cursor& cursor, const std::vector<std::string>& namen,
                                                  Fout& fout);

// The failure a read met, or a general one when the layer recorded none.
Fout exportDatabaseFout(const dao::Error& e);

} // namespace kpw
