// The application's mouse pointer through QApplication's override cursor stack.
#include "ui/OverrideCursor.h"

#include <QApplication>

namespace ui {
namespace {

bool haveGuiApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

WaitCursor::WaitCursor()
{
    if (haveGuiApplication()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_active = true;
    }
}

WaitCursor::~WaitCursor()
{
    // Someone may have reset the pointer meanwhile; never pop a cursor that is not ours.
    if (m_active && haveGuiApplication() && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void restoreDefaultCursor()
{
    if (!haveGuiApplication())
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace ui
