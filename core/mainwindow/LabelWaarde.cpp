// Value rules of the header panel and the card; see LabelWaarde.h.
#include "LabelWaarde.h"

#include "views/KolomOpmaak.h"

namespace kpw {
namespace {

// An empty notation leaves the formatting to KolomOpmaak's default for the type.
QString alsTekst(const dao::Value& waarde, int daoType, const QLocale& locale, const QString& notatie = {})
{
    return KolomOpmaak{notatie, std::nullopt}.tekst(waarde, daoType, locale);
}

} // namespace

LabelWaarde LabelWaarde::kop(const dao::Value& waarde, int daoType, const QString& veldNaam, const QLocale& locale)
{
    // The header rule never sets a width, and false in the third field means left aligned, not
    // "keep the alignment".
    if (waarde.IsNull())
        return {QString(), std::nullopt, false};
    if (daoType == dao::dbDouble)
        return {alsTekst(waarde, daoType, locale, QStringLiteral("###,###,##0.00")), std::nullopt, true};
    // A long named fiscalYear falls through to the plain-text case, left aligned.
    if (daoType == dao::dbLong && veldNaam.toLower() != QLatin1String("fiscalyear"))
        return {alsTekst(waarde, daoType, locale, QStringLiteral("###,###,##0")), std::nullopt, true};
    return {alsTekst(waarde, daoType, locale), std::nullopt, false};
}

LabelWaarde LabelWaarde::kaart(const dao::Value& waarde, int daoType, const QString& veldNaam, bool mutatieKaart,
                               const QLocale& locale)
{
    // Empty text counts as Null here, unlike in kop.
    if (waarde.IsNull() || (waarde.IsText() && std::get<std::string>(waarde.Raw()).empty()))
        return {QString(), 400, std::nullopt};
    if (daoType == dao::dbDouble) {
        const bool koers = mutatieKaart && veldNaam.toLower() == QLatin1String("koers");
        const QString notatie = koers ? QStringLiteral("###,##0.000000") : QStringLiteral("###,##0.00");
        return {alsTekst(waarde, daoType, locale, notatie), 1500, true};
    }
    if (daoType == dao::dbInteger)
        return {alsTekst(waarde, daoType, locale, QStringLiteral("0.##########")), 1500, true};
    const QString tekst = alsTekst(waarde, daoType, locale);
    // The width grows with the text: 12 characters give 150 × 12 = 1800 twips.
    return {tekst, 150 * static_cast<int>(tekst.size()), std::nullopt};
}

} // namespace kpw
