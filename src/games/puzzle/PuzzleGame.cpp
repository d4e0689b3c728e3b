/*
 * Runs one visit to the jigsaw: shows the whole picture, takes it apart into the tray, lets the
 * child drag the pieces back and celebrates when all are placed. start() fits the layout, gets the
 * cut and its images, and copies each board slot into a tray piece; timed routines then empty the
 * board, fill the tray and free the pieces. A piece's name is the number of its slot, while its
 * index in pieces is its tray cell, and the two differ after the shuffle. gameStopped holds off
 * dragging until releaseTray() has run, and again once the puzzle is solved. update() follows the
 * window's size and paints the same cut again when its pixels no longer fit or are lost.
 */
#include "games/puzzle/PuzzleGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Shuffle.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "games/common/HintHand.h"
#include "games/common/NotNow.h"
#include "games/puzzle/KeptPuzzle.h"
#include "games/puzzle/NextPuzzle.h"
#include "games/puzzle/PuzzlePictures.h"
#include "shell/Selection.h"
#include "shell/SettingsKeys.h"

namespace zintaro::puzzle {

using namespace engine;
using puzzle::PuzzleLayout;

namespace {

constexpr Color kBoardStart = Color::rgba8(15, 15, 15, 165);
// At +3 the picture stays on the board as a pale ghost, with the slots outlined, so the
// youngest see where each piece goes.
constexpr Color kGhostEasy = Color::rgba8(255, 255, 255, 110);
// The help shows the picture clearly at every band, then the board goes back to its tint.
constexpr Color kHelpClear = Color::rgba8(255, 255, 255, 215);
constexpr Color kHelpDarkEasy = kGhostEasy;
constexpr Color kHelpDark = Color::rgba8(0, 0, 0, 165);
// A new window size is drawn for once it has held this long (a window being dragged wide
// is not drawn for at every step).
constexpr float kSettleSeconds = 0.3f;
// Tweens count in milliseconds, the routines and kSettleSeconds in seconds.
constexpr float kFlyBackMs = 260, kLiftMs = 120;
// Where a shadow falls, as a share of the cell: in place, and under a piece in the hand.
constexpr Vec2 kShadowOffset{0.025f, -0.035f};
// Multiplied by the cell's side where it is used: with a cell of 200 units the shadow falls 12 to
// the right and 16 down.
constexpr Vec2 kLiftedShadowOffset{0.06f, -0.08f};

// Both helpers take null, so the result of a find() can be passed in directly and only the end of
// the chain needs a check.
RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }
Image* imageOf(GameObject* o) { return o ? o->getComponent<Image>() : nullptr; }

} // namespace

// Brings any stored number into 0..count - 1. With 5 pictures 7 becomes 2, and -1, whose remainder
// in C++ is -1, becomes 4. With no pictures it gives 0, which is not a valid index, so callers
// still check for an empty list.
int PuzzleGame::wrapPicture(int stored, int count) {
    if (count <= 0) return 0;
    const int r = stored % count;
    return r < 0 ? r + count : r;
}

void PuzzleGame::awake() {
    const Vec2 canvas = Canvas::size();
    difficulty_ = Selection::difficulty;
    const int difficulty = difficulty_;
    setup = puzzle::PuzzleSetup::forDifficulty(difficulty, canvas.y > 0 ? canvas.x / canvas.y : 16.0f / 9.0f);
    // Any difficulty other than 1 or 2 gets the third board.
    const size_t chosen = difficulty == 1 ? 0 : difficulty == 2 ? 1 : 2;
    for (size_t i = 0; i < boards.size(); ++i)
        if (boards[i]) boards[i]->setActive(i == chosen);
    board = boards[chosen];
    pieces.reserve(static_cast<size_t>(setup.pieces));
    // Sized for all the pieces at once, because releaseTray() and fit() write into it by index.
    trayPositions.assign(static_cast<size_t>(setup.pieces), Vec2{});
}

