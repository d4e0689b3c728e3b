#include "games/puzzle/NextPuzzle.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Worker.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "games/puzzle/KeptPuzzle.h"
#include "games/puzzle/PuzzleGame.h"
#include "games/puzzle/PuzzleLayout.h"
#include "games/puzzle/PuzzlePictures.h"
#include "shell/Selection.h"
#include "shell/SettingsKeys.h"

namespace zintaro::puzzle {

namespace {

using namespace std::chrono_literals;

// The one worker at a time, and what it makes.
std::atomic<bool> g_making{false};
std::mutex g_mutex;
NextPuzzleRequest g_made; // under g_mutex

// The textures of every picture the puzzle's first frame draws, one idle job each.
void prepareTextures(engine::Runtime& runtime, const PieceImages& images) {
    std::vector<engine::PictureRef> pictures{images.whole, images.outlines};
    pictures.insert(pictures.end(), images.pieces.begin(), images.pieces.end());
    pictures.insert(pictures.end(), images.shadows.begin(), images.shadows.end());
    for (const engine::PictureRef& p : pictures)
        if (p && p->bitmap)
            runtime.addIdleWork([&runtime, bitmap = std::weak_ptr<const engine::Bitmap>(p->bitmap)] {
                auto* window = dynamic_cast<engine::WindowBackend*>(runtime.services().find<engine::Backend>());
                if (const auto held = bitmap.lock(); held && window) window->prepareTexture(held);
            });
}

// Once the worker is done (looked at a millisecond at a time, in quiet moments), the puzzle
// it made is taken in and its textures are made.
void finishWhenMade(engine::Runtime& runtime, NextPuzzleRequest next) {
    if (g_making) {
        std::this_thread::sleep_for(1ms);
        runtime.addIdleWork([&runtime, next = std::move(next)]() mutable { finishWhenMade(runtime, std::move(next)); });
        return;
    }
    if (const KeptPuzzle* kept = KeptPuzzle::find(next.picture, next.side, next.cellPixels))
        prepareTextures(runtime, kept->images);
}

} // namespace

NextPuzzleRequest nextPuzzleRequest() {
    const std::vector<std::string> names = PuzzlePictures::names();
    if (names.empty()) return {};
    const int stored = engine::Settings::current().getInt(settingsKeys::kNextPuzzle, 0);
    const auto index = static_cast<std::size_t>(PuzzleGame::wrapPicture(stored, static_cast<int>(names.size())));
    const engine::Vec2 canvas = engine::Canvas::size();
    const PuzzleSetup setup = PuzzleSetup::forDifficulty(Selection::difficulty, canvas.y > 0 ? canvas.x / canvas.y : 16.0f / 9.0f);
    const PuzzleLayout layout = PuzzleLayout::make(canvas.x, canvas.y, setup);
    return {names[index], setup.side, layout.picturePixels(setup, engine::Canvas::pixelScale()) / setup.side};
}

void prepareNextPuzzle() {
    // Where work cannot leave the main thread it would hold the screen as long as the visit would.
    if (!engine::Workers::threaded()) return;
    NextPuzzleRequest next = nextPuzzleRequest();
    if (next.picture.empty()) return;
    if (!KeptPuzzle::find(next.picture, next.side, next.cellPixels) && !g_making.exchange(true)) {
        {
            std::lock_guard lock(g_mutex);
            g_made = next;
        }
        engine::Workers::run([next](const std::atomic<bool>& cancelled) {
            const engine::Bitmap picture = PuzzlePictures::draw(next.picture, next.side * next.cellPixels);
            if (!cancelled) {
                engine::RandomGenerator generator(engine::RandomGenerator::clockSeed());
                JigsawCut cut(next.side, [&generator](int a, int b) { return generator.range(a, b); });
                PieceImages images = PieceImages::make(picture, cut, next.cellPixels);
                if (!cancelled) KeptPuzzle::offer({next.picture, next.cellPixels, std::move(cut), std::move(images)});
            }
            g_making = false;
        });
    }
    finishWhenMade(engine::Runtime::current(), std::move(next));
}

void awaitNextPuzzle(const NextPuzzleRequest& wanted) {
    if (!g_making) return;
    {
        std::lock_guard lock(g_mutex);
        if (!(g_made == wanted)) return;
    }
    // Less than the worker's whole work is left, and the visit would do all of it again.
    const auto until = std::chrono::steady_clock::now() + 150ms;
    while (g_making && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
}

} // namespace zintaro::puzzle
