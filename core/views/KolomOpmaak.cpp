// Column formats of the grids; see KolomOpmaak.h.
#include "KolomOpmaak.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace kpw {

namespace {

bool isTekstType(int daoType)
{
    return daoType == dao::dbText || daoType == dao::dbMemo || daoType == dao::dbChar;
}

// A text that is a number as a whole (blanks around it allowed), read without the locale.
std::optional<double> alsGetal(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double d = 0;
    const auto [rest, fout] = std::from_chars(s.data(), s.data() + s.size(), d);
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
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-' || !cijfers(0, 4) || !cijfers(5, 2) || !cijfers(8, 2))
        return QString::fromStdString(iso);
    return QString::fromStdString(iso.substr(8, 2) + '-' + iso.substr(5, 2) + '-' + iso.substr(0, 4) + iso.substr(10));
}

// The number that `getal` shows at `decimalen` places, when its decimal text (the shortest
// that reads back as it) has more: rounded on that text, a half going upwards, so 1000.005
// shows as 1000.01 and -2.345 as -2.34, as a selection counts them. None when the number
// shows as it is.
std::optional<double> halfOmhoog(double getal, int decimalen)
{
    // Away from a half the binary value rounds as its decimal text does: only near one, or
    // where the check is not exact enough, is the text needed. A grid formats every visible cell.
    static constexpr double kMacht[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimalen >= 0 && decimalen <= 9) {
        const double geschaald = getal * kMacht[decimalen];
        if (std::fabs(geschaald) < 1e9 && std::fabs(geschaald - std::floor(geschaald) - 0.5) > 1e-4)
            return geschaald < 0 && geschaald > -0.5 ? std::optional<double>(0.0) : std::nullopt;   // no "-0,00"
    }
    char buf[512];
    const auto [eind, fout] = std::to_chars(buf, buf + sizeof buf, getal, std::chars_format::fixed);
    if (fout != std::errc())
        return std::nullopt;
    const std::string_view t(buf, static_cast<std::size_t>(eind - buf));
    const auto punt = t.find('.');
    if (punt == std::string_view::npos || t.size() - punt - 1 <= static_cast<std::size_t>(decimalen))
        return std::nullopt;
    const bool negatief = t.front() == '-';
    const std::size_t weg = punt + 1 + static_cast<std::size_t>(decimalen);   // the first digit dropped
    // The shortest text ends in a digit other than 0: any digit behind the first dropped one
    // makes the rest more than a half.
    const bool meerDanHalf = t[weg] > '5' || (t[weg] == '5' && weg + 1 < t.size());
    const bool groter = negatief ? meerDanHalf : t[weg] >= '5';
    std::string cijfers(t.substr(0, decimalen == 0 ? punt : weg));
    if (groter) {
        std::size_t i = cijfers.size();
        for (; i > 0; --i) {
            char& c = cijfers[i - 1];
            if (c == '.')
                continue;
            if (c != '9')
                break;
            c = '0';
        }
        if (i == 0 || cijfers[i - 1] == '-')
            cijfers.insert(i, 1, '1');
        else
            ++cijfers[i - 1];
    }
    double d = 0;
    std::from_chars(cijfers.data(), cijfers.data() + cijfers.size(), d);
    return d == 0 ? 0.0 : d;       // no "-0,00"
}

} // namespace

KolomOpmaak KolomOpmaak::grootboek(const QString& veldNaam, int daoType)
{
    const QString naam = veldNaam.toLower();
    const Qt::Alignment rechts = Qt::AlignRight | Qt::AlignVCenter;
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
    const int vast = static_cast<int>(decimaal.count(QLatin1Char('0')));
    const int hoogstens = vast + static_cast<int>(decimaal.count(QLatin1Char('#')));
    if (const auto afgerond = halfOmhoog(getal, hoogstens))
        getal = *afgerond;
    QLocale l = locale;
    l.setNumberOptions(geheel.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString uit = l.toString(getal, 'f', hoogstens);
    if (hoogstens > vast) {
        const QString komma = l.decimalPoint();
        int weg = 0;
        while (weg < hoogstens - vast && uit.endsWith(QLatin1Char('0'))) {
            uit.chop(1);
            ++weg;
        }
        if (vast == 0 && uit.endsWith(komma))
            uit.chop(komma.size());
    }
    return uit;
}

QString KolomOpmaak::tekst(const dao::Value& waarde, int daoType, const QLocale& locale) const
{
    if (waarde.IsNull())
        return QString();
    if (!getalNotatie.isEmpty()) {
        if (waarde.IsInteger() || waarde.IsReal())
            return formatteer(waarde.AsDouble(), getalNotatie, locale);
        if (const auto getal = alsGetal(std::get<std::string>(waarde.Raw())))
            return formatteer(*getal, getalNotatie, locale);
    }
    if (waarde.IsText())
        return daoType == dao::dbDate ? alsDatum(std::get<std::string>(waarde.Raw()))
                                      : QString::fromStdString(std::get<std::string>(waarde.Raw()));
    if (waarde.IsReal()) {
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
