// Related-record lookups of the card; see GerelateerdeGegevens.h.
#include "GerelateerdeGegevens.h"

#include "LabelParen.h"

#include "Algemeen.h"
#include "SqlNaam.h"

#include <QLabel>

namespace kpw {
namespace {

// Horizontal gap between the right edge of the code's value and the start of its description, in
// the same units as the positions that LabelParen returns.
constexpr int kTussenruimte = 45;
// Added after a line break to each failure message of vulPaar. It is built once, when the file's
// statics are initialised.
const QString kHelpdesk = QStringLiteral("\r\n") + HelpdeskTekst();

} // namespace

// A linear search over seven fixed rows, on the lowered key. For example, "Relaties" lowers to
// "relaties" and gives suffix "_relaties", code column "code" and description column "naam". The
// last four rows leave the code column empty, so the caller's field name is compared instead.
std::optional<GerelateerdeGegevens::Zoeking> GerelateerdeGegevens::zoekingVoor(const QString& sleutel)
{
    static const struct {
        const char* sleutel;
        const char* achtervoegsel;
        const char* codeKolom;
        const char* omschrijving;
    } tabel[] = {
        {"dagboeken", "_dagboeken", "code", "omschrijving"},
        {"grootboekrekeningen", "_grootboekrekeningen", "code", "omschrijving"},
        {"relaties", "_relaties", "code", "naam"},
        {"journal", "_dagboeken", "", "description"},
        {"ledgeraccount", "_grootboekrekeningen", "", "accountDesc"},
        {"customerssuppliers", "_relaties", "", "companyname"},
        {"transactions", "_transactions", "", "description"},
    };
    const QString gezocht = sleutel.toLower();
    for (const auto& rij : tabel) {
        if (gezocht == QLatin1String(rij.sleutel))
            return Zoeking{QString::fromLatin1(rij.achtervoegsel), QString::fromLatin1(rij.codeKolom),
                           QString::fromLatin1(rij.omschrijving)};
    }
    return std::nullopt;
}

QString GerelateerdeGegevens::sleutelVanVeld(const QString& veldNaam)
{
    // Some returned keys are not lowercase ("customersSuppliers"), but zoekingVoor lowers its key,
    // so that key still matches the row "customerssuppliers".
    static const char* const velden[][2] = {
        {"dagboekcode", "dagboeken"},   {"grootboekrekeningcode", "grootboekrekeningen"},
        {"relatiecode", "relaties"},    {"journalid", "journal"},
        {"accountid", "ledgeraccount"}, {"custsupid", "customersSuppliers"},
        {"transactionid", "transactions"},
    };
    const QString naam = veldNaam.toLower();
    for (const auto& veld : velden) {
        if (naam == QLatin1String(veld[0]))
            return QString::fromLatin1(veld[1]);
    }
    return {};
}

std::optional<QString> GerelateerdeGegevens::omschrijving(const QString& prefix, const QString& sleutel,
                                                         const QString& codeVeld, const dao::Value& code)
{
    const auto zoeking = zoekingVoor(sleutel);
    // An unknown key and a missing global connection both count as failure (nullopt), not as an
    // empty description.
    if (!zoeking || !gDatabase)
        return std::nullopt;
    // A Null code gives an empty description before any query runs, so it can never fail.
    if (code.IsNull())
        return QString();
    // For example, key "journal" with codeVeld "JournalId" compares column JournalId, while key
    // "dagboeken" always compares column "code".
    const QString kolom = zoeking->codeKolom.isEmpty() ? codeVeld : zoeking->codeKolom;
    // The table is prefix plus suffix: prefix "Adm" with key "relaties" reads Adm_relaties. Both
    // names go through SqlNaam, and the code goes in only as a bound parameter.
    const std::string sql = "SELECT * FROM " + SqlNaam((prefix + zoeking->achtervoegsel).toStdString()) + " WHERE "
                            + SqlNaam(kolom.toStdString()) + " = :code LIMIT 1";
    dao::QueryDef query = gDatabase->CreateQueryDef({}, sql);
    if (!query.SetParameter("code", dao::Value(code.AsText())))
        return std::nullopt;
    auto rs = query.OpenRecordset(dao::dbOpenForwardOnly);
    if (!rs)
        return std::nullopt;
    // No matching row is not a failure: the description is simply empty.
    if (rs->IsEOF())
        return QString();
    const auto waarde = rs->GetValue(zoeking->omschrijving.toStdString());
    if (!waarde)
        return std::nullopt;
    return QString::fromStdString(NullNaarTekst(*waarde));
}

void GerelateerdeGegevens::vulPaar(LabelParen& paren, int& k, const QString& prefix, const QString& sleutel,
                                   const QString& codeVeld, const dao::Value& code, bool laden)
{
    const dao::FirstFailure zoeken;
    std::optional<QString> tekst;
    // With laden, pair k is created first. The lookup runs only when both the description label k
    // and the code label k - 1 exist; otherwise tekst stays nullopt and the failure message shows.
    if ((!laden || paren.laad(k)) && paren.waarde(k) != nullptr && paren.waarde(k - 1) != nullptr)
        tekst = omschrijving(prefix, sleutel, codeVeld, code);
    if (!tekst) {
        const QString routine = laden ? QStringLiteral("zoekGerelateerdeGegevensAlgemeen()")
                                      : QStringLiteral("zoekGerelateerdeGegevens()");
        ToonMelding(QStringLiteral("Er is een onbekende fout opgetreden in ") + routine + QLatin1Char('.') + kHelpdesk,
                    vbCritical, QStringLiteral("Fout"), Fout(zoeken.Failure()));
    }
    // Also after a failure the description pair takes its place, so the rows below stay in
    // step with their fields.
    if (QLabel* waarde = paren.waarde(k); waarde != nullptr && paren.waarde(k - 1) != nullptr) {
        const QString omschrijving = tekst.value_or(QString());
        waarde->setText(omschrijving);
        const QRect code = paren.waardePlaats(k - 1);
        QRect plaats = paren.waardePlaats(k);
        plaats.moveTo(code.x() + code.width() + kTussenruimte, code.y());
        // Width is 800 for an empty description, else 200 per character; "Kas" gives 600.
        plaats.setWidth(omschrijving.isEmpty() ? 800 : 200 * static_cast<int>(omschrijving.size()));
        paren.zetWaardePlaats(k, plaats);
        waarde->show();
        paren.naam(k)->setText(QStringLiteral("Transactie omschrijving"));
        QRect naam = paren.naamPlaats(k);
        naam.moveTop(code.y());
        paren.zetNaamPlaats(k, naam);
        // The name label is moved onto the code's row but hidden, so only the description text
        // shows beside the code.
        paren.naam(k)->hide();
    }
    // k advances even when nothing was filled, so the caller's next pair index stays the same
    // either way.
    ++k;
}

} // namespace kpw
