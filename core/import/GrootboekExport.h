// The text of the ledger clipboard export: the heading and a blank line when there is one, a
// header line of field names and one line per row, fields separated by TAB and every line,
// the last too, ended by CR LF. The rows are read
// through the database layer's cursor block by block and written line by line to a scratch
// file of the user's runtime folder (never the data folder, which may be one to read only),
// then read back whole; the file is gone afterwards. No
// widgets: the export dialog puts the text on the clipboard. The rows are borrowed for the one
// call that reads them and kept by nobody here, so a close of their connection never finds
// them held.
#pragma once

#include "Fout.h"
#include "views/GridRecordset.h"

#include <QLocale>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kpw {

class GrootboekExport {
public:
    // velden: the field names of the exported columns in order; an empty name gives no header
    // entry and an empty field in every line.
    explicit GrootboekExport(std::vector<std::string> velden, const QLocale& locale = QLocale());

    // The number pattern of each exported column as its grid shows it, in the order of the
    // field names: a double is written with that pattern's decimals (ExportVeldTekst::
    // decimalenVan). Without patterns, or for a column past them, doubles get two.
    void zetGetalNotaties(const std::vector<QString>& notaties);

    // The heading, then the header line and the row lines of bron; no header line when there
    // are no rows (no file is written then). voortgang, when given, hears the number of rows written
    // so far now and then. nullopt on failure, with the reason in fout().
    std::optional<QString> tekst(const GridRecordset& bron, const QString& kop, const std::string& tijdelijkPad,
                                 const std::function<void(long)>& voortgang = {});
    const Fout& fout() const { return m_fout; }

    // The scratch file: one of this process in the user's runtime folder.
    static std::string tijdelijkPad();

private:
    bool schrijf(const GridRecordset& bron, std::FILE* bestand, const std::string& pad,
                 const std::function<void(long)>& voortgang);

    std::vector<std::string> m_velden;
    std::vector<int> m_decimalen;
    QLocale m_locale;
    Fout m_fout;
};

} // namespace kpw
