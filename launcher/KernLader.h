// Creates the entry object of the component library by its class name: loads libkpwcore.so
// from the launcher's own folder and calls the library's factory. A failure leaves the
// platform's description of what went wrong.
#pragma once

#include <QObject>
#include <QString>

class KernLader {
public:
    // Returns the new object (owned by the caller) or nullptr; then foutTekst() says why.
    QObject* maakObject(const QString& bibliotheekPad, const QString& klasseNaam);
    const QString& foutTekst() const { return m_fout; }

    // The component library's path in the program folder.
    static QString standaardPad();

private:
    QString m_fout;
};
