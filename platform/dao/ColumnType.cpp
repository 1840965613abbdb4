// Mapping between DAO field types and SQLite declared column types.
#include "ColumnType.h"

#include "SqlText.h"

#include <dao/Dao.h>

#include <array>

namespace dao::detail {

namespace {
// One declared-type name, matched as a case-insensitive prefix, and the DAO type it stands for.
struct TypeName {
    const char* name;
    int type;
};

// Longest names first where one starts another (LONGBINARY before LONG).
constexpr std::array<TypeName, 24> typeNames{{
    {"COUNTER", dbLong},       {"AUTOINCREMENT", dbLong}, {"LONGBINARY", dbLongBinary},
    {"LONGTEXT", dbMemo},      {"LONG", dbLong},          {"BIT", dbBoolean},
    {"BOOLEAN", dbBoolean},    {"YESNO", dbBoolean},      {"BYTE", dbByte},
    {"SHORT", dbInteger},      {"SMALLINT", dbInteger},   {"CURRENCY", dbCurrency},
    {"SINGLE", dbSingle},      {"DOUBLE", dbDouble},      {"DATETIME", dbDate},
    {"TIMESTAMP", dbTimeStamp}, {"TIME", dbTime},          {"DATE", dbDate},
    {"MEMO", dbMemo},          {"VARCHAR", dbText},       {"TEXT", dbText},
    {"CHAR", dbChar},          {"NUMERIC", dbNumeric},    {"DECIMAL", dbDecimal},
}};

// Searched only when no name in typeNames matched, so these names never shadow those. INTEGER
// comes before INT for the same prefix reason.
constexpr std::array<TypeName, 13> moreTypeNames{{
    {"GUID", dbGUID},     {"BIGINT", dbBigInt},      {"VARBINARY", dbVarBinary},
    {"BINARY", dbBinary}, {"BLOB", dbLongBinary},    {"FLOAT", dbFloat},
    {"REAL", dbDouble},   {"INTEGER", dbLong},       {"INT", dbLong},
    {"CLOB", dbMemo},     {"LOGICAL", dbBoolean},    {"MONEY", dbCurrency},
    {"STRING", dbText},
}};

// Reads the number between the first '(' and the ')' after it: "TEXT(50)" gives 50. No
// parentheses, a non-positive number, or text parseInteger yields nothing for all give 0.
long sizeInParentheses(std::string_view declared)
{
    const auto open = declared.find('(');
    const auto close = declared.find(')', open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return 0;
    const auto size = parseInteger(declared.substr(open + 1, close - open - 1));
    return size && *size > 0 ? static_cast<long>(*size) : 0;
}

// The name written for a new column. Each is found again by parseDeclaredType as the same type,
// e.g. "SHORT" as dbInteger and "TIME" after "TIMESTAMP" fails to match. Any type not listed is
// written as TEXT.
const char* nameOf(int type)
{
    switch (type) {
    case dbBoolean: return "BIT";
    case dbByte: return "BYTE";
    case dbInteger: return "SHORT";
    case dbLong: return "LONG";
    case dbCurrency: return "CURRENCY";
    case dbSingle: return "SINGLE";
    case dbDouble: return "DOUBLE";
    case dbDate: return "DATETIME";
    case dbBinary: return "BINARY";
    case dbLongBinary: return "LONGBINARY";
    case dbMemo: return "LONGTEXT";   // TEXT affinity: "0012" stays text
    case dbGUID: return "GUID";
    case dbBigInt: return "BIGINT";
    case dbVarBinary: return "VARBINARY";
    case dbChar: return "CHAR";
    case dbNumeric: return "NUMERIC";
    case dbDecimal: return "DECIMAL";
    case dbFloat: return "FLOAT";
    case dbTime: return "TIME";
    case dbTimeStamp: return "TIMESTAMP";
    default: return "TEXT";
    }
}
}

// Byte widths of the fixed-size types. Text, memo, binary and unlisted types give 0, which
// parseDeclaredType replaces for text and char.
long fixedSize(int type)
{
    switch (type) {
    case dbBoolean: case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong: case dbSingle: return 4;
    case dbCurrency: case dbDouble: case dbDate: case dbBigInt: case dbFloat:
    case dbTime: case dbTimeStamp: return 8;
    case dbGUID: return 16;
    case dbNumeric: case dbDecimal: return 17;
    default: return 0;
    }
}

bool isTextType(int type) { return type == dbText || type == dbMemo || type == dbChar; }

bool isNumericType(int type)
{
    switch (type) {
    case dbBoolean: case dbByte: case dbInteger: case dbLong: case dbCurrency: case dbSingle:
    case dbDouble: case dbBigInt: case dbNumeric: case dbDecimal: case dbFloat:
        return true;
    default:
        return false;
    }
}

ColumnType parseDeclaredType(std::string_view declared, bool onlyPrimaryKey)
{
    const std::string_view d = trim(declared);
    ColumnType result;
    // A sole key column declared exactly INTEGER is SQLite's rowid alias, so it reads as a known
    // auto-increment Long of 4 bytes.
    if (onlyPrimaryKey && equalsNoCase(d, "INTEGER")) {
        result = {dbLong, 4, true, true};
        return result;
    }
    int type = dbText;
    bool found = false;
    for (const auto* table : {typeNames.data(), moreTypeNames.data()}) {
        const size_t count = table == typeNames.data() ? typeNames.size() : moreTypeNames.size();
        for (size_t i = 0; i < count && !found; ++i) {
            // The first prefix hit wins and ends both loops: "LONGTEXT" hits LONGTEXT before LONG,
            // and "INT" only matches in the second table.
            if (startsWithNoCase(d, table[i].name)) {
                type = table[i].type;
                found = true;
                // Only COUNTER and AUTOINCREMENT, the first two entries of the first table, mark
                // an auto-increment column.
                result.autoIncrement = i < 2 && table == typeNames.data();
            }
        }
        if (found)
            break;
    }
    result.type = type;
    result.known = found;
    result.size = fixedSize(type);
    // Text and char take their length from the parentheses. Memo keeps the 0 from fixedSize, and
    // an unmatched name falls to text with 0.
    if (isTextType(type) && type != dbMemo)
        result.size = found ? sizeInParentheses(d) : 0;
    // E.g. "VARCHAR(40)" keeps 40, while "CHAR" or an unmatched "NVARCHAR(10)" gets 255.
    if (result.size == 0 && (type == dbText || type == dbChar))
        result.size = defaultTextSize;
    return result;
}

std::string declaredType(int type, long size, bool autoIncrement)
{
    // The auto-increment form ignores type and size. Read back, it is a Long only while it is the
    // table's sole key column.
    if (autoIncrement)
        return "INTEGER PRIMARY KEY";
    std::string out = nameOf(type);
    // E.g. dbText with size 0 gives "TEXT(255) COLLATE NOCASE", and dbMemo gives "LONGTEXT COLLATE
    // NOCASE" with no length.
    if (type == dbText || type == dbChar)
        out += "(" + std::to_string(size > 0 ? size : defaultTextSize) + ")";
    if (isTextType(type))
        out += " COLLATE NOCASE";
    return out;
}

} // namespace dao::detail
