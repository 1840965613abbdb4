// Prepared row inserts of the loaders' database writers.
#include "RijSchrijver.h"

#include "CDatabaseFout.h"
#include "InvoerHulp.h"

namespace {

// Wraps a name in double quotes and doubles each quote inside it, so a"b becomes "a""b" and any
// name stays a single identifier.
std::string gequoteerd(std::string_view naam)
{
    std::string uit = "\"";
    for (char c : naam) {
        if (c == '"')
            uit += '"';
        uit += c;
    }
    return uit + '"';
}

} // namespace

void meldDatabaseFout()
{
    const auto& fout = dao::LastError();
    throw CDatabaseFout(fout.Description.empty() ? "onbekende fout" : fout.Description);
}

RijSchrijver::RijSchrijver(dao::Database& database, std::string_view tabel, const Kolommen& kolommen)
{
    // For table T and columns a, b this builds INSERT INTO "T" ("a", "b") VALUES (?, ?); the
    // separator is written before every column but the first.
    std::string sql = "INSERT INTO " + gequoteerd(tabel) + " (";
    std::string waarden;
    for (const auto kolom : kolommen) {
        if (!waarden.empty()) {
            sql += ", ";
            waarden += ", ";
        }
        sql += gequoteerd(kolom);
        waarden += '?';
    }
    sql += ") VALUES (" + waarden + ")";
    m_statement = database.Prepare(sql);
    if (!m_statement)
        meldDatabaseFout();
}

RijSchrijver& RijSchrijver::Tekst(std::string_view waarde, std::size_t maxTekens)
{
    if (waarde.empty())
        return Leeg();
    // Parameter indexes start at 1: the pre-increment moves m_kolom from 0 to 1 for a row's first
    // value, and each bind, Null included, takes the next index.
    m_statement->BindText(++m_kolom, utf8LinkerDeel(waarde, maxTekens));
    return *this;
}

RijSchrijver& RijSchrijver::Geleend(std::string_view waarde, std::size_t maxTekens)
{
    if (waarde.empty())
        return Leeg();
    m_statement->BindTextBorrowed(++m_kolom, utf8LinkerDeel(waarde, maxTekens));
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
    if (datum.IsLeeg())
        return Leeg();
    char iso[16];
    m_statement->BindText(++m_kolom, {iso, schrijfIsoDatum(datum.Jaar(), datum.Maand(), datum.Dag(), iso)});
    return *this;
}

RijSchrijver& RijSchrijver::Datum(const DatumTijd& datum)
{
    // An invalid value is bound as Null, like an empty CDatum.
    return datum.geldig ? Tekst(datum.AlsIso()) : Leeg();
}

RijSchrijver& RijSchrijver::Leeg()
{
    m_statement->BindNull(++m_kolom);
    return *this;
}

bool RijSchrijver::VoegToe()
{
    // The column count is reset before Execute, so the next row binds from the first column again
    // even when this one is refused.
    m_kolom = 0;
    return m_statement->Execute();
}

void RijSchrijver::Opslaan()
{
    if (!VoegToe())
        meldDatabaseFout();
}
