// The help seam and the help key; see ui/Help.h.
#include "ui/Help.h"

#include "ui/HelpWindow.h"

#include <QApplication>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

HelpHandler& installedHandler()
{
    static HelpHandler handler;
    return handler;
}

} // namespace

QString helpAnchor(int context)
{
    return context > 0 ? QStringLiteral("ctx%1").arg(context) : QStringLiteral("inhoud");
}

void showHelp(const QString& file, int context)
{
    if (const HelpHandler& handler = installedHandler()) {
        handler(HelpRequest{file, context});
        return;
    }
    HelpWindow::instance()->showAt(file, context);
}

HelpHandler setHelpHandler(HelpHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

void setHelpContext(QObject* object, int context)
{
    object->setProperty(kHelpContextProperty, context);
}

int helpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const int context = w->property(kHelpContextProperty).toInt();
        if (context > 0)
            return context;
        if (w->isWindow())
            break;
    }
    return 0;
}

void installHelpKey(QWidget* window, std::function<QString()> file)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, [window, file = std::move(file)] {
        // The page follows the keyboard focus only: where the mouse happens to rest says
        // nothing of what the user is working in.
        const QWidget* focus = QApplication::focusWidget();
        showHelp(file(), focus != nullptr && focus->window() == window ? helpContextOf(focus) : 0);
    });
}

} // namespace ui