void PuzzleGame::onEnable() {
    TouchScript::onTouchBegin.add({this, &PuzzleGame::touchBegin});
    TouchScript::onTouchMove.add({this, &PuzzleGame::touchMove});
    TouchScript::onTouchEnd.add({this, &PuzzleGame::touchEnd});
}

// Each handler is removed with the same object and method it was added with, so a disabled game
// gets no touches.
void PuzzleGame::onDisable() {
    TouchScript::onTouchBegin.remove({this, &PuzzleGame::touchBegin});
    TouchScript::onTouchMove.remove({this, &PuzzleGame::touchMove});
    TouchScript::onTouchEnd.remove({this, &PuzzleGame::touchEnd});
}

// Slots are children of the board named from 1 up, each with its picture under "forma" and its
// shadow under "sombra". Every lookup may give null, and the callers check for it.
GameObject* PuzzleGame::slot(int k) const { return board ? board->find(std::to_string(k)) : nullptr; }
GameObject* PuzzleGame::slotShape(int k) const { return board ? board->find(std::to_string(k) + "/forma") : nullptr; }
GameObject* PuzzleGame::slotShadow(int k) const { return board ? board->find(std::to_string(k) + "/sombra") : nullptr; }
Image* PuzzleGame::boardImage() const { return board ? board->getComponent<Image>() : nullptr; }

void PuzzleGame::play(const Sound& sound, float volume) {
    if (audioSource) audioSource->playOneShot(sound, volume);
}

void PuzzleGame::setBoardTint(Color tint) {
    if (Image* image = boardImage()) image->color = tint;
}

void PuzzleGame::start() {
    audioSource = getComponent<AudioSource>();
    if (helpButton) helpButton->setActive(false);
    if (!board || !tray) {
        Log::error("Game8_Puzzle: the scene gives no board or no tray");
        return;
    }
    const int pictures = static_cast<int>(puzzlePictures.size());
    const int stored = Settings::current().getInt(settingsKeys::kNextPuzzle, 0);
    currentPuzzle = wrapPicture(stored, pictures);
    if (pictures == 0) Log::error("Game8_Puzzle: the scene gives no puzzle pictures");
    else if (stored != currentPuzzle)
        Log::info(Log::cat("Game8_Puzzle: the stored picture ", stored, " is outside 0..", pictures - 1, "; picture ",
                           currentPuzzle, " is played"));

    // At difficulty 1 the ghost and the slot outlines are there from the start, which is why
    // applyHelp() only changes the tint there.
    setBoardTint(difficulty_ == 1 ? kGhostEasy : kBoardStart);
    if (difficulty_ == 1)
        if (GameObject* outlines = board ? board->find("Forma") : nullptr) outlines->setActive(true);
    // Must come before wantedPixels(), which reads the layout made here. No pieces exist yet, so
    // only the board, tray and frames are placed.
    fit();
    // Back at the puzzle left before: its pieces as they were cut, at once.
    const int wanted = wantedPixels();
    // The key holds the cell's size in pixels as well as the picture and the side, so a puzzle
    // kept for another window size is not taken.
    const KeptPuzzle* kept =
        puzzlePictures.empty() ? nullptr
                               : KeptPuzzle::find(puzzlePictures[static_cast<size_t>(currentPuzzle)], setup.side, wanted / setup.side);
    if (kept) {
        // A new cut's draws all the same, so everything after it draws as on a first visit.
        [[maybe_unused]] const puzzle::JigsawCut unused(setup.side, Random::draws());
        cut_ = kept->cut;
        images_ = kept->images;
        // The count from when the images were kept, not today's: if textures have been lost since,
        // update() sees the difference and paints them again.
        imagesLosses_ = kept->losses;
        applyImages();
    } else {
        cut_.emplace(setup.side, Random::draws());
        render(wanted);
    }

    // The slots already carry their images, so each copy comes out dressed. This has to finish
    // before hidePuzzle() starts to hide the slots' shapes.
    for (int k = 1; k <= setup.pieces; ++k) {
        GameObject* original = slot(k);
        if (!original) {
            Log::error(Log::cat("Game8_Puzzle: the board has no slot ", k));
            continue;
        }
        GameObject* piece = GameObject::instantiate(*original, tray);
        // The name ties the piece to its slot through the shuffle: firstMove(), applyImages() and
        // dropHeld() read the number back with std::stoi.
        piece->setName(std::to_string(k));
        auto* box = piece->addComponent<BoxShape>();
        box->isTrigger = true;
        if (RectTransform* rt = rectOf(original)) box->size = rt->size();
        if (Image* shadow = imageOf(piece->find("sombra"))) shadow->color = Color::white();
        pieces.push_back(piece);
    }
    shuffle(pieces);
    for (GameObject* piece : pieces) {
        // Makes the sibling order the shuffled order, so the cell the grid gives a piece agrees
        // with trayCell() for its index.
        piece->setAsLastSibling();
        piece->transform().setLocalScale(kTrayPieceScale);
        piece->setActive(false);
    }
    // routineNamed() maps this name to releaseTray(), which frees the pieces after 5.5 seconds.
    // The next two routines wait the same 2 seconds and then take the same step, so the board
    // loses a piece each time the tray gains one.
    startRoutine("desactivarLayout", 5.5f);
    startRoutine(hidePuzzle(2.0f));
    startRoutine(showPieces(2.0f));
    gameStopped = true;
    common::showFirstMove([this] { return firstMove(); });
}

