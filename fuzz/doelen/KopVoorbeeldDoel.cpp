// Fuzz target of the import dialog's header previews and the flat file's field rules. The
// first byte picks what the rest is read as: the start of a flat ledger file, the start of
// a payroll file, a date text, or one field of a flat ledger line.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"

#include "AdfVelden.h"
#include "KopVoorbeeld.h"
#include "TextDecoder.h"

#include <QString>

#include <cstdlib>

namespace fuzz {

namespace {

void adfKop(std::string_view invoer)
{
    const std::string pad = schrijfInvoer("kop.adf", invoer);
    std::string regel;
    QString fout;
    if (kpw::KopVoorbeeld::leesEersteRegel(pad, regel, fout))
        (void)kpw::KopVoorbeeld::adf(regel);
}

void xasKop(std::string_view invoer)
{
    // The dialog decodes the file's first 1200 bytes and scans that.
    const auto tekst = QString::fromStdString(TextDecoder::decodeAll(invoer.substr(0, 1200)));
    if (const auto kop = kpw::KopVoorbeeld::scanXas(tekst))
        (void)kpw::KopVoorbeeld::xas(*kop);
}

void veld(std::string_view invoer)
{
    using kpw::AdfVelden;
    (void)AdfVelden::tekst(invoer);
    (void)AdfVelden::code(invoer);
    (void)AdfVelden::bedrag(invoer);
    (void)AdfVelden::koers(invoer);
    (void)AdfVelden::geheelGetal(invoer);
    (void)AdfVelden::telling(invoer);
    (void)AdfVelden::datum(invoer, true);
    (void)AdfVelden::datum(invoer, false);
    (void)AdfVelden::dagMaandJaar(invoer);
    (void)AdfVelden::isGetal(invoer);
    std::size_t eind = 0;
    (void)AdfVelden::leesGetal(invoer, &eind);
    if (eind > invoer.size())
        std::abort();
}

} // namespace

int fuzzKopVoorbeeld(const std::uint8_t* data, std::size_t grootte)
{
    std::string_view invoer = alsTekst(data, grootte);
    switch (neemByte(invoer) % 4) {
    case 0: adfKop(invoer); break;
    case 1: xasKop(invoer); break;
    case 2: (void)kpw::KopVoorbeeld::alsDatum(QString::fromUtf8(invoer.data(), static_cast<qsizetype>(invoer.size()))); break;
    default: veld(invoer); break;
    }
    return 0;
}

} // namespace fuzz
