// The rows of an export; see RijenBron.h.
#include "RijenBron.h"

namespace kpw {

std::unique_ptr<dao::Cursor> RijenBron::openCursor() const
{
    return database ? dao::Cursor::Open(database, sql) : nullptr;
}

long RijenBron::aantal() const
{
    const auto cursor = openCursor();
    return cursor ? cursor->Count() : -1;
}

} // namespace kpw
