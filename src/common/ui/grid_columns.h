#pragma once

#include <Qt>
#include <span>

namespace vel {

class FlexGrid;

// One column of a grid as a screen lays it out: its heading (exact, blanks included), its width in
// twips and its alignment. An empty alignment leaves the column the one it has.
struct Column {
    const char* heading;
    int widthTwips;
    Qt::Alignment align = {};
};

inline constexpr Qt::Alignment kCentre = Qt::AlignCenter;
inline constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment kLeftBottom = Qt::AlignLeft | Qt::AlignBottom;
inline constexpr Qt::Alignment kKeep = {};

// What a layout does to the grid besides its columns, where screens differ.
struct GridShape {
    bool shown = false;        // the grid is made visible
    bool fixedColumn = true;   // false: no fixed column; true: the grid keeps the fixed columns it has
    bool currentFirst = true;  // the heading row's first cell becomes the current cell
    int headed = -1;           // the first `headed` columns get their headings; -1: every column
};

// Lays a grid out from its columns: emptied, one row (the fixed heading row), the columns' headings,
// widths and alignments.
void layOut(FlexGrid& grid, std::span<const Column> columns, const GridShape& shape = {});

}  // namespace vel
