// Field: a column of a table definition. A field of a stored table renames its column when
// its name is set, and changes the column when Required or DefaultValue is set.
#include "ColumnType.h"
#include "ErrorState.h"
#include "SqlText.h"
#include "TableRebuild.h"

#include <dao/Dao.h>

namespace dao {

namespace {
constexpr const char* source = "DAO.Field";

std::string boolText(bool b) { return b ? "True" : "False"; }

std::optional<bool> parseBool(const std::string& text)
{
    const std::string_view t = detail::trim(text);
    if (detail::equalsNoCase(t, "true") || detail::equalsNoCase(t, "yes") || t == "-1" || t == "1")
        return true;
    if (detail::equalsNoCase(t, "false") || detail::equalsNoCase(t, "no") || t == "0")
        return false;
    return std::nullopt;
}
}

Field::Field(std::string name, int type, long size)
    : m_name(std::move(name)), m_type(type), m_size(detail::fixedSize(type))
{
    // Jet ignores the size given for types of a fixed size (a Long created with 16 is 4).
    if (m_size == 0 && (type == dbText || type == dbChar))
        m_size = size > 0 ? size : detail::defaultTextSize;
}

bool Field::SetName(const std::string& name)
{
    if (detail::trim(name).empty())
        return detail::fail(errInvalidOperation, "Invalid field name.", source);
    if (m_connection) {
        if (!m_connection->checkOpen(source))
            return false;
        const std::string sql = "ALTER TABLE " + detail::quoteIdentifier(m_tableName) + " RENAME COLUMN " +
                                detail::quoteIdentifier(m_name) + " TO " + detail::quoteIdentifier(name);
        bool done = false;
        {
            // SQLite refuses the rename while any view of the file fails to compile; the table
            // is then rebuilt instead, and the refusal counts for nothing.
            FirstFailure rename;
            done = m_connection->executeSimple(sql, source);
            rename.Forget();
        }
        if (!done) {
            Field renamed = *this;
            renamed.m_name = name;
            if (!detail::changeColumn(m_connection, m_tableName, m_name, renamed, source))
                return false;
        }
    }
    m_name = name;
    return true;
}

std::optional<std::string> Field::Property(const std::string& name) const
{
    if (detail::equalsNoCase(name, "Name"))
        return m_name;
    if (detail::equalsNoCase(name, "Type"))
        return std::to_string(m_type);
    if (detail::equalsNoCase(name, "Size"))
        return std::to_string(m_size);
    if (detail::equalsNoCase(name, "Attributes"))
        return std::to_string(m_attributes);
    if (detail::equalsNoCase(name, "DefaultValue"))
        return m_defaultValue;
    if (detail::equalsNoCase(name, "Required"))
        return boolText(m_required);
    if (detail::equalsNoCase(name, "AllowZeroLength"))
        return boolText(m_allowZeroLength);
    if (detail::equalsNoCase(name, "ForeignName"))
        return m_foreignName;
    detail::fail(errItemNotFound, "Property not found.", source);
    return std::nullopt;
}

bool Field::SetProperty(const std::string& name, const std::string& value)
{
    if (detail::equalsNoCase(name, "Name"))
        return SetName(value);
    if (detail::equalsNoCase(name, "ForeignName")) {
        m_foreignName = value;
        return true;
    }
    const bool isDefault = detail::equalsNoCase(name, "DefaultValue");
    const bool isRequired = detail::equalsNoCase(name, "Required");
    const bool isZeroLength = detail::equalsNoCase(name, "AllowZeroLength");
    if (!isDefault && !isRequired && !isZeroLength) {
        return detail::fail(detail::equalsNoCase(name, "Type") || detail::equalsNoCase(name, "Size") ||
                                    detail::equalsNoCase(name, "Attributes")
                                ? errInvalidOperation
                                : errItemNotFound,
                            "Property not found or read-only: " + name + ".", source);
    }
    std::optional<bool> flag;
    if (!isDefault && !(flag = parseBool(value)))
        return detail::fail(errTypeConversion, "Data type conversion error.", source);
    if (isZeroLength) {
        // SQLite stores an empty text in every column; the flag is kept but not enforced.
        m_allowZeroLength = *flag;
        return true;
    }
    Field changed = *this;
    if (isDefault)
        changed.m_defaultValue = value;
    else
        changed.m_required = *flag;
    if (m_connection && !detail::changeColumn(m_connection, m_tableName, m_name, changed, source))
        return false;
    *this = std::move(changed);
    return true;
}

} // namespace dao
