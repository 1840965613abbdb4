// Reading the pick list's values; see BeschikbareWaarden.h.
#include "BeschikbareWaarden.h"

#include "CriteriumWaarden.h"
#include "KolomOpmaak.h"
#include "SelectieVoorwaarde.h"
#include "SqlNaam.h"
#include "TekstHulp.h"

#include <dao/Cursor.h>

#include <algorithm>
#include <charconv>
#include <dao/NoCase.h>

namespace kpw {
namespace {

constexpr const char* kBron = "dlg_Beschikbaarselectie.form)load";
constexpr long kBlok = 4096;

struct Meester {
    const char* veld;
    const char* tabel;
    const char* omschrijving;
};

constexpr Meester kMeesters[] = {
    {"dagboekcode", "_Dagboeken", "omschrijving"},
    {"grootboekrekeningcode", "_Grootboekrekeningen", "omschrijving"},
    {"relatiecode", "_Relaties", "naam"},
};

const Meester* meesterVan(const std::string& sVeld)
{
    for (const Meester& m : kMeesters) {
        if (gelijkeNaam(sVeld, m.veld))
            return &m;
    }
    return nullptr;
}

bool isMutaties(const std::string& sTabel)
{
    const auto p = sTabel.find('_');
    return p != std::string::npos && gelijkeNaam(sTabel.substr(p + 1), "mutaties");
}

Fout databaseFout()
{
    const dao::Error& e = dao::LastError();
    return Fout(e.Number ? e.Number : long{dao::errSql}, e.Description, kBron);
}

// A Double with two decimals, and with as many more as it holds within 15 significant digits:
// a picked 2.555 must select the rows that hold 2.555, not those of 2.56, and the binary noise
// of 0.1 + 0.2 is no value of its own.
std::string dubbelTekst(double d, QLocale locale)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    std::from_chars(buf, r.ptr, d);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString t = locale.toString(d, 'f', QLocale::FloatingPointShortest);
    const QString komma = locale.decimalPoint();
    qsizetype punt = t.indexOf(komma);
    if (punt < 0) {
        punt = t.size();
        t += komma;
    }
    while (t.size() - punt - komma.size() < 2)
        t += locale.zeroDigit();
    return t.toStdString();
}

// A text as its item: "<leeg>" when blank, else as a criterion writes it, so the stored text
// "<leeg>" shows quoted and each item selects its own rows.
std::string tekstItem(const std::string& t)
{
    return kaleTekst(t).empty() ? std::string(SelectieVoorwaarde::kLeeg) : CriteriumWaarden::Schrijf(t);
}

// The shown text of one value, by the list's rules for a column of that type.
std::string itemTekst(const dao::Value& v, int type, const QLocale& locale)
{
    if (v.IsNull())
        return SelectieVoorwaarde::kLeeg;
    if (v.IsText() && type != dao::dbDate)
        return tekstItem(std::get<std::string>(v.Raw()));
    if (type == dao::dbDouble)
        return dubbelTekst(v.AsDouble(), locale);
    return tekstItem(KolomOpmaak{}.tekst(v, type, locale).toStdString());
}

// Reads every row of the cursor in blocks and hands each row's values to `neem`.
template <typename Neem>
bool leesAlles(dao::Cursor& cursor, Neem neem)
{
    std::vector<dao::Value> blok;
    const int kolommen = cursor.FieldCount();
    for (;;) {
        blok.clear();
        const long n = cursor.Fetch(kBlok, blok);
        if (n < 0)
            return false;
        for (long r = 0; r < n; ++r)
            neem(&blok[static_cast<std::size_t>(r * kolommen)]);
        if (n < kBlok)
            return true;
    }
}

} // namespace

bool BeschikbareWaarden::IsCodeVeld(const std::string& sTabel, const std::string& sVeld)
{
    return isMutaties(sTabel) && meesterVan(sVeld) != nullptr;
}

namespace {

// Where a code's " - " may start: behind a quoted code's closing quote, else anywhere.
std::size_t naCodeQuotes(const std::string& t)
{
    if (t.empty() || t[0] != '"')
        return 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] != '"')
            continue;
        if (i + 1 < t.size() && t[i + 1] == '"')
            ++i;
        else
            return i + 1;
    }
    return t.size();
}

} // namespace

