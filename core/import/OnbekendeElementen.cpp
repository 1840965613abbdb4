// Skipped element names counted once each; see OnbekendeElementen.h.
#include "OnbekendeElementen.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace kpw {
namespace {

// The name of one entry, or empty when the part is no entry.
using NaamVan = std::function<QString(const QString& deel)>;

QString telPerNaam(const std::string& waarschuwingen, const NaamVan& naamVan)
{
    const QString tekst = QString::fromStdString(waarschuwingen);
    // The loader ends each entry with three blanks; its closing note follows the last one.
    const QString slotBegin = QStringLiteral("... en nog ");
    const qsizetype slot = tekst.indexOf(slotBegin);
    const QString namen = slot < 0 ? tekst : tekst.left(slot);

    std::vector<std::pair<QString, int>> tellingen;
    for (const QString& deel : namen.split(QStringLiteral("   "), Qt::SkipEmptyParts)) {
        const QString naam = naamVan(deel.trimmed());
        if (naam.isEmpty())
            continue;
        auto it = tellingen.begin();
        while (it != tellingen.end() && it->first != naam)
            ++it;
        if (it == tellingen.end())
            tellingen.emplace_back(naam, 1);
        else
            ++it->second;
    }
    QStringList regels;
    for (const auto& [naam, aantal] : tellingen)
        regels << naam + QStringLiteral(" (") + QString::number(aantal) + QStringLiteral(" keer)");
    if (slot >= 0)
        regels << tekst.mid(slot).trimmed();
    return regels.join(QStringLiteral("\r\n"));
}

} // namespace

QString OnbekendeElementen::perNaam(const std::string& waarschuwingen)
{
    return telPerNaam(waarschuwingen, [](const QString& deel) { return deel; });
}

QString OnbekendeElementen::perNaamMetWaarde(const std::string& waarschuwingen)
{
    // A tag name holds no blank; the loader writes " - " behind it, then the value (empty for
    // an element with children).
    static const QRegularExpression kEntry(QStringLiteral("^(\\S+) -( |$)"));
    return telPerNaam(waarschuwingen, [](const QString& deel) {
        const QRegularExpressionMatch m = kEntry.match(deel);
        return m.hasMatch() ? m.captured(1) : QString();
    });
}

} // namespace kpw
