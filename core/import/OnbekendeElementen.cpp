// Skipped element names counted once each; see OnbekendeElementen.h.
#include "OnbekendeElementen.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace kpw {

QString OnbekendeElementen::perNaam(const std::string& waarschuwingen)
{
    const QString tekst = QString::fromStdString(waarschuwingen);
    // The loader ends each entry with three blanks; its closing note follows the last one.
    const QString slotBegin = QStringLiteral("... en nog ");
    const qsizetype slot = tekst.indexOf(slotBegin);
    const QString namen = slot < 0 ? tekst : tekst.left(slot);

    std::vector<std::pair<QString, int>> tellingen;
    for (const QString& deel : namen.split(QStringLiteral("   "), Qt::SkipEmptyParts)) {
        const QString naam = deel.trimmed();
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

} // namespace kpw
