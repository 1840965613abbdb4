// Index: the definition of an index of a table, by name and field list.
#include "SqlText.h"

#include <dao/Dao.h>

namespace dao {

void Index::SetFields(const std::string& fieldNamesSeparatedBySemicolon)
{
    m_fields.clear();
    std::string_view rest = fieldNamesSeparatedBySemicolon;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        std::string_view name = detail::trim(rest.substr(0, end));
        // "+Name" and "-Name" give the sort direction in DAO; the order is always ascending here.
        if (!name.empty() && (name.front() == '+' || name.front() == '-'))
            name.remove_prefix(1);
        if (!name.empty())
            m_fields.emplace_back(name);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

} // namespace dao
