// The payroll export's text; see LoonExport.h.
#include "LoonExport.h"

#include "ExportCursor.h"
#include "ExportVeldTekst.h"
#include "TabVeld.h"

#include <algorithm>

namespace kpw {

namespace {

// The most rows one Fetch asks for after the first row.
constexpr long kBlok = 256;

} // namespace

LoonExport::LoonExport(std::vector<ExportKolom> kolommen, long vanafKolom, const QLocale& locale)
    : m_locale(locale)
{
    const long aantal = static_cast<long>(kolommen.size());
    // A negative vanafKolom counts from the first column. laatsteVanGrid stays true only when the
    // grid's last column is itself visible.
    for (long k = std::max(0L, vanafKolom); k < aantal; ++k) {
        const ExportKolom& kolom = kolommen[static_cast<std::size_t>(k)];
        if (kolom.zichtbaar)
            m_kolommen.push_back({kolom.kop, kolom.veld, k == aantal - 1});
    }
}

// A TAB after every caption but that of the grid's last column: with that column hidden the
// line ends in a TAB.
std::string LoonExport::kopRegel() const
{
    std::string regel;
    for (const Kolom& kolom : m_kolommen) {
        alsVeld(kolom.kop.toStdString(), regel);
        if (!kolom.laatsteVanGrid)
            regel += '\t';
    }
    return regel;
}

void LoonExport::zetKopMetTotaal(std::string veld, std::function<QString(double)> kop)
{
    // With a header function set, the header is built from the sum of this field over the rows
    // written, not from vasteKop.
    m_totaalVeld = std::move(veld);
    m_kopMetTotaal = std::move(kop);
}

std::optional<QString> LoonExport::tekst(const GridRecordset& bron, const QString& vasteKop, long eerste, long laatste,
                                         const std::function<void(long)>& voortgang)
{
    // Reset on every call, so the failure and total of an earlier export do not carry over.
    m_fout = {};
    m_totaal = 0;
    if (eerste > laatste)
        std::swap(eerste, laatste);
    // The header line and one line per row asked for; rows the cursor does not reach stay empty.
    const long rijen = std::max(0L, laatste - eerste + 1);
    std::vector<std::string> regels(static_cast<std::size_t>(rijen) + 1);
    // The caller's row numbers start at 1 and the cursor's at 0. Rows 1 to 3 therefore seek to
    // position 0.
    if (!schrijfRijen(bron, eerste - 1, laatste - 1, regels, voortgang))
        return std::nullopt;
    const QString kop = m_kopMetTotaal ? m_kopMetTotaal(m_totaal) : vasteKop;

    // A header that is not empty is followed by a blank line. The lines are joined by CRLF, with
    // no CRLF after the last one.
    std::string tekst = kop.isEmpty() ? std::string() : kop.toStdString() + "\r\n\r\n";
    std::size_t lengte = tekst.size();
    for (const std::string& regel : regels)
        lengte += regel.size() + 2;
    tekst.reserve(lengte);
    for (std::size_t i = 0; i < regels.size(); ++i) {
        if (i > 0)
            tekst += "\r\n";
        tekst += regels[i];
    }
    return QString::fromStdString(tekst);
}

bool LoonExport::schrijfRijen(const GridRecordset& bron, long eerste, long laatste, std::vector<std::string>& regels,
                              const std::function<void(long)>& voortgang)
{
    // Its Failure() gives the database message for each failing step below.
    const dao::FirstFailure lezen;
    const auto cursor = bron.OpenCursor();
    std::vector<dao::Value> rij;
    // The first row is fetched before the field indexes are looked up, so an empty range returns
    // without needing them.
    if (!cursor || !cursor->Seek(std::max(0L, eerste)) || cursor->Fetch(1, rij) < 0) {
        m_fout = exportDatabaseFout(lezen.Failure());
        return false;
    }
    // Nothing at the first row asked for: every line stays empty, the header line too.
    if (rij.empty())
        return true;
    std::vector<std::string> velden;
    for (const Kolom& kolom : m_kolommen)
        velden.push_back(kolom.kop.isEmpty() ? std::string() : kolom.veld);
    const auto indexen = exportVeldIndexen(*cursor, velden, m_fout);
    if (!indexen)
        return false;
    int totaalIndex = -1;
    if (m_kopMetTotaal) {
        const auto index = exportVeldIndexen(*cursor, {m_totaalVeld}, m_fout);
        if (!index)
            return false;
        totaalIndex = index->front();
    }
    regels[0] = kopRegel();

    const ExportVeldTekst veldTekst(m_locale);
    // The first row is reused as the first block, so it is not fetched twice.
    std::vector<dao::Value> blok = std::move(rij);
    std::size_t inBlok = 0;
    const int breedte = cursor->FieldCount();
    for (long positie = eerste; positie <= laatste; ++positie) {
        // The block holds breedte values per row. For example, rows 0 to 599 are read as 1, 256,
        // 256 and 87 rows, since each fetch asks for no more than the rows still left.
        if (inBlok * breedte >= blok.size()) {
            blok.clear();
            inBlok = 0;
            if (cursor->Fetch(std::min(kBlok, laatste - positie + 1), blok) < 0) {
                m_fout = exportDatabaseFout(lezen.Failure());
                return false;
            }
            // When the cursor runs out early, the later lines stay empty and the export still
            // succeeds.
            if (blok.empty())
                break;
        }
        const dao::Value* waarden = blok.data() + inBlok * breedte;
        if (totaalIndex >= 0)
            m_totaal += waarden[totaalIndex].AsDouble();
        // The line index is shifted by one past the header line.
        std::string& regel = regels[static_cast<std::size_t>(positie - eerste) + 1];
        for (std::size_t k = 0; k < indexen->size(); ++k) {
            if (k > 0)
                regel += '\t';
            if (const int index = (*indexen)[k]; index >= 0)
                veldTekst.loon(waarden[index], cursor->FieldType(index), regel);
        }
        ++inBlok;
        // Reports how many rows are done so far, counted from 1.
        if (voortgang)
            voortgang(positie - eerste + 1);
    }
    return true;
}

} // namespace kpw
