// Column formats of the grids; see KolomOpmaak.h.
#include "KolomOpmaak.h"

#include "GetalTekst.h"

#include <charconv>
#include <string>
#include <string_view>

namespace kpw {

namespace {

// Only these three types count as text for alignment; every other type, dates included, lines up
// right.
bool isTekstType(int daoType)
{
    return daoType == dao::dbText || daoType == dao::dbMemo || daoType == dao::dbChar;
}

// A text that is a number as a whole (blanks around it allowed), read without the locale.
std::optional<double> alsGetal(std::string_view s)
{
    // Only spaces are trimmed. A leading '+' is dropped because from_chars reads none, and
    // from_chars takes '.' as the decimal point whatever the locale.
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double d = 0;
    const auto [rest, fout] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole rest must be read, so "12abc" and a bare "+" give no number.
    if (s.empty() || fout != std::errc() || rest != s.data() + s.size())
        return std::nullopt;
    return d;
}

// "yyyy-mm-dd" and whatever follows it as "dd-mm-yyyy" and the same rest.
QString alsDatum(const std::string& iso)
{
    const auto cijfers = [&](size_t van, size_t n) {
        for (size_t i = van; i < van + n; ++i)
            if (iso[i] < '0' || iso[i] > '9')
                return false;
        return true;
    };
    // The size test comes first, so the digit checks never read past the end. Text of another
    // shape comes back unchanged, and anything after the tenth character is appended as it is.
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-' || !cijfers(0, 4) || !cijfers(5, 2) || !cijfers(8, 2))
        return QString::fromStdString(iso);
    return QString::fromStdString(iso.substr(8, 2) + '-' + iso.substr(5, 2) + '-' + iso.substr(0, 4) + iso.substr(10));
}

} // namespace

KolomOpmaak KolomOpmaak::grootboek(const QString& veldNaam, int daoType)
{
    const QString naam = veldNaam.toLower();
    const Qt::Alignment rechts = Qt::AlignRight | Qt::AlignVCenter;
    // Koers is tested before the type, so it keeps six decimals even as a double. Periode gets
    // only right alignment. Any other field gets no notation and takes its alignment from
    // uitlijningVoor.
    if (naam == QLatin1String("koers"))
        return {QStringLiteral("#,##0.000000"), rechts};
    if (daoType == dao::dbDouble)
        return {QStringLiteral("#,##0.00"), rechts};
    if (naam == QLatin1String("periode") || naam == QLatin1String("period"))
        return {QString(), rechts};
    return {};
}

QString KolomOpmaak::formatteer(double getal, const QString& notatie, const QLocale& locale)
{
    const qsizetype punt = notatie.indexOf(QLatin1Char('.'));
    const QString geheel = punt < 0 ? notatie : notatie.left(punt);
    const QString decimaal = punt < 0 ? QString() : notatie.mid(punt + 1);
    // Example: "#,##0.00" gives the integer part "#,##0", which is grouped because it holds a
    // comma, with 2 fixed and at most 2 decimals. A '#' after the point allows one more optional
    // digit.
    const int vast = static_cast<int>(decimaal.count(QLatin1Char('0')));
    const int hoogstens = vast + static_cast<int>(decimaal.count(QLatin1Char('#')));
    // A grid writes every cell of a column with the same locale: its separators are read once.
    thread_local QLocale gelezen = locale;
    thread_local GetalTekst getalTekst(locale);
    // Both thread_locals start from the first locale seen on the thread; a different locale
    // rebuilds the reader.
    if (locale != gelezen) {
        gelezen = locale;
        getalTekst = GetalTekst(locale);
    }
    return getalTekst.tekst(getal, hoogstens, geheel.contains(QLatin1Char(',')), vast);
}

QString KolomOpmaak::tekst(const dao::Value& waarde, int daoType, const QLocale& locale) const
{
    if (waarde.IsNull())
        return QString();
    if (!getalNotatie.isEmpty()) {
        // With a notation, numbers and texts that read whole as a number are formatted; other
        // texts fall through and are shown as they are.
        if (waarde.IsInteger() || waarde.IsReal())
            return formatteer(waarde.AsDouble(), getalNotatie, locale);
        if (const auto getal = alsGetal(std::get<std::string>(waarde.Raw())))
            return formatteer(*getal, getalNotatie, locale);
    }
    if (waarde.IsText())
        return daoType == dao::dbDate ? alsDatum(std::get<std::string>(waarde.Raw()))
                                      : QString::fromStdString(std::get<std::string>(waarde.Raw()));
    if (waarde.IsReal()) {
        // Without a notation, a real keeps the locale's decimal point but no grouping, with the
        // fewest digits that read back to the same value.
        QLocale l = locale;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(waarde.AsDouble(), 'f', QLocale::FloatingPointShortest);
    }
    return QString::number(waarde.AsInt64());
}

Qt::Alignment KolomOpmaak::uitlijningVoor(int daoType) const
{
    if (uitlijning)
        return *uitlijning;
    return (isTekstType(daoType) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

} // namespace kpw
