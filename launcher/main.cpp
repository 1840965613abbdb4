// kpw, the program the user starts: the splash window, which opens the main window through
// the component library's entry object and ends the process when that object closes.
#include "wnd_Start.h"

#include <ui/QtTranslations.h>

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalpawerk"));
    QApplication::setOrganizationName(QStringLiteral("Kalpawerk"));
    QApplication::setQuitOnLastWindowClosed(false);   // the entry object's Closed ends us
    // Without them the toolkit's own buttons and menus read English; the message boxes name
    // their buttons in Dutch regardless.
    ui::installQtTranslations(app);

    wnd_Start start;
    if (!start.Laden())
        return 0;
    QObject::connect(&start, &wnd_Start::Beeindigd, &app, [] { QApplication::exit(0); });
    return app.exec();
}
