// The width arithmetic of the grids, in twips and free of widgets: the width a column needs for
// its texts, and the width each column gets when the columns share the grid's width. The data
// grid control and the ledger grid fit their columns with it.
#pragma once

#include <optional>
#include <span>

namespace kpw {

class KolomBreedte {
public:
    static constexpr int minimaalTekens = 10;
    static constexpr int twipsPerTeken = 90;
    // Rows of a column that the data grid control measures.
    static constexpr int gemetenRijen = 16;

    // The width in twips for texts of these lengths (characters): the longest of them and of
    // the header when given, at least minimaalTekens, times perTeken twips.
    static int gemeten(std::span<const int> lengtes, std::optional<int> kopLengte, int perTeken = twipsPerTeken);

    // The width of each of the columns from `verborgen` on when they share a grid `gridBreedte`
    // twips wide whose first visible column starts at `links`: (gridBreedte - links) / their
    // number, truncated. None when no column shares.
    static std::optional<int> geschaald(int gridBreedte, int links, int kolommen, int verborgen);
};

} // namespace kpw
