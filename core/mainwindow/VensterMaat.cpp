// The start-up size rule of the main window; see VensterMaat.h.
#include "VensterMaat.h"

#include "ui/Twips.h"

namespace kpw {

VensterMaat VensterMaat::bereken(const QRect& scherm, const QRect& huidig)
{
    constexpr int kBreedteTwips = 15360;
    VensterMaat maat;
    const int breedte = ui::twipsToPixels(kBreedteTwips);
    // A screen exactly as wide as the window is maximised as well, and so is any narrower one.
    if (scherm.width() <= breedte) {
        maat.gemaximaliseerd = true;
        return maat;
    }
    // The height is three quarters of the width, worked out in twips before converting: 15360 / 4
    // * 3 = 11520.
    const int hoogte = ui::twipsToPixels(kBreedteTwips / 4 * 3);
    QRect r(huidig.topLeft(), QSize(breedte, hoogte));
    // On a screen no taller than the window, the window keeps the top of huidig.
    if (scherm.height() > hoogte)
        r.moveTop(scherm.y() + (scherm.height() - hoogte) / 2);
    if (scherm.width() > breedte)
        r.moveLeft(scherm.x() + (scherm.width() - breedte) / 2);
    maat.geometrie = r;
    return maat;
}

} // namespace kpw
