// The grid table model; see GridModel.h.
#include "GridModel.h"

#include "RijCache.h"

#include <dao/Cursor.h>

#include <limits>

namespace kpw {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel() = default;

// Clears everything except the locale. Callers wrap it in beginResetModel/endResetModel, because
// the row and column counts drop to 0 here.
void GridModel::vergeet()
{
    m_cache.reset();
    m_opmaak.clear();
    m_namen.clear();
    m_koppen.clear();
    m_rijen = 0;
    m_leesFout = false;
    m_sql.clear();
    m_db.reset();
}

namespace {

// The first rows of sql read through a new cursor; nullptr when it cannot be opened or read.
std::unique_ptr<RijCache> leesEerste(const std::shared_ptr<dao::Database>& db, const std::string& sql,
                                     std::vector<dao::Value> parameters)
{
    auto cursor = dao::Cursor::Open(db, sql, std::move(parameters));
    if (cursor == nullptr)
        return nullptr;
    auto cache = std::make_unique<RijCache>(std::move(cursor));
    // The first block is read here, before the model is touched, so a query that opens but fails
    // on its first read still counts as a failure. vervangQuery relies on this to keep its old
    // rows.
    if (cache->leesVerder() < 0)
        return nullptr;
    return cache;
}

} // namespace

void GridModel::neemOver(std::unique_ptr<RijCache> cache, std::shared_ptr<dao::Database> db, const std::string& sql)
{
    m_cache = std::move(cache);
    // New formats start as default KolomOpmaak values. m_namen is appended to, so neemOver needs
    // vergeet to have emptied it first, or names from the previous query would stay in front.
    m_opmaak.resize(static_cast<size_t>(m_cache->kolommen()));
    for (int k = 0; k < m_cache->kolommen(); ++k)
        m_namen.push_back(QString::fromStdString(m_cache->cursor().FieldName(k)));
    // The rows of the first block are set directly, without beginInsertRows, because the caller is
    // inside a model reset.
    m_rijen = static_cast<int>(m_cache->bekendeRijen());
    m_sql = sql;
    m_db = std::move(db);
}

bool GridModel::setQuery(std::shared_ptr<dao::Database> db, const std::string& sql, std::vector<dao::Value> parameters)
{
    beginResetModel();
    vergeet();
    // The locale is taken again at each query, so changed regional settings show up with the next
    // query.
    m_locale = QLocale();
    auto cache = leesEerste(db, sql, std::move(parameters));
    const bool gelukt = cache != nullptr;
    if (gelukt)
        neemOver(std::move(cache), std::move(db), sql);
    endResetModel();
    return gelukt;
}

bool GridModel::vervangQuery(std::shared_ptr<dao::Database> db, const std::string& sql)
{
    // Reading happens before any reset, so on failure the views keep the old rows and nothing is
    // emitted.
    auto cache = leesEerste(db, sql, {});
    if (cache == nullptr)
        return false;
    beginResetModel();
    vergeet();
    m_locale = QLocale();
    neemOver(std::move(cache), std::move(db), sql);
    endResetModel();
    return true;
}

void GridModel::leeg()
{
    beginResetModel();
    vergeet();
    endResetModel();
}

bool GridModel::sorteer(int kolom, bool aflopend)
{
    if (!m_cache || kolom < 0 || kolom >= columnCount())
        return false;
    // The new cursor sorts on the column's field name. The current cursor is left alone until the
    // new one exists, so a failure changes nothing.
    auto cursor = m_cache->cursor().Sorted(m_cache->cursor().FieldName(kolom), aflopend);
    if (!cursor)
        return false;
    auto cache = std::make_unique<RijCache>(std::move(cursor));
    // The same rows in another order: what is known of their number still holds.
    cache->zetBekend(m_cache->bekendeRijen(), m_cache->aantalBekend());
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_cache = std::move(cache);
    // The new cursor has not failed a read yet, so a read failure of the old cursor no longer
    // stops fetchMore.
    m_leesFout = false;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

std::string GridModel::huidigeQuery() const
{
    return m_cache ? m_cache->cursor().SQL() : std::string();
}

std::vector<dao::Value> GridModel::parameters() const
{
    return m_cache ? m_cache->cursor().Parameters() : std::vector<dao::Value>();
}

QString GridModel::veldNaam(int kolom) const
{
    return kolom >= 0 && kolom < static_cast<int>(m_namen.size()) ? m_namen[static_cast<size_t>(kolom)] : QString();
}

int GridModel::veldType(int kolom) const
{
    return m_cache ? m_cache->cursor().FieldType(kolom) : dao::dbText;
}

int GridModel::kolomVan(const QString& naam) const
{
    for (int k = 0; k < columnCount(); ++k)
        if (veldNaam(k).compare(naam, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

void GridModel::setKolomOpmaak(int kolom, const KolomOpmaak& opmaak)
{
    // An out-of-range column is ignored, and so is an unchanged format, which sends no signal.
    if (kolom < 0 || kolom >= columnCount() || m_opmaak[static_cast<size_t>(kolom)] == opmaak)
        return;
    m_opmaak[static_cast<size_t>(kolom)] = opmaak;
    // The whole known height of the column is refreshed in the two roles that depend on the
    // format.
    if (m_rijen > 0)
        emit dataChanged(index(0, kolom), index(m_rijen - 1, kolom), {Qt::DisplayRole, Qt::TextAlignmentRole});
}

KolomOpmaak GridModel::kolomOpmaak(int kolom) const
{
    return kolom >= 0 && kolom < columnCount() ? m_opmaak[static_cast<size_t>(kolom)] : KolomOpmaak{};
}

void GridModel::zetGrootboekOpmaak()
{
    for (int k = 0; k < columnCount(); ++k)
        setKolomOpmaak(k, KolomOpmaak::grootboek(veldNaam(k), veldType(k)));
}

long GridModel::aantalRijen()
{
    // leerAantal fails: -1, and the rows already shown stay as they are.
    if (!m_cache || !m_cache->leerAantal())
        return -1;
    toonNieuweRijen();
    return m_cache->bekendeRijen();
}

void GridModel::toonNieuweRijen()
{
    // Qt counts rows as int, so a larger count is clamped. With 3,000,000,000 rows known,
    // 2,147,483,647 are shown and the rest cannot be reached.
    const long bekend = std::min<long>(m_cache->bekendeRijen(), std::numeric_limits<int>::max());
    if (bekend <= m_rijen)
        return;
    // Only the new rows are announced. With 200 shown and 450 known, this inserts rows 200 to 449.
    beginInsertRows(QModelIndex(), m_rijen, static_cast<int>(bekend) - 1);
    m_rijen = static_cast<int>(bekend);
    endInsertRows();
}

const dao::Value* GridModel::waarde(int rij, int kolom) const
{
    // Rows the views have not been told of are not served, even when the cache already holds them.
    if (!m_cache || rij < 0 || rij >= m_rijen)
        return nullptr;
    return m_cache->waarde(rij, kolom);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rijen;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_cache ? 0 : m_cache->kolommen();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return QVariant();
    const int kolom = index.column();
    if (role == Qt::TextAlignmentRole)
        return index.row() < m_rijen ? QVariant(int(m_opmaak[static_cast<size_t>(kolom)].uitlijningVoor(veldType(kolom))))
                                     : QVariant();
    if (role != Qt::DisplayRole && role != WaardeRol)
        return QVariant();
    const dao::Value* w = waarde(index.row(), kolom);
    if (w == nullptr)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_opmaak[static_cast<size_t>(kolom)].tekst(*w, veldType(kolom), m_locale);
    if (w->IsInteger())
        return QVariant::fromValue(static_cast<qlonglong>(w->AsInt64()));
    if (w->IsReal())
        return w->AsDouble();
    if (w->IsText())
        return QString::fromStdString(std::get<std::string>(w->Raw()));
    return QVariant();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role != Qt::DisplayRole || section < 0 || section >= columnCount())
            return QVariant();
        const auto kop = static_cast<size_t>(section);
        return kop < m_koppen.size() && !m_koppen[kop].isEmpty() ? m_koppen[kop] : veldNaam(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0
        || section >= columnCount())
        return false;
    // Captions grow lazily to the column count. vergeet empties them at every query.
    m_koppen.resize(static_cast<size_t>(columnCount()));
    m_koppen[static_cast<size_t>(section)] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    // More is offered while the count is still unknown, or while the known count exceeds the rows
    // shown, and never after a failed read.
    return !parent.isValid() && m_cache && !m_leesFout
        && (!m_cache->aantalBekend() || m_cache->bekendeRijen() > m_rijen);
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // A grid that keeps asking is heading for the end: learn where it is, so that the last rows
    // are one jump away instead of a read of every block before them.
    const bool gelukt = m_cache->bekendeRijen() < rijenVoorTellen ? m_cache->leesVerder() >= 0 : m_cache->leerAantal();
    // A read that failed (a closed database) would fail again: the rows shown are all there is.
    m_leesFout = !gelukt;
    if (gelukt)
        toonNieuweRijen();
}

} // namespace kpw
