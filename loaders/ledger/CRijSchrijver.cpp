// Binding and storing one row through a prepared statement.
#include "CRijSchrijver.h"

#include "CDatabaseFout.h"
#include "TekstHulp.h"

CRijSchrijver::CRijSchrijver(std::unique_ptr<dao::Statement> statement)
    : m_statement(std::move(statement))
{
}

// Binds to the current column and then moves on one. An empty text is bound as Null, and the
// column still advances, so later binds keep table order.
CRijSchrijver& CRijSchrijver::Tekst(std::string_view tekst, std::size_t maxTekens)
{
    // A text of at most maxTekens bytes has at most that many characters.
    if (tekst.empty())
        m_statement->BindNull(m_kolom);
    else if (tekst.size() <= maxTekens)
        m_statement->BindText(m_kolom, tekst);
    else
        m_statement->BindText(m_kolom, utf8Links(tekst, maxTekens));
    ++m_kolom;
    return *this;
}

CRijSchrijver& CRijSchrijver::Datum(const CDatum& datum)
{
    if (datum.IsLeeg()) {
        m_statement->BindNull(m_kolom);
    } else {
        // Consecutive rows with an equal date reuse the stored ISO text. A new date is formatted
        // once and then remembered.
        if (!(datum == m_laatsteDatum)) {
            m_laatsteIso = datum.AlsIso();
            m_laatsteDatum = datum;
        }
        m_statement->BindText(m_kolom, m_laatsteIso);
    }
    ++m_kolom;
    return *this;
}

CRijSchrijver& CRijSchrijver::Getal(double getal)
{
    // Columns count from 1. The post-increment binds the current column first and then advances.
    m_statement->BindDouble(m_kolom++, getal);
    return *this;
}

CRijSchrijver& CRijSchrijver::Geheel(long long getal)
{
    m_statement->BindInt64(m_kolom++, getal);
    return *this;
}

void CRijSchrijver::Opslaan()
{
    // Reset before Execute, so the next row binds from the first column even when this one is
    // refused and throws.
    m_kolom = 1;
    // Cleared first, so the description thrown belongs to this Execute and not to an earlier call.
    dao::ClearError();
    if (!m_statement->Execute())
        throw CDatabaseFout(dao::LastError().Description);
}
