// The SELECT text and description of a selection; see SelectieQuery.h.
#include "SelectieQuery.h"

#include "SelectieVoorwaarde.h"
#include "SqlNaam.h"
#include "TekstHulp.h"

#include <dao/Dao.h>

namespace kpw {
namespace {

constexpr const char* kCrLf = "\r\n";

// Table names compare by ASCII lower case, so the two payroll scratch tables get their id columns
// ahead of the shown fields whatever their case.
std::string voorvoegsel(const std::string& sTabel)
{
    const std::string t = asciiKleineLetters(sTabel);
    if (t == asciiKleineLetters(KladTabel::uitbetalingen))
        return "Select [inhoudingsplichtigeid], [looncomponentid], ";
    if (t == asciiKleineLetters(KladTabel::werknemers))
        return "Select [inhoudingsplichtigeid], [inkvv], [werknemerid], ";
    return "Select ";
}

// The DAO type of a field of the selection; Text when the collection does not know it.
int typeVan(const SelectieCriteriaCollectie& criteria, const std::string& sVeld)
{
    const auto e = criteria.Find(sVeld);
    return e ? e->DeType() : dao::dbText;
}

} // namespace

SelectieQuery SelectieQuery::Maak(const std::string& sTabel, const SelectieCriteriaCollectie& criteria,
                                  const std::vector<std::string>& velden, const std::vector<std::string>& sortering,
                                  bool bOplopend)
{
    SelectieQuery q;
    std::string waar;
    std::vector<std::string> waarOms;
    // Every criterion of the collection counts, shown or not. The first refused value stops the
    // build and returns only `fout`, with `sql` and `omschrijving` left empty. A criterion whose
    // SQL comes back empty adds nothing.
    for (int i = 0; i < criteria.Count(); ++i) {
        const SelectieCriteria& e = *criteria.At(i);
        const SelectieVoorwaarde v = SelectieVoorwaarde::Maak(e.Omschrijving(), e.Criterium1(), e.Criterium2(),
                                                              e.Operator(), e.DeType());
        if (!v.fout.empty()) {
            q.fout = v.fout;
            return q;
        }
        if (v.sql.empty())
            continue;
        // The first condition opens the WHERE clause and each later one joins with " and ". In the
        // description, every condition after the first starts with "en ".
        waar += (waar.empty() ? " where " : " and ") + v.sql;
        waarOms.push_back((waarOms.empty() ? "" : "en ") + v.omschrijving);
    }

    std::string lijst;          // as SQL
    std::string lijstOms;       // as the description shows it
    for (const std::string& veld : velden) {
        lijst += (lijst.empty() ? "" : ",") + SqlNaamTussenHaken(veld);
        lijstOms += (lijstOms.empty() ? "" : ",") + ("[" + veld + "]");
    }
    q.sql = voorvoegsel(sTabel) + lijst + " from " + SqlNaamTussenHaken(sTabel) + waar;
    std::vector<std::string>& regels = q.omschrijvingRegels;
    // The first line ends in " waarbij " only when a condition line follows.
    regels.push_back("Selecteer " + lijstOms + " van " + sTabel + (waarOms.empty() ? "" : " waarbij "));
    regels.insert(regels.end(), waarOms.begin(), waarOms.end());

    if (!sortering.empty()) {
        q.sql += " order by ";
        for (std::size_t i = 0; i < sortering.size(); ++i) {
            if (i > 0)
                q.sql += ", ";
            // Each sort field gets its term from its type in the collection, or from Text when the
            // collection lacks it. Each term carries the one shared direction.
            q.sql += SelectieVoorwaarde::sorteerTerm(sortering[i], typeVan(criteria, sortering[i])) + (bOplopend ? " asc " : " desc ");
            // Each sort field gets a line of its own, with a comma after every field but the last.
            // For sorting on "a" and "b": "op volgorde van a, " and "b (oplopend)".
            regels.push_back((i == 0 ? "op volgorde van " : "") + sortering[i] + (i + 1 < sortering.size() ? ", " : ""));
        }
        regels.back() += bOplopend ? " (oplopend)" : " (aflopend)";
    }
    // The lines are joined by CR LF, while `omschrijvingRegels` keeps them apart.
    for (const std::string& regel : regels)
        q.omschrijving += (q.omschrijving.empty() ? "" : kCrLf) + regel;
    return q;
}

} // namespace kpw