std::string BeschikbareWaarden::KnipCode(const std::string& sTekst)
{
    const auto p = sTekst.find(" - ", std::max<std::size_t>(1, naCodeQuotes(sTekst)));
    return p != std::string::npos ? sTekst.substr(0, p) : sTekst;
}

std::string BeschikbareWaarden::Sleutel(const std::string& sTekst, bool bCodeVeld)
{
    if (!bCodeVeld)
        return sTekst;
    const auto p = sTekst.find(" - ", naCodeQuotes(sTekst));
    return p == std::string::npos ? sTekst : sTekst.substr(0, p);
}

Fout BeschikbareWaarden::Lees(const std::shared_ptr<dao::Database>& db, const std::string& sTabel,
                              const std::string& sVeld, const QLocale& locale, std::vector<WaardeItem>& uit)
{
    uit.clear();
    const auto streep = sTabel.find('_');
    if (streep == std::string::npos)
        return Fout(dao::errItemNotFound, "De tabelnaam " + sTabel + " heeft geen voorvoegsel.", kBron);
    const std::string f = SqlNaamTussenHaken(sVeld);
    const std::string t = SqlNaamTussenHaken(sTabel);
    // The column's declared type, which the collated column below no longer carries: a
    // statement prepared only, never stepped.
    auto kolom = dao::Cursor::Open(db, "select " + f + " from " + t);
    if (!kolom)
        return databaseFout();
    const int type = kolom->FieldType(0);
    kolom.reset();
    // Distinct and ordered with the folding that the selection's comparisons use, so the list
    // offers one value where "=" finds them all.
    const std::string gefold = f + " collate " + dao::noCaseCollation;
    auto cursor = dao::Cursor::Open(db, "select distinct " + gefold + " from " + t + " order by 1");
    if (!cursor)
        return databaseFout();
    const bool mutaties = isMutaties(sTabel);
    if (mutaties && (type == dao::dbDouble || gelijkeNaam(sVeld, "debet") || gelijkeNaam(sVeld, "credit")
                     || gelijkeNaam(sVeld, "koers")))
        return {};

    const Meester* meester = mutaties ? meesterVan(sVeld) : nullptr;
    if (!meester) {
        // Stored values that show alike (0.3 and 0.1 + 0.2) are one value of the list.
        const bool dubbel = type == dao::dbDouble;
        if (!leesAlles(*cursor, [&](const dao::Value* rij) {
                std::string tekst = itemTekst(rij[0], type, locale);
                if (!dubbel || uit.empty() || uit.back().tekst != tekst)
                    uit.push_back(WaardeLijstModel::maakItem(std::move(tekst)));
            }))
            return databaseFout();
        return {};
    }

    // A code with the description of its master row, found by one correlated lookup per value;
    // a Null code is looked up as the empty text.
    cursor.reset();
    const std::string m = SqlNaamTussenHaken(sTabel.substr(0, streep) + meester->tabel);
    const std::string zoek = " from " + m + " where [code] = ifnull(w.v, '') limit 1)";
    auto codes = dao::Cursor::Open(db, "select w.v, (select 1" + zoek + ", (select "
                                           + SqlNaamTussenHaken(meester->omschrijving) + zoek
                                           + " from (select distinct " + gefold + " as v from " + t
                                           + ") w order by w.v collate " + dao::noCaseCollation);
    if (!codes)
        return databaseFout();
    const bool gelukt = leesAlles(*codes, [&](const dao::Value* rij) {
        const std::string code = rij[0].IsNull() ? std::string() : CriteriumWaarden::Schrijf(rij[0].AsText());
        if (!rij[1].IsNull())
            uit.push_back(WaardeLijstModel::maakItem(code + " - " + (rij[2].IsNull() ? std::string() : rij[2].AsText())));
        else
            uit.push_back(WaardeLijstModel::maakItem(rij[0].IsNull() ? std::string(SelectieVoorwaarde::kLeeg) : code));
    });
    return gelukt ? Fout() : databaseFout();
}

} // namespace kpw
