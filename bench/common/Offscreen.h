// What the screen benchmarks share: the application started offscreen with the Dutch locale,
// and a widget painted at once after pending events ran.
#pragma once

#include <QApplication>

#include <memory>

namespace meting {

// The application, offscreen unless QT_QPA_PLATFORM says otherwise, with the Dutch
// (Netherlands) locale as the default; it lives as long as the pointer.
std::unique_ptr<QApplication> offscreenApplicatie(int& argc, char** argv);

// Lets pending events run and paints `w` now.
void teken(QWidget& w);

} // namespace meting
