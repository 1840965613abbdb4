// The main window's layout arithmetic; see VensterIndeling.h.
#include "VensterIndeling.h"

#include <algorithm>

namespace kpw::VensterIndeling {

// Each width is subtracted in turn and the result is clamped at 0. For example, 4000 − 3195 − 75
// gives 730, while an inner width of 3000 would give −270 and so returns 0.
int dataBreedte(int binnenBreedte, int linksBreedte, int splitserBreedte)
{
    return std::max(0, binnenBreedte - linksBreedte - splitserBreedte);
}

TwipsRechthoek boom(int tabBreedte, int tabHoogte)
{
    // The height inset of 510 already includes the top of 420, so a tree's height is tabHoogte −
    // 510. A 5000 x 3000 tab gives {90, 420, 4820, 2490}.
    return {kBoomLeft, kBoomTop, std::max(0, tabBreedte - kBoomBreedteInzet),
            std::max(0, tabHoogte - kBoomTop - (kBoomHoogteInzet - kBoomTop))};
}

int splitserPositie(int pos, int binnenBreedte)
{
    if (pos < kSplitserMarge)
        return kSplitserMarge;
    if (pos > binnenBreedte - kSplitserMarge)
        return binnenBreedte - kSplitserMarge;
    return pos;
}

int frameLeft(int paneelBreedte, int frameBreedte)
{
    return paneelBreedte / 2 - frameBreedte / 2;
}

} // namespace kpw::VensterIndeling