std::optional<common::HintMove> PuzzleGame::firstMove() const {
    // No move can be shown while dragging is held off or a piece is already in the hand.
    if (gameStopped || heldPiece >= 0) return std::nullopt;
    // The piece on top of the tray, dragged to its slot.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        const GameObject* piece = *it;
        if (!piece || !piece->activeInHierarchy()) continue;
        const auto from = common::canvasCentre(piece);
        const auto to = common::canvasCentre(slot(std::stoi(piece->name())));
        if (!from || !to) return std::nullopt;
        common::HintMove move;
        move.points = {*from, *to};
        move.drag = true;
        // A faint copy of the piece rides along, at the size it takes in the hand.
        const GameObject* picture = piece->find("forma/fondo");
        if (const Image* image = imageOf(const_cast<GameObject*>(picture)); image && image->picture) {
            move.carried = image->picture;
            Vec2 corners[4];
            image->rectTransform()->worldCorners(corners);
            // The corners are measured at the piece's present scale, so only the rest of the way
            // to the held scale is applied: from 0.8 to 1.2 is 1.5 times. The lower limit keeps a
            // scale of 0 from dividing by zero.
            const float grow = heldScale() / std::max(0.01f, piece->transform().localScale().x);
            move.carriedSize = Vec2{(corners[2] - corners[0]).x, (corners[2] - corners[0]).y} * grow;
        }
        return move;
    }
    return std::nullopt;
}

// ---- Fitting the window --------------------------------------------------------------------

