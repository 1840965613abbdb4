// The import dialog's header preview boxes; see KopPaneel.h.
#include "KopPaneel.h"

#include "Algemeen.h"
#include "GecomprimeerdLoonBestand.h"
#include "GrootboekLader.h"
#include "KopVoorbeeld.h"
#include "TextDecoder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kpw {

namespace {

// The twelve boxes: object name, label name, ledger caption, payroll caption; the last three
// boxes are right-aligned for a ledger file.
struct Vak {
    const char* naam;
    const char* label;
    const char* grootboek;
    const char* loon;
};
const Vak kVakken[12] = {
    {"txtNaam", "lblNaam", "Naam", "Inhoudingsplichtige"},
    {"txtAdres", "lblAdres", "Adres", ""},
    {"txtPlaats", "lblPlaats", "Plaats", "Belastingjaar"},
    {"txtFiscaalnummer", "lblFiscaalnr", "Fiscaalnummer", "Postcode"},
    {"txtAanaalMutaties", "lblAantalMutaties", "Aantal mutaties", "Huisnr-toevoeging"},
    {"txtDatumAanmaak", "lblDatumAanmaak", "Datum aanmaak", "Berichtcode"},
    {"txtVersie", "lblVersieVonkelier", "Versie Vonkelier", "Datum vonkelier"},
    {"txtBoekhoudpakket", "lblBoekhoudpakket", "Boekhoudpakket", "Loonbelastingnr"},
    {"txtAdmincode", "lblAdministratiecode", "Administratiecode", "Versie bericht"},
    {"txtJaar", "lblJaarPeriode", "Jaar/Periode", "Datum bericht"},
    {"txtDebet", "lblTellingDebet", "Telling debet", ""},
    {"txtCredit", "lblTellingCredit", "Telling credit", ""},
};
constexpr int kAantalMutaties = 4;
constexpr int kDebet = 10;
constexpr int kCredit = 11;
constexpr int kXas = 2;
// The start of a payroll file that the preview scans for its tags.
constexpr std::int32_t kXasVoorbeeldLengte = 1200;

std::string std8(const QString& s) { return s.toStdString(); }

} // namespace

KopPaneel::KopPaneel(QWidget* parent)
    : QWidget(parent)
{
    auto* kop = new QGridLayout(this);
    kop->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        m_vakLabel[i] = new QLabel(this);
        m_vakLabel[i]->setObjectName(QLatin1String(kVakken[i].label));
        m_vak[i] = new QLineEdit(this);
        m_vak[i]->setObjectName(QLatin1String(kVakken[i].naam));
        m_vak[i]->setReadOnly(true);
        // Out of the tab chain: while an import disables the controls the focus would pass to
        // a box, which then selects its text and shows a long name's end.
        m_vak[i]->setFocusPolicy(Qt::ClickFocus);
        const int kolom = (i % 2) * 2;
        kop->addWidget(m_vakLabel[i], i / 2, kolom);
        kop->addWidget(m_vak[i], i / 2, kolom + 1);
    }
    for (const int kolom : {0, 2})
        kop->setColumnMinimumWidth(kolom, 125);
    kop->setColumnStretch(1, 1);
    kop->setColumnStretch(3, 1);
}

void KopPaneel::ZetKopLabels(int type)
{
    if (type < 0 || type > kXas)
        return;
    const bool grootboek = type != kXas;
    for (int i = 0; i < 12; ++i) {
        m_vakLabel[i]->setText(QLatin1String(grootboek ? kVakken[i].grootboek : kVakken[i].loon));
        const bool rechts = grootboek && (i == kAantalMutaties || i == kDebet || i == kCredit);
        m_vak[i]->setAlignment(rechts ? Qt::AlignRight : Qt::AlignLeft);
        const bool zichtbaar = grootboek || (i != kDebet && i != kCredit);
        m_vak[i]->setVisible(zichtbaar);
        m_vakLabel[i]->setVisible(zichtbaar);
    }
}

void KopPaneel::wis()
{
    for (QLineEdit* vak : m_vak)
        vak->clear();
}

void KopPaneel::vul(const KopGegevens& kop)
{
    const QString* waarden[12] = {&kop.naam, &kop.adres, &kop.plaats, &kop.fiscaalnummer, &kop.aantalMutaties,
                                  &kop.datumAanmaak, &kop.versie, &kop.boekhoudpakket, &kop.admincode,
                                  &kop.jaar, &kop.debet, &kop.credit};
    for (int i = 0; i < 12; ++i) {
        m_vak[i]->setText(*waarden[i]);
        // A text longer than its box shows its beginning (a name reads from its start).
        m_vak[i]->setCursorPosition(0);
    }
}

QString KopPaneel::toon(int type, const QString& pad)
{
    wis();
    if (type == 0)
        return adfVoorbeeld(pad);
    if (type == 1)
        return xafVoorbeeld(pad);
    if (type == kXas)
        return xasVoorbeeld(pad);
    return {};
}

QString KopPaneel::adfVoorbeeld(const QString& pad)
{
    std::string regel;
    QString fout;
    if (!KopVoorbeeld::leesEersteRegel(std8(pad), regel, fout))
        return fout;
    const auto kop = KopVoorbeeld::adf(regel);
    if (!kop) {
        ToonMelding(pad + QStringLiteral("is geen geldig ADF bestand!"), vbCritical + vbOKOnly, QStringLiteral("Fout"));
        return {};
    }
    vul(*kop);
    return {};
}

QString KopPaneel::xafVoorbeeld(const QString& pad)
{
    std::string reden;
    if (!GrootboekLader::leesHeader(std8(pad), reden))
        return QString::fromStdString(reden);
    vul(KopVoorbeeld::xaf([&](const char* naam) {
        const auto tekst = GrootboekLader::headerItem(naam, reden);
        return QString::fromStdString(tekst.value_or(std::string()));
    }));
    return {};
}

QString KopPaneel::xasVoorbeeld(const QString& pad)
{
    const QString onleesbaarGecomprimeerd = QStringLiteral("Het gecomprimeerde bestand ") + pad
        + QStringLiteral(" kan niet gelezen worden: het is beschadigd of geen gecomprimeerd loonbestand.");
    std::string begin;
    const bool gecomprimeerd = IsGecomprimeerdLoonBestand(std8(pad));
    if (gecomprimeerd) {
        // The header lies inside the stream: the loader inflates the file's start.
        std::string reden;
        const std::optional<std::string> tekst = GecomprimeerdBegin(std8(pad), reden);
        if (!tekst)
            return QString::fromStdString(reden);
        if (tekst->empty())
            return onleesbaarGecomprimeerd;
        begin = LeesTekstBegin(*tekst, kXasVoorbeeldLengte);
    } else {
        begin = TextDecoder::decodeAll(LeesBestandsBegin(std8(pad), kXasVoorbeeldLengte));
    }
    const auto kop = KopVoorbeeld::scanXas(QString::fromStdString(begin));
    if (!kop) {
        // A stream that inflates well but holds no payroll message is no compressed payroll
        // file either: the same words as for a damaged one, not a reading failure.
        if (gecomprimeerd)
            return onleesbaarGecomprimeerd;
        ToonMelding(QStringLiteral("Fout in het lezen van ") + pad, vbCritical + vbOKOnly);
        return {};
    }
    vul(KopVoorbeeld::xas(*kop));
    return {};
}

} // namespace kpw
