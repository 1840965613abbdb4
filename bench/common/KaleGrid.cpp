// A plain Qt grid of texts; see KaleGrid.h.
#include "KaleGrid.h"

#include <QHeaderView>

#include <sqlite3.h>

#include <algorithm>

// Headers come from the statement's column names. The cells are stored row by row, each row
// holding one text per column.
int TekstModel::vul(sqlite3_stmt* st, int rijen)
{
    beginResetModel();
    m_koppen.clear();
    m_cellen.clear();
    m_rijen = 0;
    const int kolommen = sqlite3_column_count(st);
    for (int k = 0; k < kolommen; ++k)
        m_koppen << QString::fromUtf8(sqlite3_column_name(st, k));
    // The count is tested before stepping, so no row past the limit is consumed.
    while (m_rijen < rijen && sqlite3_step(st) == SQLITE_ROW) {
        for (int k = 0; k < kolommen; ++k)
            m_cellen.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, k)),
                                                 sqlite3_column_bytes(st, k)));
        ++m_rijen;
    }
    // The reset lets the same statement be stepped from its first row in the next fill.
    sqlite3_reset(st);
    // Between beginResetModel and here, attached views drop their old indexes and then reread
    // counts and headers.
    endResetModel();
    return m_rijen;
}

int TekstModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : m_rijen;
}

int TekstModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_koppen.size());
}

QVariant TekstModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    // Only the display role carries text; every other role gets an empty variant.
    return tekst(index.row(), index.column());
}

QVariant TekstModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section out of range, or another role or orientation, falls back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_koppen.size())
        return m_koppen[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

KaleGrid::KaleGrid(QWidget* ouder) : m_view(ouder)
{
    m_view.setModel(&m_model);
    m_view.show();
}

int KaleGrid::vul(sqlite3_stmt* st, int rijen, const std::vector<const char*>& verborgen)
{
    const int gelezen = m_model.vul(st, rijen);
    // This stays -1 when every column is hidden, and kies then makes no row current.
    m_eersteKolom = -1;
    for (int k = 0; k < m_model.columnCount(); ++k) {
        const QString naam = m_model.headerData(k, Qt::Horizontal).toString();
        const bool verberg = std::any_of(verborgen.begin(), verborgen.end(), [&naam](const char* v) {
            // The names are compared case-insensitively, so "ID" hides a column named "id".
            return naam.compare(QLatin1String(v), Qt::CaseInsensitive) == 0;
        });
        m_view.setColumnHidden(k, verberg);
        if (!verberg && m_eersteKolom < 0)
            m_eersteKolom = k;
    }
    // This runs after hiding, so the current cell lands in the first shown column; with no rows it
    // does nothing.
    kies(0);
    pasAan();
    return gelezen;
}

void KaleGrid::kies(int rij)
{
    // A row at or past the row count is ignored.
    if (rij < m_model.rowCount() && m_eersteKolom >= 0)
        m_view.setCurrentIndex(m_model.index(rij, m_eersteKolom));
}

// Each shown column as wide as its caption or the widest text of the rows in view.
void KaleGrid::pasAan()
{
    const QFontMetrics tekst = m_view.fontMetrics();
    const QFontMetrics kop = m_view.horizontalHeader()->fontMetrics();
    // The row height is at least 1, which keeps the division below from dividing by zero.
    const int rijHoogte = std::max(1, m_view.verticalHeader()->defaultSectionSize());
    // One extra row covers a partly visible one, capped at the row count. Example: a viewport 600
    // high with 30-pixel rows measures 21 rows.
    const int inBeeld = std::min(m_model.rowCount(), m_view.viewport()->height() / rijHoogte + 1);
    constexpr int marge = 12;
    for (int k = 0; k < m_model.columnCount(); ++k) {
        if (m_view.isColumnHidden(k))
            continue;
        // The caption gets a margin on each side and a cell only one. Example: an 80-pixel caption
        // starts the width at 104.
        int breedte = kop.horizontalAdvance(m_model.headerData(k, Qt::Horizontal).toString()) + 2 * marge;
        for (int r = 0; r < inBeeld; ++r)
            breedte = std::max(breedte, tekst.horizontalAdvance(m_model.tekst(r, k)) + marge);
        m_view.setColumnWidth(k, breedte);
    }
}
