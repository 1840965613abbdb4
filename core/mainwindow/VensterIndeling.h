// The layout arithmetic of the main window, in twips: the data area beside the left panel and
// the splitter handle, the trees inside the tab control, the bar of a splitter drag held
// 1500 twips from either edge of the client area, and the button frame centred in the bottom
// panel. Sizes that would become negative are 0. Pure functions; the window's widgets apply
// them on every resize.
#pragma once

namespace kpw {

struct TwipsRechthoek {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRechthoek&) const = default;
};

namespace VensterIndeling {

inline constexpr int kSplitserMarge = 1500;
inline constexpr int kSplitserBreedte = 75;
inline constexpr int kLinksOntwerpBreedte = 3195;
inline constexpr int kBoomLeft = 90;
inline constexpr int kBoomTop = 420;
inline constexpr int kBoomBreedteInzet = 180;
inline constexpr int kBoomHoogteInzet = 510;

// Width of the data area right of the left panel and the handle (0 when they take it all).
int dataBreedte(int binnenBreedte, int linksBreedte, int splitserBreedte = kSplitserBreedte);

// Place of each tree inside a tab control of that size.
TwipsRechthoek boom(int tabBreedte, int tabHoogte);

// Where the bar of a splitter drag stands for the mouse at position pos of the client area:
// never closer than 1500 to the left edge, then never closer than 1500 to the right edge.
int splitserPositie(int pos, int binnenBreedte);

// Left of a frame centred horizontally in a panel.
int frameLeft(int paneelBreedte, int frameBreedte);

} // namespace VensterIndeling

} // namespace kpw
