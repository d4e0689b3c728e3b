// The browser draws the vector art with SDL2_image's rasteriser, the desktop with librsvg: every
// picture must come out the same from both (within 1 % of its pixels), or a child would see
// another picture on a tablet than on a computer. A pixel differs when a channel is more than a
// quarter of its range apart: the two blend translucent parts (a glass, a shadow) a few shades
// apart, which no one sees.
#include "engine/core/Assets.h"
#include "engine/gfx/SvgRaster.h"
#include "engine/gfx/VectorArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

constexpr int kSize = 256;

// The share of pixels whose premultiplied colour or alpha differs by more than a quarter.
double differingShare(const Bitmap& a, const Bitmap& b) {
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint8_t *p = a.data(x, y), *q = b.data(x, y);
            int worst = std::abs(p[3] - q[3]);
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] * p[3] / 255 - q[c] * q[3] / 255));
            if (worst > 64) ++differing;
        }
    return static_cast<double>(differing) / (kSize * kSize);
}

TEST(SvgRasters, LibrsvgAndSdlImageDrawEveryPictureAlike) {
    const std::filesystem::path folder = std::filesystem::path(Assets::sourceFolder()) / VectorArt::kAssetFolder;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string svg((std::istreambuf_iterator<char>(in)), {});
        double w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(svg::measure(svg, w, h, error)) << error;
        // The document fitted and centred in the square, as the catalogue draws it.
        const double k = kSize / std::max(w, h);
        const double x = (kSize - w * k) / 2, y = (kSize - h * k) / 2;
        const auto desktop = svg::draw(svg, kSize, kSize, x, y, w * k, h * k, error);
        ASSERT_TRUE(desktop) << error;
        const auto browser = svg::image::draw(svg, kSize, kSize, x, y, w * k, h * k, error);
        ASSERT_TRUE(browser) << error;
        const double share = differingShare(*desktop, *browser);
        EXPECT_LT(share, 0.01);
        ++pictures;
    }
    EXPECT_GT(pictures, 100) << folder;
}

} // namespace
} // namespace engine
