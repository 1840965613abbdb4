// A disk that fills in the middle of a payroll import in the window: the moment the payroll
// step line first shows a given text, every write into a file fails as on a disk without room.
#pragma once

#include "../../Schrijfbeperking.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kpwtest {

// How much a file may hold from the moment the disk fills; by default nothing.
using Ruimte = std::function<rlim_t()>;

// The payroll loader has finished by the time the step line shows a text of the post-import
// pipeline; the disk stays full until leeg().
class VolBijLoonStap : public QObject {
public:
    VolBijLoonStap(QLabel* stap, QString begin, Ruimte ruimte = {})
        : m_stap(stap), m_begin(std::move(begin)), m_ruimte(std::move(ruimte))
    {
        stap->installEventFilter(this);
    }
    void leeg() { m_vol.reset(); }
    bool gevuld() const { return m_gevuld; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_gevuld && m_stap->text().startsWith(m_begin)) {
            m_gevuld = true;
            m_vol.emplace(m_ruimte ? m_ruimte() : 0);
        }
        return false;
    }

private:
    QLabel* m_stap;
    QString m_begin;
    Ruimte m_ruimte;
    bool m_gevuld = false;
    std::optional<VolleSchijf> m_vol;
};

} // namespace kpwtest
