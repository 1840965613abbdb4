// Prepared row inserts of the payroll writer.
#include "RijSchrijver.h"

#include "TekstHulp.h"

#include <stdexcept>

// For table T with columns a and b this prepares INSERT INTO [T] ([a], [b]) VALUES (?, ?): one
// placeholder per column, in list order. ClearError comes first, so a failing Prepare leaves its
// own error for the exception.
RijSchrijver::RijSchrijver(dao::Database& database, std::string_view tabel, const Kolommen& kolommen)
{
    std::string sql = "INSERT INTO [" + std::string(tabel) + "] (";
    std::string waarden;
    for (const auto kolom : kolommen) {
        if (!waarden.empty()) {
            sql += ", ";
            waarden += ", ";
        }
        sql += "[" + std::string(kolom) + "]";
        waarden += "?";
    }
    sql += ") VALUES (" + waarden + ")";
    dao::ClearError();
    m_statement = database.Prepare(sql);
    if (!m_statement)
        throw std::runtime_error(dao::LastError().Description);
}

RijSchrijver& RijSchrijver::Tekst(std::string_view waarde, std::size_t maxTekens)
{
    // An empty text still takes its column, as Null, so the placeholders after it keep their
    // positions.
    if (waarde.empty())
        return Leeg();
    // npos, the default, binds the text uncut. Every binder pre-increments m_kolom, so the first
    // value of a row goes to placeholder 1.
    if (maxTekens == std::string_view::npos)
        m_statement->BindText(++m_kolom, waarde);
    else
        m_statement->BindText(++m_kolom, utf8Links(waarde, maxTekens));
    return *this;
}

RijSchrijver& RijSchrijver::Geheel(long long waarde)
{
    m_statement->BindInt64(++m_kolom, waarde);
    return *this;
}

RijSchrijver& RijSchrijver::Reeel(double waarde)
{
    m_statement->BindDouble(++m_kolom, waarde);
    return *this;
}

RijSchrijver& RijSchrijver::Datum(const CDatum& datum)
{
    return datum.IsLeeg() ? Leeg() : Tekst(datum.AlsIso());
}

RijSchrijver& RijSchrijver::Datum(const DatumTijd& datum)
{
    return datum.geldig ? Tekst(datum.AlsIso()) : Leeg();
}

RijSchrijver& RijSchrijver::Leeg()
{
    m_statement->BindNull(++m_kolom);
    return *this;
}

bool RijSchrijver::VoegToe()
{
    // Reset before Execute, so the next row starts at placeholder 1 even when this one is refused.
    m_kolom = 0;
    dao::ClearError();
    return m_statement->Execute();
}
