// Holds what enters a line edit to a rule for the characters that enter, whatever the route:
// typed keys, a paste by key, menu or middle button, a drop, an input method. The box checks
// every change of its text with its validator; this one judges a change by what it adds to
// the text accepted before, and a refused change is undone by the box itself, with a beep.
// Text that is not valid Unicode (a lone half of a surrogate pair) is refused by every rule.
// The program's own text (zetTekst) is taken whole, and undo and redo may return to any text
// the box held since.
#pragma once

#include <QSet>
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace kpw {

class InvoerFilter : public QValidator {
public:
    // Whether `toegevoegd` may enter where the text around it is `lengte` characters long.
    using Regel = std::function<bool(const QString& toegevoegd, qsizetype lengte)>;

    // Becomes vak's validator, owned by it.
    InvoerFilter(QLineEdit& vak, Regel regel);

    // Sets the box's text as the program's own: taken whole, whatever it holds.
    void zetTekst(const QString& tekst);

    State validate(QString& tekst, int& positie) const override;

    // The part of `nieuw` that a change of `oud` added: what lies between the longest common
    // beginning and end. The text also arises from `oud` by taking out only what this part
    // replaced and putting in only this part.
    static QString toegevoegd(const QString& oud, const QString& nieuw);

private:
    void neemAan(const QString& tekst) const;

    QLineEdit& m_vak;
    Regel m_regel;
    bool m_vanProgramma = false;
    mutable QString m_vorige;
    // The texts held since the program set one, for undo and redo: a hash alone could let a
    // refused text through.
    mutable QSet<QString> m_gehad;
};

} // namespace kpw