void PuzzleGame::fit() {
    // Remembered so that update() calls this again only when the canvas changes.
    const Vec2 canvas = Canvas::size();
    fittedCanvas_ = canvas;
    layout = PuzzleLayout::make(canvas.x, canvas.y, setup);
    auto place = [](GameObject* o, const PuzzleLayout::Box& box, float scale, Vec2 size) {
        RectTransform* rt = rectOf(o);
        if (!rt) return;
        // Anchored at a corner and pivoted in the middle, so the centre of a layout box serves as
        // the position unchanged.
        rt->setAnchor({0, 0});
        rt->setPivot({0.5f, 0.5f});
        rt->setSize(size);
        rt->setAnchoredPosition({box.centreX(), box.centreY()});
        o->transform().setLocalScale(scale);
    };
    // The board keeps its size in units and only its scale changes, so sizes and shadow offsets
    // worked out from kBoardUnits hold in any window. The frames below do the opposite: scale 1
    // and their real size.
    place(board, layout.board, layout.boardScale, {PuzzleLayout::kBoardUnits, PuzzleLayout::kBoardUnits});
    const Vec2 trayUnits{static_cast<float>(layout.trayColumns) * setup.cellWidth,
                         static_cast<float>(layout.trayRows) * setup.cellHeight};
    place(tray, layout.tray, layout.trayScale, trayUnits);
    constexpr float kFrame = 12; // within the layout's margin and half its gap
    place(boardFrame, layout.board, 1, {layout.board.w + 2 * kFrame, layout.board.h + 2 * kFrame});
    place(trayFrame, layout.tray, 1, {layout.tray.w + 2 * kFrame, layout.tray.h + 2 * kFrame});
    // The title between the exit and help buttons, where it has room.
    constexpr float kButtonsRoom = 2 * 130, kTitleWidth = 460;
    // The title shows from a canvas width of 720, which is 260 for the buttons and 460 for itself.
    if (title) title->setActive(canvas.x >= kButtonsRoom + kTitleWidth);
    if (auto* grid = tray ? tray->getComponent<GridLayoutGroup>() : nullptr) {
        grid->cellSize = {setup.cellWidth, setup.cellHeight};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = layout.trayColumns;
    }
    // Until then the grid still places the pieces, and releaseTray() reads their cells from it.
    if (!trayReleased_) return;
    // Once the pieces lie free, each keeps its cell of the tray in the new grid.
    for (size_t i = 0; i < pieces.size(); ++i) {
        trayPositions[i] = trayCell(static_cast<int>(i));
        // The held piece stays under the finger, but its cell was updated above, so a miss sends
        // it to the right place in the new grid. The others lose their tweens first, or a flight
        // under way would carry them to the old cell.
        if (static_cast<int>(i) == heldPiece || !pieces[i]) continue;
        Tween::removeAll(pieces[i]);
        if (RectTransform* rt = rectOf(pieces[i])) rt->setAnchoredPosition(trayPositions[i]);
        pieces[i]->transform().setLocalScale(kTrayPieceScale);
    }
}

// The centre of a cell, counted row by row, with y negative going down. With 4 columns and cells
// of 100 by 100, index 5 is in column 1, row 1, at (150, -150).
Vec2 PuzzleGame::trayCell(int index) const {
    const int columns = std::max(1, layout.trayColumns);
    return {(static_cast<float>(index % columns) + 0.5f) * setup.cellWidth,
            -(static_cast<float>(index / columns) + 0.5f) * setup.cellHeight};
}

int PuzzleGame::wantedPixels() const { return layout.picturePixels(setup, Canvas::pixelScale()); }

void PuzzleGame::update(float) {
    const Vec2 canvas = Canvas::size();
    if (std::abs(canvas.x - fittedCanvas_.x) > 0.01f || std::abs(canvas.y - fittedCanvas_.y) > 0.01f) fit();
    const int wanted = wantedPixels();
    // The renderer lost the textures that held the pieces' pixels: the same cut, painted again.
    if (images_ && imagesLosses_ != engine::Bitmap::handedOffLosses()) return render(renderedPixels());
    if (!images_ || wanted == renderedPixels()) {
        sizeSettle_ = 0;
        return;
    }
    // Unscaled time, so the wait does not depend on the game's time scale.
    sizeSettle_ += Time::unscaledDeltaTime();
    if (sizeSettle_ < kSettleSeconds) return;
    sizeSettle_ = 0;
    render(wanted);
}

// ---- The pictures --------------------------------------------------------------------------

void PuzzleGame::render(int pixels) {
    // Needs a cut, which start() makes or takes from the kept puzzle; later calls use the same
    // one, so pieces already placed still match.
    if (!cut_ || puzzlePictures.empty()) return;
    // Whole pixels per cell, and the picture is painted at exactly side times that. 1000 pixels
    // for 3 pieces a side would give cells of 333 and a picture of 999.
    const int cell = std::max(1, pixels / setup.side);
    images_ = puzzle::PieceImages::make(
        puzzle::PuzzlePictures::draw(puzzlePictures[static_cast<size_t>(currentPuzzle)], cell * setup.side), *cut_, cell);
    // Noted with the new images, so update() repaints only for a loss that comes after them.
    imagesLosses_ = engine::Bitmap::handedOffLosses();
    KeptPuzzle::keep({puzzlePictures[static_cast<size_t>(currentPuzzle)], cell, *cut_, *images_});
    applyImages();
}

