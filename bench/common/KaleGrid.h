// The plain Qt way to show a grid: a table model of texts, read through raw sqlite3 and refilled
// by a model reset, in a plain table view that hides the id columns by name, makes the first
// row current and fits its columns to the texts of the rows in view. The anchor that prices the
// widget work of a grid beside its SQL.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include <vector>

struct sqlite3_stmt;

class TekstModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads at most `rijen` rows of the prepared and bound statement as texts (a model reset);
    // the statement is reset after. Returns the rows read.
    int vul(sqlite3_stmt* st, int rijen);
    const QString& tekst(int rij, int kolom) const { return m_cellen[static_cast<size_t>(rij * m_koppen.size() + kolom)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_koppen;
    std::vector<QString> m_cellen;
    int m_rijen = 0;
};

class KaleGrid {
public:
    explicit KaleGrid(QWidget* ouder);

    // Shows at most `rijen` rows of the bound statement, hides the columns named in
    // `verborgen` (any case), makes the first row current and fits the columns. The rows read.
    int vul(sqlite3_stmt* st, int rijen, const std::vector<const char*>& verborgen);
    // Makes row `rij` current, in the first shown column.
    void kies(int rij);
    QTableView& view() { return m_view; }

private:
    void pasAan();

    int m_eersteKolom = 0;

    QTableView m_view;
    TekstModel m_model;
};
