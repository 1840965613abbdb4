// The text of the payroll clipboard export: the heading and a blank line when there is one,
// a header line of the grid's column captions and one line per row from the first to the last
// row asked for, lines joined by CR LF with none after the last. Columns are the shown grid
// columns from a first column on; numbers are written "#,##0.00", zero and Null empty. A last
// row beyond the end gives empty lines up to it. Rows are read through the database layer's
// cursor, from the first row asked for. No widgets. The rows are borrowed for the one call that
// reads them and kept by nobody here, so a close of their connection never finds them held.
#pragma once

#include "ExportKolom.h"
#include "Fout.h"
#include "views/GridRecordset.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kpw {

class LoonExport {
public:
    // kolommen: every column of the grid in order; vanafKolom: the first to consider (0-based).
    LoonExport(std::vector<ExportKolom> kolommen, long vanafKolom, const QLocale& locale = QLocale());

    // A heading that states a total of what it heads: made, once the rows are written, from the
    // sum of the field veld over the exported rows (Null counts 0). It takes the place of the
    // fixed heading that tekst() is given.
    void zetKopMetTotaal(std::string veld, std::function<QString(double totaal)> kop);

    // The text of rows eerste to laatste of bron, counted from 1, in either order. voortgang
    // hears the rows written. nullopt on failure, with the reason in fout().
    std::optional<QString> tekst(const GridRecordset& bron, const QString& kop, long eerste, long laatste,
                                 const std::function<void(long)>& voortgang = {});
    const Fout& fout() const { return m_fout; }

private:
    struct Kolom {
        QString kop;
        std::string veld;
        bool laatsteVanGrid = false;
    };
    std::string kopRegel() const;
    bool schrijfRijen(const GridRecordset& bron, long eerste, long laatste, std::vector<std::string>& regels,
                      const std::function<void(long)>& voortgang);

    std::vector<Kolom> m_kolommen;
    std::string m_totaalVeld;
    std::function<QString(double)> m_kopMetTotaal;
    double m_totaal = 0;
    QLocale m_locale;
    Fout m_fout;
};

} // namespace kpw
