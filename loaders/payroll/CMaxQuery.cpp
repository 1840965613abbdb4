// Stored "Max..." queries of the payroll database, looked up once and run per id block.
#include "CMaxQuery.h"

#include <dao/Dao.h>

#include <stdexcept>

namespace {
// Prefers the database layer's last error text and uses the given message only when that text is
// empty.
[[noreturn]] void faalt(const std::string& standaard)
{
    const std::string& melding = dao::LastError().Description;
    throw std::runtime_error(melding.empty() ? standaard : melding);
}
} // namespace

CMaxQuery::CMaxQuery(dao::Database& database) : m_database(database) {}

CMaxQuery::~CMaxQuery() = default;

dao::QueryDef& CMaxQuery::query(const std::string& naam)
{
    // Each definition is fetched from the database once and then reused from the map.
    const auto gevonden = m_queries.find(naam);
    if (gevonden != m_queries.end())
        return *gevonden->second;
    auto definitie = m_database.QueryDefs().Item(naam);
    if (!definitie)
        faalt("Query '" + naam + "' ontbreekt.");
    return *m_queries.emplace(naam, std::move(definitie)).first->second;
}

long CMaxQuery::GetMax(const std::string& naam)
{
    dao::QueryDef& definitie = query(naam);
    // Only the first row and first column are read, so a forward-only recordset suffices.
    const auto rijen = definitie.OpenRecordset(dao::dbOpenForwardOnly);
    if (!rijen)
        faalt("Query '" + naam + "' mislukt.");
    if (rijen->IsEOF())
        return 0;
    const auto waarde = rijen->GetValue(0);
    // A missing value object is reported as a failed query.
    if (!waarde)
        faalt("Query '" + naam + "' mislukt.");
    return waarde->AsLong();
}