// Hands the images to the board, its slots and the tray pieces. start() calls it before there are
// pieces, render() also in the middle of a game, so it must leave positions and progress alone.
void PuzzleGame::applyImages() {
    if (!images_) return;
    if (Image* image = boardImage()) image->picture = images_->whole;
    if (Image* outlines = imageOf(board ? board->find("Forma") : nullptr)) outlines->picture = images_->outlines;
    const float cell = PuzzleLayout::kBoardUnits / static_cast<float>(setup.side);
    // An image reaches past its cell by the margin on each side. With 100-pixel cells and a margin
    // of 30, extent() is 1.6, so a cell of 200 units gets an image of 320.
    const float extent = cell * images_->extent();
    auto dress = [&](GameObject* root, int k, Vec2 shadowOffset) {
        if (!root) return;
        const size_t n = static_cast<size_t>(k - 1);
        if (GameObject* shape = root->find("forma")) {
            if (RectTransform* rt = rectOf(shape)) rt->setSize({extent, extent});
            if (Image* image = imageOf(shape->find("fondo"))) image->picture = images_->pieces[n];
        }
        if (GameObject* shadow = root->find("sombra")) {
            if (RectTransform* rt = rectOf(shadow)) {
                rt->setSize({extent, extent});
                rt->setAnchoredPosition(shadowOffset * cell);
            }
            if (Image* image = imageOf(shadow)) image->picture = images_->shadows[n];
        }
    };
    // Stops at the shorter of the two counts, so no slot asks for an image that was not made.
    for (int k = 1; k <= setup.pieces && static_cast<size_t>(k) <= images_->pieces.size(); ++k) dress(slot(k), k, kShadowOffset);
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i]) dress(pieces[i], std::stoi(pieces[i]->name()), static_cast<int>(i) == heldPiece ? kLiftedShadowOffset : kShadowOffset);
}

// ---- Taking the picture apart --------------------------------------------------------------

Routine PuzzleGame::routineNamed(std::string_view name, const MessageArg& arg) {
    // These are the names given to startRoutine() in start(), dropHeld() and clickApplyHelp(). One
    // that is not listed here goes on to OverlayGame.
    const float time = argFloat(arg);
    if (name == "desactivarLayout") return releaseTray(time);
    if (name == "ocultarPuzzle") return hidePuzzle(time);
    if (name == "animAparecerPiezas") return showPieces(time);
    if (name == "animFinalPuzzle") return finalPulse();
    if (name == "applyHelp") return applyHelp();
    return OverlayGame::routineNamed(name, arg);
}

Routine PuzzleGame::hidePuzzle(float wait) {
    co_await engine::wait(wait);
    for (int k = 1; k <= setup.pieces; ++k) {
        // Only the picture and shadow are hidden. The slot itself stays active, since its position
        // is the target in dropHeld().
        if (GameObject* shape = slotShape(k)) shape->setActive(false);
        if (GameObject* shadow = slotShadow(k)) shadow->setActive(false);
        co_await engine::wait(setup.step);
    }
}

Routine PuzzleGame::showPieces(float wait) {
    co_await engine::wait(wait);
    for (size_t i = 0; i < pieces.size(); ++i) {
        play(rightSound);
        if (pieces[i]) pieces[i]->setActive(true);
        co_await engine::wait(setup.step);
    }
    // Offered only when the tray is full, and not if the help was used or the puzzle solved in the
    // meantime.
    if (helpButton && !helpUsed && placed < setup.pieces) helpButton->setActive(true);
}

Routine PuzzleGame::releaseTray(float time) {
    co_await engine::wait(time);
    // The grid goes off first: left on, it could lay out the pieces again when one is dragged or
    // moved to the end of its siblings.
    if (auto* grid = tray ? tray->getComponent<GridLayoutGroup>() : nullptr) grid->setEnabled(false);
    for (size_t i = 0; i < pieces.size(); ++i)
        if (RectTransform* rt = rectOf(pieces[i])) trayPositions[i] = rt->anchoredPosition;
    // From here on fit() places the pieces itself. Dragging is allowed last, when trayPositions
    // holds a place for each piece to fly back to.
    trayReleased_ = true;
    gameStopped = false;
}

