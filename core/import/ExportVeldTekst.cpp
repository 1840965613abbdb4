// Field texts of the clipboard exports; see ExportVeldTekst.h.
#include "ExportVeldTekst.h"

#include "TekstHulp.h"
#include "views/KolomOpmaak.h"

#include <charconv>
#include <cmath>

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

} // namespace

ExportVeldTekst::ExportVeldTekst(const QLocale& locale)
    : m_locale(locale)
    , m_komma(locale.decimalPoint().toStdString())
    , m_groep(locale.groupSeparator().toStdString())
{
}

void ExportVeldTekst::bedrag(double getal, std::string& uit) const
{
    // An exact half cent (only eighths are exact) rounds away from zero, as the grid shows it;
    // to_chars alone would round it to even.
    const double achtsten = getal * 8;
    if (std::abs(getal) < 1e12 && achtsten == std::floor(achtsten) && getal * 100 != std::floor(getal * 100))
        getal = std::nextafter(getal, getal > 0 ? HUGE_VAL : -HUGE_VAL);
    char buffer[400];
    const auto [einde, fout] = std::to_chars(buffer, buffer + sizeof buffer, getal, std::chars_format::fixed, 2);
    if (fout != std::errc() || !std::isfinite(getal)) {
        uit += KolomOpmaak::formatteer(getal, QStringLiteral("#,##0.00"), m_locale).toStdString();
        return;
    }
    const char* p = buffer;
    if (*p == '-') {
        uit += '-';
        ++p;
    }
    const char* punt = einde - 3;
    const auto cijfers = punt - p;
    for (auto i = 0; i < cijfers; ++i) {
        if (i > 0 && (cijfers - i) % 3 == 0)
            uit += m_groep;
        uit += p[i];
    }
    uit += m_komma;
    uit.append(punt + 1, 2);
}

void ExportVeldTekst::overig(const dao::Value& waarde, int daoType, std::string& uit) const
{
    if (waarde.IsNull())
        return;
    if (waarde.IsText() && daoType != dao::dbDate) {
        uit += kaleTekst(std::get<std::string>(waarde.Raw()));
        return;
    }
    uit += KolomOpmaak().tekst(waarde, daoType, m_locale).trimmed().toStdString();
}

void ExportVeldTekst::grootboek(const dao::Value& waarde, int daoType, std::string& uit) const
{
    if (daoType == dao::dbLong) {
        if (!waarde.IsNull())
            uit += std::to_string(waarde.AsInt64());
        return;
    }
    if (daoType == dao::dbDouble) {
        bedrag(waarde.AsDouble(), uit);
        return;
    }
    overig(waarde, daoType, uit);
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
    if (uit.compare(begin, std::string::npos, "0" + m_komma + "00") == 0)
        uit.resize(begin);
}

} // namespace kpw
