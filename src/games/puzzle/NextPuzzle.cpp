#include "games/puzzle/NextPuzzle.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Worker.h"
#include "engine/gfx/PixelBudget.h"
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

std::atomic<bool> g_making{false}; // one puzzle made at a time

// One puzzle being made. The worker hands over the painted picture; the pieces are made on the
// main thread, whose heap the rest of the program reuses (a worker's would keep megabytes).
struct Making {
    NextPuzzleRequest next;
    std::mutex mutex;
    bool painted = false;               // under mutex
    std::optional<engine::Bitmap> made; // under mutex: the worker's picture (none when it stopped)
    std::optional<JigsawCut> cut;
    PieceImages images;
};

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

// One step as an idle job: waits for the picture (a millisecond at a time), then cuts it and
// makes a piece a step, then keeps it unless a visit kept its own meanwhile.
void step(engine::Runtime& runtime, const std::shared_ptr<Making>& m) {
    auto again = [&runtime, m] { runtime.addIdleWork([&runtime, m] { step(runtime, m); }); };
    if (!m->cut) {
        std::unique_lock lock(m->mutex);
        if (!m->painted) {
            lock.unlock();
            std::this_thread::sleep_for(1ms);
            return again();
        }
        if (!m->made) {
            g_making = false;
            return;
        }
        // Its pixels are a block mapped on its own (heap::returnLargeBlocks), so they go back
        // to the system wherever they are freed.
        engine::Bitmap picture = std::move(*m->made);
        m->made.reset();
        lock.unlock();
        engine::RandomGenerator generator(engine::RandomGenerator::clockSeed());
        m->cut.emplace(m->next.side, [&generator](int a, int b) { return generator.range(a, b); });
        m->images = PieceImages::begin(std::move(picture), m->next.cellPixels);
        return again();
    }
    if (!m->images.addPiece(*m->cut)) return again();
    g_making = false;
    const NextPuzzleRequest& next = m->next;
    if (!KeptPuzzle::find(next.picture, next.side, next.cellPixels))
        KeptPuzzle::keep({next.picture, next.cellPixels, *m->cut, m->images});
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
    // Where work cannot leave the main thread, painting would hold the screen as long as the
    // visit would.
    if (!engine::Workers::threaded()) return;
    engine::Runtime& runtime = engine::Runtime::current();
    NextPuzzleRequest next = nextPuzzleRequest();
    if (next.picture.empty()) return;
    if (const KeptPuzzle* kept = KeptPuzzle::find(next.picture, next.side, next.cellPixels))
        return prepareTextures(runtime, kept->images);
    if (g_making.exchange(true)) return;
    // Room in the pictures' budget first (about six pictures' worth: the whole, its outlines, the
    // pieces and their shadows), so what the last scene left goes before the puzzle is made,
    // not after.
    const std::size_t side = static_cast<std::size_t>(next.side * next.cellPixels);
    engine::PixelBudget::shared().trim(6 * side * side * 4);
    auto m = std::make_shared<Making>();
    m->next = std::move(next);
    engine::Workers::run([m](const std::atomic<bool>& cancelled) {
        std::optional<engine::Bitmap> picture;
        if (!cancelled) picture = PuzzlePictures::draw(m->next.picture, m->next.side * m->next.cellPixels);
        std::lock_guard lock(m->mutex);
        m->made = std::move(picture);
        m->painted = true;
    });
    step(runtime, m);
}

} // namespace zintaro::puzzle
