// The main window's size at start-up: on a screen at most 15360 twips (1024 pixels) wide it
// is maximised; on a wider one it gets 15360 x 11520 twips and is centred in each direction
// in which the screen is larger than the window.
#pragma once

#include <QRect>

namespace kpw {

struct VensterMaat {
    bool gemaximaliseerd = false;
    QRect geometrie;            // when not maximised

    // scherm: the screen's geometry; huidig: the window's geometry before the rule.
    static VensterMaat bereken(const QRect& scherm, const QRect& huidig);
};

} // namespace kpw
