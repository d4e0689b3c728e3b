#pragma once
// How a square picture is cut into side × side jigsaw pieces: every inner edge carries a round
// tab on one piece and the matching blank on its neighbour, every border edge is straight.
// Each edge is one curve that both of its pieces share, so the pieces' outlines fit together
// exactly. Plain geometry: the draws it is handed are its only engine type.
//
// Units are cells: the picture spans (0, 0) to (side, side), x right and y down; piece
// (row, column) has its cell from (column, row) to (column + 1, row + 1), and its tabs reach up
// to kTabHeight cells past it.
#include <vector>

#include "engine/core/Random.h"

namespace zintaro::puzzle {

struct CutPoint {
    float x = 0, y = 0;
    friend bool operator==(const CutPoint&, const CutPoint&) = default;
};

class JigsawCut {
public:
    // How far the tallest tab reaches out of its cell, in cells.
    static constexpr float kTabHeight = 0.264f;
    // The room kept around a cell in a piece's pictures, in cells: the tabs and their shadow.
    static constexpr float kMargin = 0.34f;
    // Points on each of the six curves of a tab.
    static constexpr int kPointsPerCurve = 14;

    // The draws choose each edge's side and its small differences of place and size.
    JigsawCut(int side, const engine::RandomDraw& draw);

    int side() const { return side_; }
    int pieceCount() const { return side_ * side_; }

    // Which way the edge bulges: +1 the tab grows out of the first piece (the left one, or the
    // upper one) into the second, -1 the other way, 0 on the border.
    // The edge right of (row, column), and the edge below (row, column).
    int rightEdge(int row, int column) const;
    int bottomEdge(int row, int column) const;

    // The outline of piece (row, column), clockwise on screen from its top-left corner.
    std::vector<CutPoint> outline(int row, int column) const;
    // The outline of piece number (row * side + column).
    std::vector<CutPoint> outline(int piece) const { return outline(piece / side_, piece % side_); }

private:
    struct Edge {
        int sign = 0;          // as rightEdge / bottomEdge
        float shift = 0;       // the tab's centre along the edge, from the middle (cells)
        float height = 1;      // the tab's size, 0.92 .. 1.1 of the template's
    };
    // The edge's points from its start to its end; `vertical` edges run down at x = at,
    // horizontal ones right at y = at.
    std::vector<CutPoint> edgePoints(const Edge& e, bool vertical, float at, float from) const;
    static void appendReversed(std::vector<CutPoint>& out, const std::vector<CutPoint>& edge);

    int side_;
    std::vector<Edge> right_;  // side × (side - 1), by row
    std::vector<Edge> bottom_; // (side - 1) × side, by row
};

} // namespace zintaro::puzzle
