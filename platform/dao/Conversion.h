// Converting a value to a DAO field or parameter type, as Jet does on assignment: a text
// that the type refuses is a data type conversion error (3421).
#pragma once

#include <dao/Dao.h>

namespace dao::detail {

// false when the type refuses the value (nothing recorded; callers report 3421).
bool convertToType(int daoType, const Value& in, Value& out);
bool failConversion(const char* source);

} // namespace dao::detail
