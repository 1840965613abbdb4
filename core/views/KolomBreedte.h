// The width arithmetic of the grids, in twips and free of widgets: the width a text needs, the
// width a column needs for its texts, and the width each column gets when the columns share
// the grid's width. The data grid control and the ledger grid fit their columns with it.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace kpw {

class KolomBreedte {
public:
    static constexpr int minimaalTekens = 10;
    static constexpr int twipsPerTeken = 90;
    // Rows of a column that the data grid control measures.
    static constexpr int gemetenRijen = 16;

    // The twips a text of `tekens` characters needs: 90 per character, or the width it is
    // drawn in (twips, margins included) when the grid's font draws it wider.
    static int tekst(int tekens, int getekend = 0);

    // The width in twips of a column whose texts need these widths (tekst()), with its
    // header's when given: the widest, at least ten characters, at most `maximaal` when given.
    static int gemeten(std::span<const int> teksten, std::optional<int> kop, std::optional<int> maximaal = {});

    // The width of each of the columns from `verborgen` on when they share a grid `gridBreedte`
    // twips wide whose first visible column starts at `links`: (gridBreedte - links) / their
    // number, truncated. None when no column shares.
    static std::optional<int> geschaald(int gridBreedte, int links, int kolommen, int verborgen);

    // Shares `beschikbaar` among columns that need the widths `nodig`: equal parts, except that
    // a column needing more than its part keeps what it needs and the others share what is
    // left (rounded down). Together wider than `beschikbaar` only when the needs are.
    static std::vector<int> gedeeld(int beschikbaar, std::span<const int> nodig);
};

} // namespace kpw
