// Tab-separated text read back as a spreadsheet reads it from the clipboard: a field that
// starts with a double quote runs to the double quote that closes it (two in a row stand for
// one), and a record ends at CR LF (or a lone CR or LF) outside quotes. The export tests read
// what the exports wrote with it.
#pragma once

#include <QString>

#include <vector>

namespace kpwtest {

using Tabel = std::vector<std::vector<QString>>;

inline Tabel leesTabGescheiden(const QString& tekst)
{
    Tabel rijen;
    std::vector<QString> rij;
    const qsizetype n = tekst.size();
    qsizetype i = 0;
    while (i < n) {
        QString veld;
        if (tekst[i] == QLatin1Char('"')) {
            for (++i; i < n; ++i) {
                if (tekst[i] == QLatin1Char('"') && i + 1 < n && tekst[i + 1] == QLatin1Char('"'))
                    veld += tekst[++i];
                else if (tekst[i] == QLatin1Char('"'))
                    break;
                else
                    veld += tekst[i];
            }
            ++i;
        }
        for (; i < n && tekst[i] != QLatin1Char('\t') && tekst[i] != QLatin1Char('\r') && tekst[i] != QLatin1Char('\n'); ++i)
            veld += tekst[i];
        rij.push_back(veld);
        if (i < n && tekst[i] == QLatin1Char('\t')) {
            if (++i == n)
                rij.emplace_back();
            else
                continue;
        } else if (i < n) {
            i += tekst[i] == QLatin1Char('\r') && i + 1 < n && tekst[i + 1] == QLatin1Char('\n') ? 2 : 1;
        }
        rijen.push_back(std::move(rij));
        rij.clear();
    }
    return rijen;
}

} // namespace kpwtest
