// The table model of the grids: maps a row cache (RijCache over the database layer's cursor)
// onto Qt's model interface, with each column's format in its display and alignment roles.
// Rows arrive in blocks through canFetchMore/fetchMore; once the grid asks for more than two
// blocks the exact count is learned and every row is reachable, read around where the grid
// looks. Used by the ledger grid of the main window and by the data grid control.
#pragma once

#include "KolomOpmaak.h"

#include <dao/Dao.h>

#include <QAbstractTableModel>
#include <QLocale>

#include <memory>
#include <string>
#include <vector>

namespace kpw {

class RijCache;

class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The raw value of a cell (integer, double, text or an invalid QVariant for Null).
    static constexpr int WaardeRol = Qt::UserRole;
    // Rows read in blocks before fetchMore learns the exact count. A grid heading for the end
    // asks again at every block: each block more is a round of reading and drawing rows that
    // the jump leaves behind.
    static constexpr long rijenVoorTellen = 512;

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // Shows the rows of a SELECT on db with its parameters bound (a model reset; column formats
    // start empty). On failure the model shows nothing and the result is false (dao::LastError()).
    [[nodiscard]] bool setQuery(std::shared_ptr<dao::Database> db, const std::string& sql,
                                std::vector<dao::Value> parameters = {});
    // As setQuery, but on failure the model keeps the rows it showed (no reset).
    [[nodiscard]] bool vervangQuery(std::shared_ptr<dao::Database> db, const std::string& sql);
    // Shows nothing (a model reset): the cursor and the database are let go of.
    void leeg();
    // The SELECT shown; empty when nothing is shown.
    const std::string& query() const { return m_sql; }
    // The SELECT the rows are read through now: query() with the ORDER BY of the last sort.
    std::string huidigeQuery() const;
    // The values bound to the parameters of both queries.
    std::vector<dao::Value> parameters() const;
    // The database the rows are read from; empty when nothing is shown.
    const std::shared_ptr<dao::Database>& database() const { return m_db; }

    // The same rows ordered by a column, through a new cursor. Columns, their formats and what
    // the view keeps of them (hidden columns, widths) stay: a layout change, not a reset.
    // false with the rows unchanged when the new cursor fails (dao::LastError()).
    [[nodiscard]] bool sorteer(int kolom, bool aflopend);

    QString veldNaam(int kolom) const;
    // DAO type of a column (dbText out of range).
    int veldType(int kolom) const;
    // Index of the column of that field name (any case); -1 when there is none.
    int kolomVan(const QString& veldNaam) const;
    void setKolomOpmaak(int kolom, const KolomOpmaak& opmaak);
    KolomOpmaak kolomOpmaak(int kolom) const;
    // Gives every column the ledger grid's format (KolomOpmaak::grootboek).
    void zetGrootboekOpmaak();

    // Learns the exact count and makes every row reachable. Returns it; -1 on failure.
    long aantalRijen();
    // The value of a cell, read when needed; nullptr out of range or on a read failure.
    const dao::Value* waarde(int rij, int kolom) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column's caption in place of its field name, until the next query; the field name
    // (veldNaam) stays what lookups and exports use.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void vergeet();
    void neemOver(std::unique_ptr<RijCache> cache, std::shared_ptr<dao::Database> db, const std::string& sql);
    void toonNieuweRijen();

    std::shared_ptr<dao::Database> m_db;
    std::string m_sql;
    std::unique_ptr<RijCache> m_cache;
    std::vector<KolomOpmaak> m_opmaak;
    std::vector<QString> m_namen;   // the fields' names, asked for at every lookup and header
    std::vector<QString> m_koppen;  // captions shown in place of a name; empty: the name
    int m_rijen = 0;           // rows the views have been told of
    bool m_leesFout = false;   // fetchMore failed: no more rows are offered
    QLocale m_locale;
};

} // namespace kpw
