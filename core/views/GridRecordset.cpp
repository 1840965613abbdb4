// The rows handle of a grid; see GridRecordset.h.
#include "GridRecordset.h"

namespace kpw {

GridRecordset::GridRecordset(std::shared_ptr<dao::Database> db, std::string sql, std::vector<dao::Value> parameters)
    : m_db(std::move(db)), m_sql(std::move(sql)), m_parameters(std::move(parameters))
{
}

long GridRecordset::RecordCount() const
{
    // Only a successful count is kept. A failure leaves -1, so the next call counts again.
    if (m_aantal < 0) {
        // The count uses its own cursor, which is dropped right after, so the grid's reading
        // position is never disturbed.
        const auto cursor = OpenCursor();
        m_aantal = cursor ? cursor->Count() : -1;
    }
    return m_aantal;
}

std::unique_ptr<dao::Cursor> GridRecordset::OpenCursor() const
{
    if (isNull())
        return nullptr;
    return dao::Cursor::Open(m_db, m_sql, m_parameters);
}

} // namespace kpw
