// The one runner of the main window's commands: one command at a time, and nothing escapes a
// command. What a command throws is reported with the helpdesk message under the command's
// title, after the wait cursor is cleared and the command's own recovery has put the window
// right. While a command is on the stack the window holds a close request until it returns.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kpw {

class OpdrachtUitvoerder : public QObject {
    Q_OBJECT

public:
    explicit OpdrachtUitvoerder(QObject* parent = nullptr);

    // Runs opdracht unless a command runs already (then nothing happens). After an exception
    // herstel (when given) runs and the failure is reported under titel.
    void voerUit(const std::function<void()>& opdracht, const QString& titel,
                 const std::function<void()>& herstel = {});

    // True while a command is on the stack.
    bool bezig() const { return m_bezig; }
    // A close of the window arrived while a command ran: the command ends without going on
    // with the window, which closes once it has returned.
    void vraagSluiten() { m_sluitenGevraagd = true; }
    bool sluitenGevraagd() const { return m_sluitenGevraagd; }

signals:
    // A command has returned; a close held meanwhile can go ahead.
    void opdrachtKlaar();

private:
    void meldFout(const QString& titel, const QString& reden, const std::function<void()>& herstel);

    bool m_bezig = false;
    bool m_sluitenGevraagd = false;
};

} // namespace kpw
