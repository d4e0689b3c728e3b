#include <array>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "games/puzzle/PuzzlePictures.h"

namespace {

using zintaro::puzzle::PuzzlePictures;

struct Cell {
    double r = 0, g = 0, b = 0, spread = 0; // mean colour and how far the colours spread around it
};

// The 5 × 5 cells of a picture: their mean colour and how much their colours vary.
std::array<Cell, 25> cellsOf(const engine::Bitmap& b) {
    std::array<Cell, 25> cells{};
    const int side = b.width / 5;
    for (int k = 0; k < 25; ++k) {
        double sum2 = 0;
        Cell& c = cells[static_cast<size_t>(k)];
        const int x0 = (k % 5) * side, y0 = (k / 5) * side;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) {
                const engine::Rgba p = b.get(x, y);
                c.r += p.r, c.g += p.g, c.b += p.b;
                sum2 += double(p.r) * p.r + double(p.g) * p.g + double(p.b) * p.b;
            }
        const double n = static_cast<double>(side) * side;
        c.r /= n, c.g /= n, c.b /= n;
        c.spread = std::sqrt(std::max(0.0, sum2 / n - (c.r * c.r + c.g * c.g + c.b * c.b)));
    }
    return cells;
}

// At least twelve pictures, all drawn without a missing catalogue picture; each has something
// to see in every piece of the 5 × 5 puzzle, and no two look alike.
TEST(PuzzlePictures, TwelveScenesDetailedInEveryPieceAndEachItsOwn) {
    const std::vector<std::string> names = PuzzlePictures::names();
    ASSERT_GE(names.size(), 12u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    engine::LogCapture log;
    std::vector<std::array<Cell, 25>> all;
    for (const std::string& name : names) {
        const engine::Bitmap b = PuzzlePictures::draw(name, 250);
        ASSERT_EQ(b.width, 250);
        for (const engine::Rgba p : {b.get(0, 0), b.get(249, 249), b.get(125, 125)}) EXPECT_EQ(p.a, 255) << name;
        const auto cells = cellsOf(b);
        for (int k = 0; k < 25; ++k) EXPECT_GT(cells[static_cast<size_t>(k)].spread, 20.0) << name << ", piece " << k + 1;
        all.push_back(cells);
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            double d = 0;
            for (size_t k = 0; k < 25; ++k)
                d += std::abs(all[i][k].r - all[j][k].r) + std::abs(all[i][k].g - all[j][k].g) +
                     std::abs(all[i][k].b - all[j][k].b);
            EXPECT_GT(d / 75, 25.0) << names[i] << " and " << names[j] << " look alike";
        }
}

TEST(PuzzlePictures, AnUnknownNameIsLoggedAndGivesAPlainPicture) {
    engine::LogCapture log;
    const engine::Bitmap b = PuzzlePictures::draw("nowhere", 16);
    EXPECT_EQ(b.width, 16);
    EXPECT_EQ(b.get(8, 8).a, 255);
    ASSERT_EQ(log.lines().size(), 1u);
}

} // namespace
