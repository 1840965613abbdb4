// The rule for what enters a line edit; see InvoerFilter.h.
#include "InvoerFilter.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>

namespace kpw {

// The box becomes the parent, so it deletes the filter; its text at this moment counts as
// accepted, as the base for the first change.
InvoerFilter::InvoerFilter(QLineEdit& vak, Regel regel) : QValidator(&vak), m_vak(vak), m_regel(std::move(regel))
{
    m_vorige = vak.text();
    m_gehad.insert(m_vorige);
    vak.setValidator(this);
}

void InvoerFilter::zetTekst(const QString& tekst)
{
    // While the flag is up, validate accepts whatever setText passes. Clearing the set first means
    // undo can no longer return to texts from before this one.
    m_vanProgramma = true;
    m_gehad.clear();
    m_vak.setText(tekst);
    m_vanProgramma = false;
    neemAan(m_vak.text());
}

void InvoerFilter::neemAan(const QString& tekst) const
{
    m_vorige = tekst;
    m_gehad.insert(tekst);
}

QString InvoerFilter::toegevoegd(const QString& oud, const QString& nieuw)
{
    // Example: "abc" to "abXc" gives begin 2 and eind 1, so "X". The bound kortste - begin keeps
    // the common end off the common beginning, so "aa" to "aaa" gives "a".
    const qsizetype kortste = std::min(oud.size(), nieuw.size());
    qsizetype begin = 0;
    while (begin < kortste && oud.at(begin) == nieuw.at(begin))
        ++begin;
    qsizetype eind = 0;
    while (eind < kortste - begin && oud.at(oud.size() - 1 - eind) == nieuw.at(nieuw.size() - 1 - eind))
        ++eind;
    return nieuw.mid(begin, nieuw.size() - begin - eind);
}

QValidator::State InvoerFilter::validate(QString& tekst, int& positie) const
{
    Q_UNUSED(positie);
    if (m_vanProgramma || tekst == m_vorige || m_gehad.contains(tekst)) {
        neemAan(tekst);
        return Acceptable;
    }
    // A lone half of a surrogate pair has no character: it would reach the query as "?".
    const QString erbij = toegevoegd(m_vorige, tekst);
    // A deletion adds nothing and skips the rule; otherwise the rule sees the added part and the
    // length of everything else.
    if (!tekst.isValidUtf16() || (!erbij.isEmpty() && !m_regel(erbij, tekst.size() - erbij.size()))) {
        QApplication::beep();
        return Invalid;
    }
    neemAan(tekst);
    return Acceptable;
}

} // namespace kpw
