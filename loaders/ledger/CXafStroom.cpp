// Parsing a ledger XML file through a window; see CXafStroom.h.
#include "CXafStroom.h"

#include "VeldTekstOpslag.h"

#include <algorithm>
#include <cstring>

using namespace tagscanner;

char* CXafStroom::volgendeTag(char* pos)
{
    if (!pos)
        return nullptr;
    for (;;) {
        char* tag = VolgendeTag(pos);
        if ((tag && VoorbijTag(tag)) || !m_venster.Meer(pos))
            return tag;
    }
}

void CXafStroom::heel(char*& pos)
{
    while (!SlaElementOver(pos) && m_venster.Meer(pos)) {
    }
}

template <class Kind>
char* CXafStroom::kinderen(char* pos, Kind&& kind)
{
    char* g = volgendeTag(VoorbijTag(pos));
    while (g) {
        if (IsSluitTag(g))
            return VoorbijTag(g);
        const std::string_view naam = TagNaam(g);
        // A name that runs up to the '>' ends a start tag; only other tags may be empty.
        if (naam.data()[naam.size()] != '>' && IsSluitOfLeegTag(g)) {
            g = volgendeTag(VoorbijTag(g));
            continue;
        }
        g = volgendeTag(kind(KindNaam(naam), g));
    }
    return nullptr;
}

char* CXafStroom::zoekRoot()
{
    char* pos = m_venster.Begin();
    for (;;) {
        char* root = ZoekTag("vonkelier", pos);
        if (root && VoorbijTag(root))
            return root;
        // Only the last '<' in the window can start a name the window's end cuts off.
        if (!root) {
            char* laatste = std::strrchr(pos, '<');
            pos = laatste ? laatste : m_venster.Einde();
        } else {
            pos = root;
        }
        if (!m_venster.Meer(pos))
            return ZoekTag("vonkelier", pos);
    }
}

bool CXafStroom::Parse()
{
    char* root = zoekRoot();
    if (!root)
        return false;
    if (IsSluitOfLeegTag(root)) {
        begin();
        return true;
    }
    char* einde = kinderen(root, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "transactions") {
            begin();
            return transactions(g);
        }
        heel(g);
        const KindNaam kind(TagNaam(g));
        const bool deelVooraf = kind == "header" || kind == "generalledger" || kind == "customerssuppliers";
        if (deelVooraf && m_begonnen)
            throw NietPerVenster();
        const VeldTekstOpslag opslag(m_document.Geheugen());
        if (kind == "header") return m_document.header.Parse(g, m_resultaat);
        if (kind == "generalledger") return m_document.generalLedger.Parse(g, m_resultaat);
        if (kind == "customerssuppliers") return m_document.customersSuppliers.Parse(g, m_resultaat);
        return Onbekend(kind, g, m_resultaat);
    });
    if (!einde)
        return false;
    begin();
    return true;
}

void CXafStroom::begin()
{
    if (m_begonnen)
        return;
    m_begonnen = true;
    m_schrijver.Begin(m_document);
}

char* CXafStroom::transactions(char* pos)
{
    CXafTransactions& t = m_document.transactions;
    return kinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "journal")
            return journal(g);
        heel(g);
        const KindNaam kind(TagNaam(g));
        if (kind == "numberentries") return LeesGeheel(g, t.numberEntries);
        if (kind == "totaldebit") return LeesBedrag(g, t.totalDebit);
        if (kind == "totalcredit") return LeesBedrag(g, t.totalCredit);
        return Onbekend(kind, g, m_resultaat);
    });
}

char* CXafStroom::journal(char* pos)
{
    auto& dagboeken = m_document.transactions.journal;
    CXafJournal& dagboek = dagboeken.emplace_back(dagboeken.get_allocator().resource());
    const std::size_t plaats = dagboeken.size() - 1;
    bool transactieGelezen = false;
    char* verder = kinderen(pos, [&](const KindNaam& naam, char* g) -> char* {
        if (naam == "transaction") {
            transactieGelezen = true;
            // Most transactions lie far enough before the window's end to be read without
            // being passed over first.
            const bool dichtBijHetEinde = static_cast<std::size_t>(m_venster.Einde() - g) <= m_ruimVoorHetEinde;
            if (dichtBijHetEinde)
                heel(g);
            return transaction(dagboek, g, dichtBijHetEinde);
        }
        heel(g);
        const KindNaam kind(TagNaam(g));
        // The lines written so far carry the journal's code.
        if (kind == "journalid" && transactieGelezen)
            throw NietPerVenster();
        const VeldTekstOpslag opslag(m_document.Geheugen());
        if (kind == "journalid") return LeesTekst(g, dagboek.journalID);
        if (kind == "description") return LeesTekst(g, dagboek.description);
        if (kind == "type") return LeesTekst(g, dagboek.type);
        return Onbekend(kind, g, m_resultaat);
    });
    if (verder)
        m_schrijver.Dagboek(plaats);
    return verder;
}

char* CXafStroom::transaction(const CXafJournal& dagboek, char* pos, bool heelGezien)
{
    // The transaction's texts stay in the window, which does not move before its lines are
    // written.
    m_transactie.Leeg();
    char* verder = m_transactie.Parse(pos, m_resultaat);
    // One that ran into the window's end unseen has been read in part and written over where
    // it was read: the whole text has to be read again.
    if (!verder && !heelGezien && !m_venster.Uitgelezen())
        throw NietPerVenster();
    if (verder)
        m_ruimVoorHetEinde = std::max(m_ruimVoorHetEinde, 2 * static_cast<std::size_t>(verder - pos));
    for (CXafLine& regel : m_transactie.line)
        m_schrijver.Regel(dagboek, m_transactie, regel);
    return verder;
}
