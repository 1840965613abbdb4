// Field texts of the clipboard exports; see ExportVeldTekst.h.
#include "ExportVeldTekst.h"

#include "TabVeld.h"
#include "TekstHulp.h"
#include "views/KolomOpmaak.h"

#include <algorithm>
#include <charconv>

namespace kpw {

namespace {

bool isGetalType(int daoType)
{
    switch (daoType) {
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbSingle:
    case dao::dbDouble:
    case dao::dbDecimal:
    case dao::dbNumeric:
    case dao::dbBigInt:
    case dao::dbFloat:
        return true;
    default:
        return false;
    }
}

// "yyyy-mm-dd" alone as "dd-mm-yyyy"; false for any other text.
bool alsDatum(std::string_view iso, std::string& uit)
{
    // Tests that n characters from van are all ASCII digits; it runs only after the length check,
    // so every index stays below 10.
    const auto cijfers = [&](size_t van, size_t n) {
        for (size_t i = van; i < van + n; ++i)
            if (iso[i] < '0' || iso[i] > '9')
                return false;
        return true;
    };
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-' || !cijfers(0, 4) || !cijfers(5, 2) || !cijfers(8, 2))
        return false;
    uit.append(iso.substr(8, 2)).append(1, '-').append(iso.substr(5, 2)).append(1, '-').append(iso.substr(0, 4));
    return true;
}

} // namespace

ExportVeldTekst::ExportVeldTekst(const QLocale& locale)
    : m_locale(locale)
    , m_getal(locale)
{
    // The zero text is built once with the same writer and two decimals, so loon can drop a zero
    // amount by comparing strings.
    m_getal.schrijf(0.0, 2, true, m_nul);
}

int ExportVeldTekst::decimalenVan(const QString& notatie)
{
    if (notatie.isEmpty())
        return 2;
    // Example: "#,##0.000000" has 12 characters with the point at index 5, so 12 - 5 - 1 = 6
    // decimals; "#,##0" has no point and gives 0; more than 15 is cut to 15.
    const qsizetype punt = notatie.indexOf(QLatin1Char('.'));
    return punt < 0 ? 0 : static_cast<int>(std::min<qsizetype>(notatie.size() - punt - 1, 15));
}

void ExportVeldTekst::overig(const dao::Value& waarde, int daoType, std::string& uit) const
{
    if (waarde.IsNull())
        return;
    // The text of a date field goes to the column formatter below, like every value that is not a
    // text.
    if (waarde.IsText() && daoType != dao::dbDate) {
        alsVeld(kaleTekst(std::get<std::string>(waarde.Raw())), uit);
        return;
    }
    alsVeld(KolomOpmaak().tekst(waarde, daoType, m_locale).trimmed().toStdString(), uit);
}

void ExportVeldTekst::grootboek(const dao::Value& waarde, int daoType, std::string& uit, int decimalen) const
{
    // A 32-bit integer is written as bare digits without grouping; a Null one leaves the field
    // empty.
    if (daoType == dao::dbLong) {
        if (!waarde.IsNull())
            uit += std::to_string(waarde.AsInt64());
        return;
    }
    if (daoType == dao::dbDouble) {
        metDecimalen(waarde.AsDouble(), decimalen, uit);
        return;
    }
    overig(waarde, daoType, uit);
}

void ExportVeldTekst::grootboek(const dao::Cursor::FieldView& veld, int daoType, std::string& uit, int decimalen) const
{
    using Soort = dao::Cursor::FieldView;
    // Null writes nothing, except for a double, which the branch below writes as zero with the
    // column's decimals.
    if (veld.kind == Soort::Null && daoType != dao::dbDouble)
        return;
    if (daoType == dao::dbLong && veld.kind == Soort::Integer) {
        // 24 bytes hold any 64-bit integer, which has at most 20 characters with its sign.
        char buffer[24];
        uit.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, veld.integer).ptr);
        return;
    }
    if (daoType == dao::dbDouble && (veld.kind == Soort::Real || veld.kind == Soort::Null)) {
        metDecimalen(veld.kind == Soort::Real ? veld.real : 0.0, decimalen, uit);
        return;
    }
    if (veld.kind == Soort::Text && daoType != dao::dbLong && daoType != dao::dbDouble) {
        if (daoType != dao::dbDate) {
            alsVeld(kaleTekst(veld.text), uit);
            return;
        }
        // A date text that is not exactly yyyy-mm-dd falls through and is formatted from a value.
        if (alsDatum(veld.text, uit))
            return;
    }
    grootboek(veld.ToValue(), daoType, uit, decimalen);
}

void ExportVeldTekst::loon(const dao::Value& waarde, int daoType, std::string& uit) const
{
    if (!isGetalType(daoType)) {
        overig(waarde, daoType, uit);
        return;
    }
    if (waarde.IsNull())
        return;
    const auto begin = uit.size();
    bedrag(waarde.AsDouble(), uit);
    // What was appended since begin is compared with the zero text, and a match is cut off again,
    // so zero leaves the field empty.
    if (uit.compare(begin, std::string::npos, m_nul) == 0)
        uit.resize(begin);
}

} // namespace kpw
