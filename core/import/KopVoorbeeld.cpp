// The header preview's values for the three file types.
#include "KopVoorbeeld.h"

#include "AdfKopRecord.h"
#include "AdfRegelBron.h"
#include "AdfVelden.h"
#include "TekstHulp.h"
#include "views/GetalTekst.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace kpw {

namespace {

// The ADF field as display text: the slice AdfVelden::knip takes at the field's position and
// length, passed through AdfVelden::tekst.
QString veldTekst(std::string_view regel, AdfVeld veld)
{
    return QString::fromStdString(AdfVelden::tekst(AdfVelden::knip(regel, veld.positie, veld.lengte)));
}

// The same slice through kaleTekst. adf uses it only to compare and to check numbers, and never
// stores it.
std::string_view kaalVeld(std::string_view regel, AdfVeld veld)
{
    return kaleTekst(AdfVelden::knip(regel, veld.positie, veld.lengte));
}

// Turns a yyyy-MM-dd text into dd-MM-yyyy. A text that is no real day, such as one with month 13,
// gives an empty string rather than a wrong date.
QString isoNaarDmj(const std::string& iso)
{
    const QDate d = QDate::fromString(QString::fromStdString(iso), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// One number box of the XAF preview: a non-numeric item, and a total or count that reads as 0
// as the grid rounds it, of either sign ("0.00", "-0.00", "-0.004", "-0.005"), leave the box
// empty.
QString xafGetal(const KopVoorbeeld::HeaderItem& item, const char* naam, int decimalen)
{
    const std::string tekst = item(naam).toStdString();
    if (!AdfVelden::isGetal(tekst))
        return {};
    // The check is made on the shown text, so rounding to the grid's decimals decides. Grouping
    // separators and the minus sign are not digits 1 to 9, so they do not keep a box filled.
    const QString getoond = KopVoorbeeld::formatteer(AdfVelden::leesGetal(tekst), decimalen);
    const bool leestAlsNul = std::none_of(getoond.begin(), getoond.end(),
                                          [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    return leestAlsNul ? QString() : getoond;
}

QString xmlEntiteiten(QString t)
{
    // The order matters: "&amp;" is replaced last, so "&amp;lt;" becomes the literal "&lt;" and
    // not "<". Entities other than these four stay as they stand.
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return t;
}

} // namespace

QString KopVoorbeeld::formatteer(double waarde, int decimalen)
{
    return GetalTekst().tekst(waarde, decimalen, true);
}

QString KopVoorbeeld::alsDatum(const QString& tekst)
{
    // Month and day may have one or two digits. A match that is no real day returns empty at once
    // and is not retried as day-month-year.
    static const QRegularExpression jmd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString t = tekst.trimmed();
    const auto m = jmd.match(t);
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    }
    // Any other form is left to AdfVelden::dagMaandJaar. The ISO text it gives is then turned into
    // dd-MM-yyyy.
    if (const auto iso = AdfVelden::dagMaandJaar(t.toStdString()))
        return isoNaarDmj(*iso);
    return {};
}

std::optional<KopGegevens> KopVoorbeeld::adf(std::string_view regel)
{
    using K = AdfKopRecord;
    // A line whose version field is not this text is no ADF header. nullopt makes the caller show
    // its own message.
    if (kaalVeld(regel, K::versie) != "VESPO1.00.00")
        return std::nullopt;
    KopGegevens kop;
    kop.naam = veldTekst(regel, K::naam);
    kop.adres = veldTekst(regel, K::adres);
    kop.plaats = veldTekst(regel, K::plaats);
    kop.fiscaalnummer = veldTekst(regel, K::fiscaalnummer);
    // A date is shown as it stands when it already reads as one; DDMMYYYY is not rebuilt here.
    const std::string_view datum = kaalVeld(regel, K::datumAanmaak);
    // A date without '-', or one dagMaandJaar rejects, leaves the box empty.
    if (datum.find('-') != std::string_view::npos && AdfVelden::dagMaandJaar(datum))
        kop.datumAanmaak = QString::fromStdString(std::string(datum));
    kop.versie = veldTekst(regel, K::versie);
    kop.boekhoudpakket = veldTekst(regel, K::boekhoudpakket);
    kop.admincode = veldTekst(regel, K::admincode);
    kop.jaar = veldTekst(regel, K::jaar);
    // A non-numeric count or total leaves its box empty. Totals go through AdfVelden::bedrag with
    // two decimals, and the count through leesGetal with none.
    if (const auto d = kaalVeld(regel, K::tellingDebet); AdfVelden::isGetal(d))
        kop.debet = formatteer(AdfVelden::bedrag(d), 2);
    if (const auto c = kaalVeld(regel, K::tellingCredit); AdfVelden::isGetal(c))
        kop.credit = formatteer(AdfVelden::bedrag(c), 2);
    if (const auto a = kaalVeld(regel, K::aantalMutaties); AdfVelden::isGetal(a))
        kop.aantalMutaties = formatteer(AdfVelden::leesGetal(a), 0);
    return kop;
}

bool KopVoorbeeld::leesEersteRegel(const std::string& pad, std::string& regel, QString& fout)
{
    AdfRegelBron bron;
    if (!bron.open(pad)) {
        fout = QString::fromStdString(bron.foutTekst());
        return false;
    }
    std::string_view eerste;
    // The text is copied into regel before return, because eerste comes from bron, which ends with
    // this call. A failed read without a reason from the source means the file held no line.
    if (!bron.volgende(eerste)) {
        fout = bron.foutTekst().empty() ? QStringLiteral("Invoer voorbij het einde van het bestand")
                                        : QString::fromStdString(bron.foutTekst());
        return false;
    }
    regel.assign(eerste);
    return true;
}

KopGegevens KopVoorbeeld::xaf(const HeaderItem& item)
{
    KopGegevens kop;
    kop.naam = item("companyName");
    kop.adres = item("companyAddress");
    kop.versie = item("vonkelierVersion");
    kop.fiscaalnummer = item("taxRegistrationNr");
    kop.plaats = item("companyCity");
    kop.jaar = item("fiscalYear");
    kop.datumAanmaak = item("dateCreated");
    kop.boekhoudpakket = item("productID");
    kop.admincode = item("companyID");
    // Counts and totals pass through xafGetal, so a non-numeric item, or one that shows as zero,
    // leaves its box empty.
    kop.aantalMutaties = xafGetal(item, "numberEntries", 0);
    kop.debet = xafGetal(item, "totaldebit", 2);
    kop.credit = xafGetal(item, "totalcredit", 2);
    return kop;
}

std::optional<KopVoorbeeld::XasKop> KopVoorbeeld::scanXas(const QString& tekst)
{
    XasKop kop;
    // The order of this list is the order in which the tags are expected in the text. Each search
    // starts where the previous value ended.
    const std::pair<const char*, QString*> tags[] = {
        {"BrCd", &kop.berichtcode}, {"VnrBrCd", &kop.versieBericht},
        {"AandatAud", &kop.aanmaakdatumVonkelier}, {"AandatBr", &kop.aanmaakdatumBericht},
        {"Bljr", &kop.belastingjaar}, {"Nm", &kop.naam}, {"TwDlNm", &kop.tweedeNaam},
        {"Pc", &kop.postcode}, {"Huisnr", &kop.huisnummer}, {"HuisToev", &kop.toevoeging},
        {"Lbnr", &kop.loonbelastingnummer},
    };
    qsizetype start = 0;
    bool eerste = true;
    for (const auto& [tag, doel] : tags) {
        // The open tag includes '<', so "<Nm>" cannot match inside "<TwDlNm>". The match ignores
        // case.
        const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
        const qsizetype plek = tekst.indexOf(open, start, Qt::CaseInsensitive);
        // Only a missing first tag (BrCd) rejects the text. A later tag that is missing, or that
        // stands before the point reached so far, leaves its value empty.
        if (plek < 0) {
            if (eerste)
                return std::nullopt;
            continue;
        }
        eerste = false;
        const qsizetype begin = plek + open.size();
        // A value runs to the next "</" of any element. When none follows, the scan stops and the
        // remaining values stay empty.
        const qsizetype einde = tekst.indexOf(QStringLiteral("</"), begin);
        if (einde < 0)
            break;
        *doel = tekst.mid(begin, einde - begin);
        start = einde;
    }
    // Only the two name fields are unescaped. The other values are shown as they stand in the
    // file.
    kop.naam = xmlEntiteiten(kop.naam);
    kop.tweedeNaam = xmlEntiteiten(kop.tweedeNaam);
    return kop;
}

KopGegevens KopVoorbeeld::xas(const XasKop& x)
{
    KopGegevens kop;
    kop.naam = x.naam;
    kop.adres = x.tweedeNaam;
    // Payroll values fill the boxes in the order of the payroll captions, not by the meaning of
    // the field names.
    kop.plaats = x.belastingjaar;
    kop.fiscaalnummer = x.postcode;
    // For example, huisnummer "12" with toevoeging "A" gives "12-A", and "12" alone when there is
    // no addition.
    kop.aantalMutaties = x.toevoeging.isEmpty() ? x.huisnummer : x.huisnummer + QLatin1Char('-') + x.toevoeging;
    kop.datumAanmaak = x.berichtcode;
    kop.versie = alsDatum(x.aanmaakdatumVonkelier);
    kop.boekhoudpakket = x.loonbelastingnummer;
    kop.admincode = x.versieBericht;
    kop.jaar = alsDatum(x.aanmaakdatumBericht);
    return kop;
}

} // namespace kpw
