// The DAO field type kept in a column's declared type: "TEXT(50)", "LONG", "DOUBLE",
// "DATETIME", "BIT", "MEMO", INTEGER PRIMARY KEY for an auto-increment Long, and back.
#pragma once

#include <string>
#include <string_view>

namespace dao::detail {

struct ColumnType {
    int type = 10;          // DataType
    long size = 0;          // text length; fixed size of the other types
    bool autoIncrement = false;
    bool known = false;     // the declared type named a type of ours
};

// From a declared type as PRAGMA table_info reports it; primaryKey is its pk flag when the
// column is the table's only key column.
ColumnType parseDeclaredType(std::string_view declared, bool onlyPrimaryKey);
// The declared type (with COLLATE NOCASE for text) for a new column.
std::string declaredType(int type, long size, bool autoIncrement);
long fixedSize(int type);           // 0 for text-like types
bool isTextType(int type);          // text, memo, char
bool isNumericType(int type);

inline constexpr long defaultTextSize = 255;

} // namespace dao::detail
