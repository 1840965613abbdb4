// The entry object of the component library: the one class that a host creates by its class
// name "KPWCORE.aPPLICATIE" (see CoreFactory.h). It opens the main window and reports its
// closing through the signal Closed. Hosts reach it by member name through Qt's meta-object
// system, so the launcher needs no header of ours beyond the factory's.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace kpw {

class wnd_Hoofdscherm;

class aPPLICATIE : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString AppVersie READ AppVersie WRITE setAppVersie)

public:
    explicit aPPLICATIE(QObject* parent = nullptr);
    // Unloads the main window when it is still open, then raises Closed once more.
    ~aPPLICATIE() override;

    // Opens the main window; returns when its start-up has run. A non-empty file name makes
    // the window refuse to start (it is not opened standalone).
    Q_INVOKABLE void Openen(const QString& sNaamBestand);
    // Restores the main window from minimised and shows it.
    Q_INVOKABLE void Tonen();
    // Unloads the main window.
    Q_INVOKABLE void Sluiten();
    Q_INVOKABLE bool IsActive() const { return true; }

    QString AppVersie() const { return m_appVersie; }
    void setAppVersie(const QString& versie) { m_appVersie = versie; }

signals:
    // Raised when the main window unloads, and again when this object is released.
    void Closed();

private:
    QPointer<wnd_Hoofdscherm> m_scherm;
    QString m_appVersie;
};

} // namespace kpw
