#include "games/puzzle/KeptPuzzle.h"

#include <utility>

namespace zintaro::puzzle {
namespace {

std::optional<KeptPuzzle>& kept() {
    static std::optional<KeptPuzzle> last;
    return last;
}

std::size_t bytesOf(const engine::PictureRef& p) { return p && p->bitmap ? p->bitmap->bytes() : 0; }

} // namespace

const KeptPuzzle* KeptPuzzle::find(const std::string& picture, int side, int cellPixels) {
    const std::optional<KeptPuzzle>& k = kept();
    if (!k || k->picture != picture || k->cut.side() != side || k->cellPixels != cellPixels) return nullptr;
    return &*k;
}

void KeptPuzzle::keep(KeptPuzzle puzzle) { kept() = std::move(puzzle); }

void KeptPuzzle::forget() { kept().reset(); }

std::size_t KeptPuzzle::bytes() {
    const std::optional<KeptPuzzle>& k = kept();
    if (!k) return 0;
    std::size_t n = bytesOf(k->images.whole) + bytesOf(k->images.outlines);
    for (const auto& p : k->images.pieces) n += bytesOf(p);
    for (const auto& p : k->images.shadows) n += bytesOf(p);
    return n;
}

} // namespace zintaro::puzzle
