// How the window draws: which renderer it picks, and the painter on SDL's software renderer
// over a plain surface (no window needed): the backdrop and the folded background change no
// pixel, and the backdrop forms only under frames that keep their first part.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/gfx/Picture.h"
#include "engine/render/DrawList.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SoftwareSurface.h"

namespace engine {
namespace {

TEST(RendererChoice, TellsAnOpenGlOnTheProcessorFromAGraphicsCard) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Microsoft Basic Render Driver", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false}, // LLVM, but a card
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

// Upright rectangles in canvas units (x, y, w, h), one command each.
void rect(DrawList& list, const std::shared_ptr<const Bitmap>& texture, Rect r, Color color) {
    const Vec2 c[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    list.addQuad(texture, c, {0, 0, 1, 1}, color);
}

// A frame: the sky over the whole canvas, a translucent bubble and a card that stay, and a
// ball at ballX.
DrawList frame(float ballX) {
    DrawList list;
    rect(list, Pictures::white()->bitmap, {0, 0, 1280, 720}, Color::rgba8(150, 215, 255));
    rect(list, Pictures::get("ui:circle")->bitmap, {-60, -40, 400, 400}, Color::white().withAlpha(0.35f));
    rect(list, Pictures::get("ui:button")->bitmap, {300, 200, 320, 240}, Color::rgba8(255, 152, 0));
    rect(list, Pictures::get("ui:circle")->bitmap, {ballX, 100, 120, 120}, Color::rgba8(220, 30, 30, 200));
    return list;
}

TEST(SdlPainter, TheBackdropFormsUnderSteadyFramesAndChangesNoPixel) {
    SoftwareSurface baked, plain;
    ASSERT_TRUE(baked.ready() && plain.ready()) << SDL_GetError();
    std::vector<DrawList> frames;
    for (int k = 0; k < 6; ++k) frames.push_back(frame(700 + 40.0f * k));
    for (std::size_t k = 0; k < frames.size(); ++k) {
        baked.draw(frames[k], k > 0 ? &frames[k - 1] : nullptr);
        plain.draw(frames[k], nullptr); // no earlier frame: never a backdrop
        EXPECT_EQ(baked.pixels(), plain.pixels()) << "frame " << k;
        // Three frames with the same first three commands: from the third on they are baked.
        EXPECT_EQ(baked.painter().backdropCommands(), k >= 2 ? 3u : 0u) << "frame " << k;
    }
    EXPECT_EQ(plain.painter().backdropCommands(), 0u);
    EXPECT_EQ(baked.at(600, 20), 0x96D7FFu) << "the sky, drawn as the clear colour";

    // A frame whose first part changed draws everything again, the same as without a backdrop.
    DrawList shifted;
    rect(shifted, Pictures::white()->bitmap, {0, 0, 1280, 720}, Color::rgba8(150, 215, 255));
    rect(shifted, Pictures::get("ui:circle")->bitmap, {-20, -40, 400, 400}, Color::white().withAlpha(0.35f));
    baked.draw(shifted, &frames.back());
    plain.draw(shifted, nullptr);
    EXPECT_EQ(baked.pixels(), plain.pixels());
}

// A card that pulses and a ball above it that move by turns: the backdrop stays under the
// card rather than taking the card in whenever only the ball moved.
TEST(SdlPainter, TwoPartsThatMoveByTurnsKeepTheBackdropUnderBoth) {
    SoftwareSurface turns, plain;
    ASSERT_TRUE(turns.ready() && plain.ready()) << SDL_GetError();
    DrawList last;
    for (int k = 0; k < 20; ++k) {
        DrawList list;
        const float card = 2.0f * static_cast<float>((k + 1) / 2), ball = 3.0f * static_cast<float>(k / 2);
        rect(list, Pictures::white()->bitmap, {0, 0, 1280, 720}, Color::rgba8(150, 215, 255));
        rect(list, Pictures::get("ui:circle")->bitmap, {-60, -40, 400, 400}, Color::white().withAlpha(0.35f));
        rect(list, Pictures::get("ui:button")->bitmap, {300, 200, 320 + card, 240}, Color::rgba8(255, 152, 0));
        rect(list, Pictures::get("ui:circle")->bitmap, {700 + ball, 100, 120, 120}, Color::rgba8(220, 30, 30, 200));
        turns.draw(list, k > 0 ? &last : nullptr);
        plain.draw(list, nullptr);
        EXPECT_EQ(turns.pixels(), plain.pixels()) << "frame " << k;
        if (k >= 3) {
            EXPECT_EQ(turns.painter().backdropCommands(), 2u) << "frame " << k;
        }
        last = list;
    }
}

TEST(SdlPainter, ABackgroundThatLeavesACornerOrLetsTheClearThroughIsDrawn) {
    SoftwareSurface surface;
    ASSERT_TRUE(surface.ready()) << SDL_GetError();
    DrawList partial;
    partial.background = Color::rgba8(10, 20, 30);
    rect(partial, Pictures::white()->bitmap, {0, 0, 1200, 720}, Color::rgba8(150, 215, 255));
    surface.draw(partial, nullptr);
    EXPECT_EQ(surface.at(639, 10), 0x0A141Eu) << "the right edge shows the clear colour";
    EXPECT_EQ(surface.at(10, 10), 0x96D7FFu);

    DrawList translucent;
    translucent.background = Color::rgba8(0, 0, 0);
    rect(translucent, Pictures::white()->bitmap, {0, 0, 1280, 720}, Color::rgba8(255, 255, 255, 128));
    surface.draw(translucent, nullptr);
    const uint32_t grey = surface.at(320, 180);
    EXPECT_GT(grey & 0xFF, 120u);
    EXPECT_LT(grey & 0xFF, 136u) << "half white over the black clear";
}

TEST(DrawListCompare, CountsTheLeadingCommandsThatDrawTheSame) {
    const DrawList a = frame(700), b = frame(740), c = frame(700);
    EXPECT_EQ(a.sameLeadingCommands(b), 3u);
    EXPECT_EQ(a.sameLeadingCommands(c), 4u);
    EXPECT_TRUE(a.sameAs(c));
    EXPECT_FALSE(a.sameAs(b));
    DrawList shorter = frame(700);
    DrawList longer = frame(700);
    rect(longer, nullptr, {0, 0, 5, 5}, Color::white());
    EXPECT_EQ(shorter.sameLeadingCommands(longer), 4u);
    EXPECT_FALSE(shorter.sameAs(longer));
    DrawList dusk = frame(700);
    dusk.background = Color::rgba8(1, 2, 3);
    EXPECT_EQ(dusk.sameLeadingCommands(a), 0u) << "another background";
}

} // namespace
} // namespace engine