// ---- Dragging ------------------------------------------------------------------------------

float PuzzleGame::heldScale() const {
    // In the hand a piece has its slot's size, so the child sees how it fits.
    return layout.trayScale > 0 ? layout.boardScale / layout.trayScale : 1.0f;
}

void PuzzleGame::touchBegin(const TouchArgs& args) {
    // One piece at a time: a second finger is ignored while one is held.
    if (heldPiece >= 0) return;
    // Searched from the end, so where two boxes overlap the later piece takes the touch.
    for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i) {
        GameObject* piece = pieces[static_cast<size_t>(i)];
        if (!piece || !piece->activeInHierarchy()) continue; // a placed piece is hidden
        const auto* box = piece->getComponent<BoxShape>();
        if (!box || !box->containsPoint(args.position)) continue;
        // While the tray fills (and once the picture is whole) a piece only says "not now".
        if (gameStopped) return common::answerNotNow(*piece);
        play(touchSound, 0.25f);
        heldPiece = i;
        fingerId = args.fingerId;
        piece->setAsLastSibling();
        // A piece caught while flying back would otherwise go on moving under the finger. The
        // scale is read afterwards, so the lift starts from wherever that flight had got to.
        Tween::removeAll(piece);
        const float from = piece->transform().localScale().x;
        Tween::scaleX(*piece, Ease::CubicOut, from, heldScale(), kLiftMs);
        Tween::scaleY(*piece, Ease::CubicOut, from, heldScale(), kLiftMs);
        if (RectTransform* shadow = rectOf(piece->find("sombra")))
            shadow->setAnchoredPosition(kLiftedShadowOffset * (PuzzleLayout::kBoardUnits / static_cast<float>(setup.side)));
        return;
    }
}

void PuzzleGame::touchMove(const TouchArgs& args) {
    // Only the finger that lifted the piece moves it. The piece's centre goes straight to the
    // touch point.
    if (gameStopped || heldPiece < 0 || args.fingerId != fingerId) return;
    if (GameObject* piece = pieces[static_cast<size_t>(heldPiece)]) piece->transform().setPosition({args.position.x, args.position.y, 0});
}

void PuzzleGame::touchEnd(const TouchArgs& args) {
    if (heldPiece < 0 || gameStopped || args.fingerId != fingerId) return;
    fingerId = -1;
    dropHeld();
    // Cleared after dropHeld(), which still needs the index for the piece and its tray cell.
    heldPiece = -1;
}

