// The arithmetic of the query builder's criteria panel, in twips: the height of the panel of
// criterion rows, the range and steps of its scroll bar, the panel's top for a scroll value,
// the first visible row, and where the bar goes when the focus moves to a row. The value of
// the bar runs from 0 (panel at its top) towards a negative maximum when the rows are taller
// than their frame. Pure functions; the dialog applies them to its widgets.
#pragma once

#include <optional>

namespace kpw {

class CriteriaPaneelMaat {
public:
    static constexpr int kGrens = 32766;   // the bar's maximum stays within -kGrens..kGrens
    static constexpr int kZichtbareRijen = 8;

    struct Indeling {
        int paneelHoogte = 0;
        int maximum = 0;
        int groteStap = 0;
        int kleineStap = 0;
        bool balkZichtbaar = true;   // only the first layout decides it
    };

    // The first layout of n rows of height h0 in a frame of the given height, with a bar as
    // high as the frame's inside.
    static Indeling eerste(int n, int h0, int kaderHoogte, int balkHoogte);
    // The layout after the rows were rebuilt (n rows of height h); leaves the bar as it is.
    static Indeling herschikt(int n, int h, int kaderHoogte);
    // Frame height minus panel height, limited to -kGrens..kGrens.
    static int maximum(int kaderHoogte, int paneelHoogte);
    // The panel's top for a bar value: the value's share of the maximum applied to the real
    // height difference, so the last rows stay reachable; 0 while the maximum is 0.
    static int paneelTop(int waarde, int kaderHoogte, int paneelHoogte);
    // 0 for a panel at its top, else |top| / h0 rounded half to even.
    static int eersteZichtbareRij(int paneelTop, int h0);

    struct Focus {
        std::optional<int> waarde;   // the bar's new value, when it moves
        int vorigeRij = 0;           // the row that last received the focus with scrolling
        int eersteZichtbaar = 0;
    };
    // Row k of n (height h) receives the focus; the bar stands at waarde with the given
    // maximum, the panel's top at paneelTop, rows are h0 high.
    static Focus focusOp(int k, int n, int h, int waarde, int maximum, int paneelTop, int h0, int vorigeRij);
};

} // namespace kpw
