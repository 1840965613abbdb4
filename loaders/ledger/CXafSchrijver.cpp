// Handing a ledger document to a writer; see CXafSchrijver.h.
#include "CXafSchrijver.h"

#include "CDatabaseFout.h"

template <class Stap>
void CXafSchrijver::doe(Stap&& stap)
{
    // After the first failure every later step is skipped, so nothing more goes to a session that
    // stop has already ended.
    if (m_fout)
        return;
    try {
        stap();
    } catch (const CDatabaseFout& fout) {
        m_fout = fout.what();
        stop();
    }
}

void CXafSchrijver::Begin(CXafDocument& document)
{
    doe([&] { schrijfBegin(document); });
}

void CXafSchrijver::Regel(const CXafJournal& dagboek, const CXafTransaction& transactie, CXafLine& regel)
{
    doe([&] { schrijfRegel(dagboek, transactie, regel); });
}

void CXafSchrijver::Dagboek(std::size_t plaats)
{
    doe([&] { schrijfDagboek(plaats); });
}

void CXafSchrijver::Slot(CXafDocument& document)
{
    doe([&] { schrijfSlot(document); });
}

void SchrijfDocument(CXafDocument& document, CXafSchrijver& schrijver)
{
    schrijver.Begin(document);
    // Dagboek(i) follows the last line of journal i, so the writer sees the journals close in
    // order, all before Slot.
    auto& dagboeken = document.transactions.journal;
    for (std::size_t i = 0; i < dagboeken.size(); ++i) {
        for (auto& transactie : dagboeken[i].transaction) {
            for (auto& regel : transactie.line)
                schrijver.Regel(dagboeken[i], transactie, regel);
        }
        schrijver.Dagboek(i);
    }
    schrijver.Slot(document);
}