// Decides whether the held piece is home. If so, the tray piece is hidden and the slot's own
// picture shown in its place; if not, it flies back to its cell. The last piece home also ends the
// game.
void PuzzleGame::dropHeld() {
    GameObject* piece = pieces[static_cast<size_t>(heldPiece)];
    if (!piece) return;
    const int k = std::stoi(piece->name());
    GameObject* home = slot(k);
    const Vec3 at = piece->transform().position();
    // With no slot the target is so far away that the piece cannot match and goes back to the
    // tray.
    const Vec3 target = home ? home->transform().position() : Vec3{-1e9f, -1e9f, 0};
    const float half = snapSide() / 2;
    if (RectTransform* shadow = rectOf(piece->find("sombra")))
        shadow->setAnchoredPosition(kShadowOffset * (PuzzleLayout::kBoardUnits / static_cast<float>(setup.side)));
    // A square around the slot's centre, edges included: if snapSide() were 100, a piece 50 off in
    // both x and y would count, and one 51 off in either would not.
    if (std::abs(at.x - target.x) <= half && std::abs(at.y - target.y) <= half) {
        play(rightSound);
        Tween::removeAll(piece);
        piece->setActive(false);
        if (GameObject* shape = slotShape(k)) shape->setActive(true);
        if (GameObject* shadow = slotShadow(k)) shadow->setActive(true);
        ++placed;
        common::HintHand::usefulTap();
    } else {
        play(wrongSound, 0.1f);
        Tween::removeAll(piece);
        if (RectTransform* rt = rectOf(piece)) {
            // The way back is in the tray's anchored coordinates, the same as trayPositions, so
            // the tween must be told to move the anchored position.
            const Vec2 from = rt->anchoredPosition;
            Tween::position(*piece, Ease::CubicOut, from, trayPositions[static_cast<size_t>(heldPiece)], kFlyBackMs)
                ->setUseAnchoredPosition(true);
        }
        const float scale = piece->transform().localScale().x;
        Tween::scaleX(*piece, Ease::CubicOut, scale, kTrayPieceScale, kFlyBackMs);
        Tween::scaleY(*piece, Ease::CubicOut, scale, kTrayPieceScale, kFlyBackMs);
    }
    if (placed == setup.pieces) {
        // Stops further dragging; a touch on a piece now gets only the "not now" answer.
        gameStopped = true;
        if (helpButton) helpButton->setActive(false);
        play(completeSound);
        setBoardTint(Color::white());
        if (GameObject* outlines = board ? board->find("Forma") : nullptr) outlines->setActive(false); // the whole picture, no lines
        KeptPuzzle::forget(); // solved: the next time round it is cut anew
        if (!puzzlePictures.empty()) {
            // After the last picture comes the first again: with 5 pictures, 4 is followed by 0.
            // It is stored before prepareNextPuzzle() is queued, because that makes the stored
            // next picture.
            currentPuzzle = (currentPuzzle + 1) % static_cast<int>(puzzlePictures.size());
            Settings::current().setInt(settingsKeys::kNextPuzzle, currentPuzzle);
        }
        gameObject().runtime().addIdleWork(&prepareNextPuzzle); // the next one, while this one is celebrated
        startRoutine("animFinalPuzzle");
        startRoutine("openWinLayer", 4.0f);
    }
}

// Swells one piece after another for 0.2 seconds each. 16 pieces take 3.2 seconds, which fits in
// the 4 seconds before "openWinLayer"; more than 20 would not.
Routine PuzzleGame::finalPulse() {
    for (int k = 1; k <= setup.pieces; ++k) {
        GameObject* shape = slotShape(k);
        GameObject* shadow = slotShadow(k);
        for (GameObject* o : {shape, shadow})
            if (o) o->transform().setLocalScale(1.05f);
        co_await wait(0.2f);
        for (GameObject* o : {shape, shadow})
            if (o) o->transform().setLocalScale(1.0f);
    }
}

// ---- Help ----------------------------------------------------------------------------------

void PuzzleGame::clickApplyHelp() {
    // Help is given once a visit, and helpUsed also keeps showPieces() from bringing the button
    // back.
    if (helpUsed) return;
    helpUsed = true;
    startRoutine("applyHelp");
}

Routine PuzzleGame::applyHelp() {
    if (helpButton) helpButton->setActive(false);
    if (difficulty_ == 1) {
        setBoardTint(kHelpClear);
        co_await wait(10.0f);
        // If the puzzle was solved during the wait, dropHeld() has already set the board to white,
        // and darkening it now would spoil the finished picture.
        if (placed < setup.pieces) setBoardTint(kHelpDarkEasy);
        co_return;
    }
    GameObject* outlines = board ? board->find("Forma") : nullptr;
    setBoardTint(kHelpClear);
    if (outlines) outlines->setActive(true);
    // Harder puzzles get longer help: 12 seconds at difficulty 2 and 15 above it, against 10 at
    // difficulty 1.
    co_await wait(difficulty_ == 2 ? 12.0f : 15.0f);
    if (placed < setup.pieces) setBoardTint(kHelpDark);
    // Done whether or not the puzzle is solved, since the outlines belong only to the help at
    // these difficulties.
    if (outlines) outlines->setActive(false);
}

} // namespace zintaro::puzzle
