// Where the payroll explorer puts its grids, in twips: the left-hand grid (employees, or the tax
// authority's components) beside a splitter, the other grids stacked on the right with 50
// twips between them, the payments grid 20 twips shorter than the one above it. Also the
// splitter's start positions and its drag limits. Pure arithmetic; ucVerkenner applies it. The
// mode is the node kind Werknemer or Looncomponent; any other kind is no mode.
#pragma once

#include "KnoopSoort.h"

#include <vector>

namespace kpw {

// A grid's vertical place: its top and height in twips.
struct Strook {
    double top = 0;
    double hoogte = 0;
    bool operator==(const Strook&) const = default;
};

class VerkennerIndeling {
public:
    // The splitter position until the user drags it, for an inner width w: the left-hand
    // grid's width. By wage component 2610; by employee the employees' five columns need the
    // mode's full 6500, but no more than half the width (and no less than 2610).
    static int beginPositie(KnoopSoort modus, int w);
    // The splitter bar stays at least this far from either edge.
    static constexpr int sleepMarge = 1500;
    static constexpr int handvatBreedte = 150;
    static constexpr int rand = 50;

    // The left-hand grid's width after a resize of the control: 6500 by employee, 3500 by
    // wage component, 0 without a mode.
    static int linkerBreedte(KnoopSoort modus);
    // Where the bar goes for a pointer at p in a control of inner width w: not left of 1500,
    // else not right of w - 1500.
    static int sleepPositie(int p, int w);

    // The left-hand grid: 50 from the top, ending 50 above the bottom of an inner height h.
    static Strook links(double h);
    // The right-hand grids from top to bottom for an inner height h: three by employee, two by
    // wage component, none without a mode. No height is negative.
    static std::vector<Strook> rechts(KnoopSoort modus, double h);
};

} // namespace kpw
