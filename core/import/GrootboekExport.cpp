// The ledger export's body through the scratch file; see GrootboekExport.h.
#include "GrootboekExport.h"

#include "ExportCursor.h"
#include "ExportVeldTekst.h"
#include "GroteGeheugenPaginas.h"
#include "Paden.h"
#include "TabVeld.h"

#include <ui/UserFolders.h>

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

namespace kpw {

namespace {

constexpr long kBlok = 512;
constexpr std::size_t kSchrijfBuffer = 1 << 20;

struct BestandSluiter {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The scratch file goes when the export ends, however it ends.
struct WegBijEinde {
    std::string pad;
    ~WegBijEinde()
    {
        std::error_code genegeerd;
        std::filesystem::remove(pad, genegeerd);
    }
};

// A disk without room or a folder that may not be written by the database layer's numbers, so
// that the message can name the cause.
Fout bestandsFout(const std::string& pad)
{
    const int fout = errno;
    const long nummer = (fout == ENOSPC || fout == EFBIG || fout == EDQUOT)        ? dao::errDiskFull
                      : (fout == EACCES || fout == EPERM || fout == EROFS) ? dao::errNoWriteAccess
                      : fout != 0                                                 ? fout
                                                                                  : -1;
    return Fout(nummer, pad + ": " + std::strerror(fout));
}

bool isAscii(const char* bytes, std::size_t lengte)
{
    unsigned char of = 0;
    for (std::size_t i = 0; i < lengte; ++i)
        of |= static_cast<unsigned char>(bytes[i]);
    return of < 0x80;
}

// The file as text, decoded piece by piece straight into a string sized once: the text is
// held only once, not as bytes and characters side by side, and no piece is copied twice.
// A piece of plain ASCII, as nearly every piece of an export is, is widened byte by byte,
// many times faster than the UTF-8 decoder; a piece with other bytes goes through the decoder,
// and so does the piece after it while a character cut by the piece's end may be pending.
std::optional<QString> leesTerug(const std::string& pad, QString tekst)
{
    QFile bestand(QString::fromStdString(pad));
    if (!bestand.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qsizetype begin = tekst.size();
    // UTF-8 never has fewer bytes than UTF-16 has code units.
    tekst.resize(begin + static_cast<qsizetype>(bestand.size()));
    // Every page of the text is written for the first time as the file is read back.
    vraagGrotePaginas(tekst.data(), static_cast<std::size_t>(tekst.size()) * sizeof(QChar));
    QChar* schrijf = tekst.data() + begin;
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool decoderBezig = false;
    std::vector<char> stuk(kSchrijfBuffer);
    qint64 gelezen = 0;
    while ((gelezen = bestand.read(stuk.data(), static_cast<qint64>(stuk.size()))) > 0) {
        const auto n = static_cast<std::size_t>(gelezen);
        if (!decoderBezig && isAscii(stuk.data(), n)) {
            for (std::size_t i = 0; i < n; ++i)
                schrijf[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(stuk[i])));
            schrijf += n;
        } else {
            schrijf = utf8.appendToBuffer(schrijf, QByteArrayView(stuk.data(), static_cast<qsizetype>(n)));
            decoderBezig = static_cast<unsigned char>(stuk[n - 1]) >= 0x80;
        }
    }
    if (gelezen < 0 || bestand.error() != QFileDevice::NoError)
        return std::nullopt;
    tekst.resize(schrijf - tekst.constData());
    return tekst;
}

} // namespace

GrootboekExport::GrootboekExport(std::vector<std::string> velden, const QLocale& locale)
    : m_velden(std::move(velden))
    , m_locale(locale)
{
}

void GrootboekExport::zetGetalNotaties(const std::vector<QString>& notaties)
{
    m_decimalen.clear();
    for (const QString& notatie : notaties)
        m_decimalen.push_back(ExportVeldTekst::decimalenVan(notatie));
}

std::string GrootboekExport::tijdelijkPad()
{
    return ui::runtimeFolder() + "/export-" + std::to_string(::getpid()) + ".txt";
}

std::optional<QString> GrootboekExport::tekst(const GridRecordset& bron, const QString& kop,
                                              const std::string& tijdelijkPad,
                                              const std::function<void(long)>& voortgang)
{
    m_fout = {};
    std::error_code genegeerd;
    std::filesystem::remove(tijdelijkPad, genegeerd);
    const WegBijEinde opruimen{tijdelijkPad};
    errno = 0;
    std::unique_ptr<std::FILE, BestandSluiter> bestand(std::fopen(tijdelijkPad.c_str(), "wb"));
    if (!bestand) {
        m_fout = bestandsFout(tijdelijkPad);
        return std::nullopt;
    }
    if (!schrijf(bron, bestand.get(), tijdelijkPad, voortgang))
        return std::nullopt;
    // An empty file: no rows, so no header line either.
    const bool leeg = std::ftell(bestand.get()) == 0;
    errno = 0;
    if (std::fclose(bestand.release()) != 0) {
        m_fout = bestandsFout(tijdelijkPad);
        return std::nullopt;
    }
    QString begin = kop.isEmpty() ? QString() : kop + QStringLiteral("\r\n\r\n");
    if (leeg)
        return begin;
    auto tekst = leesTerug(tijdelijkPad, std::move(begin));
    if (!tekst)
        m_fout = Fout(-1, tijdelijkPad + ": het bestand kon niet worden gelezen.");
    return tekst;
}

bool GrootboekExport::schrijf(const GridRecordset& bron, std::FILE* bestand, const std::string& pad,
                              const std::function<void(long)>& voortgang)
{
    const dao::FirstFailure lezen;
    const auto cursor = bron.OpenCursor();
    std::vector<dao::Value> rijen;
    if (!cursor || cursor->Fetch(kBlok, rijen) < 0) {
        m_fout = exportDatabaseFout(lezen.Failure());
        return false;
    }
    if (rijen.empty())
        return true;
    const auto indexen = exportVeldIndexen(*cursor, m_velden, m_fout);
    if (!indexen)
        return false;
    std::vector<int> typen;
    for (const int index : *indexen)
        typen.push_back(index >= 0 ? cursor->FieldType(index) : dao::dbText);
    std::vector<int> decimalen = m_decimalen;
    decimalen.resize(indexen->size(), 2);

    const ExportVeldTekst veldTekst(m_locale);
    std::string buffer;
    buffer.reserve(kSchrijfBuffer + 4096);
    const auto leeg = [&] {
        errno = 0;
        if (std::fwrite(buffer.data(), 1, buffer.size(), bestand) != buffer.size()) {
            m_fout = bestandsFout(pad);
            return false;
        }
        buffer.clear();
        return true;
    };

    for (std::size_t k = 0; k < m_velden.size(); ++k) {
        if (m_velden[k].empty())
            continue;
        alsVeld(m_velden[k], buffer);
        if (k + 1 < m_velden.size())
            buffer += '\t';
    }
    buffer += "\r\n";

    // A row as values (the first block, which settled the field types) or as the cursor's
    // fields where they lie (every block after it).
    const auto schrijfRij = [&](const auto* rij) {
        for (std::size_t k = 0; k < indexen->size(); ++k) {
            if (k > 0)
                buffer += '\t';
            if (const int index = (*indexen)[k]; index >= 0)
                veldTekst.grootboek(rij[index], typen[k], buffer, decimalen[k]);
        }
        buffer += "\r\n";
    };
    const int breedte = cursor->FieldCount();
    long aantal = static_cast<long>(rijen.size()) / breedte;
    for (long r = 0; r < aantal; ++r)
        schrijfRij(rijen.data() + r * breedte);
    std::vector<dao::Value>().swap(rijen);
    long geschreven = 0;
    while (aantal > 0) {
        geschreven += aantal;
        if (buffer.size() >= kSchrijfBuffer && !leeg())
            return false;
        if (voortgang)
            voortgang(geschreven);
        aantal = cursor->FetchEach(kBlok, [&](const dao::Cursor::FieldView* rij) { schrijfRij(rij); });
        if (aantal < 0) {
            m_fout = exportDatabaseFout(lezen.Failure());
            return false;
        }
    }
    return leeg();
}

} // namespace kpw
