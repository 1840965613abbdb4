// Keyboard order of a form's controls: a whole chain set in one call instead of one
// setTabOrder per pair.
#pragma once

#include <initializer_list>

class QWidget;

namespace ui {

// Tab moves from each widget to the next one in the list.
void chainTabOrder(std::initializer_list<QWidget*> widgets);

} // namespace ui
