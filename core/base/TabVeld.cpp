// One field of tab-separated text; see TabVeld.h.
#include "TabVeld.h"

namespace kpw {

namespace {

// A TAB or a line break would split the field or its line; a double quote at its start would
// make a spreadsheet read on to the next one.
bool tussenQuotes(std::string_view tekst)
{
    if (!tekst.empty() && tekst.front() == '"')
        return true;
    for (const char c : tekst) {
        if (c <= '\r' && (c == '\t' || c == '\n' || c == '\r'))
            return true;
    }
    return false;
}

} // namespace

void alsVeld(std::string_view tekst, std::string& uit)
{
    if (!tussenQuotes(tekst)) {
        uit += tekst;
        return;
    }
    uit += '"';
    for (const char c : tekst) {
        if (c == '"')
            uit += '"';
        uit += c;
    }
    uit += '"';
}

QString alsVeld(const QString& tekst)
{
    const QByteArray utf8 = tekst.toUtf8();
    std::string uit;
    alsVeld(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), uit);
    return QString::fromStdString(uit);
}

} // namespace kpw
