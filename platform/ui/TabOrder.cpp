// Chains the keyboard order of a list of widgets; see TabOrder.h.
#include "ui/TabOrder.h"

#include <QWidget>

namespace ui {

void chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace ui
