// The screen benchmarks' application and painting; see Offscreen.h.
#include "Offscreen.h"

#include <QLocale>
#include <QWidget>

namespace meting {

std::unique_ptr<QApplication> offscreenApplicatie(int& argc, char** argv)
{
    // The platform plugin is chosen when QApplication is built, so this must come first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    return app;
}

void teken(QWidget& w)
{
    // Pending events run first, so posted changes are in place before repaint paints
    // synchronously.
    QApplication::processEvents();
    w.repaint();
}

} // namespace meting
