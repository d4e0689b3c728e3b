#pragma once
// Puzzle: a picture is shown whole on the board, then taken apart piece by piece into a tray
// beside it; the child drags each jigsaw piece with a finger back to its place. A piece dropped
// near its own slot snaps in, any other drop flies back to the tray. When every piece is in,
// the picture lights up, the pieces pulse one after the other and the result overlay follows.
// The pictures are played in turn, the next one remembered under "GAME8_PUZZLES".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "games/common/HintHand.h"
#include "games/puzzle/JigsawCut.h"
#include "games/puzzle/PieceImages.h"
#include "games/puzzle/PuzzleLayout.h"
#include "shell/GameMeters.h"
#include "shell/TouchScript.h"

namespace zintaro::puzzle {

class PuzzleGame : public engine::Behaviour<PuzzleGame, OverlayGame> {
public:
    // A loose piece's scale in the tray.
    static constexpr float kTrayPieceScale = 0.78125f;

    // Scene-supplied (and winLayer, the result overlay).
    std::array<engine::Ref<engine::GameObject>, 3> boards; // by difficulty: "BoardFacil", "BoardMedio", "BoardDificil"
    engine::Ref<engine::GameObject> tray;                  // where the loose pieces lie, with a grid layout
    engine::Ref<engine::GameObject> helpButton;
    engine::Ref<engine::GameObject> boardFrame; // drawn behind the board, placed with it (optional)
    engine::Ref<engine::GameObject> trayFrame;  // drawn behind the tray, placed with it (optional)
    engine::Ref<engine::GameObject> title;      // shown where the top band has room for it (optional)
    std::vector<std::string> puzzlePictures;    // PuzzlePictures names, in the order they are played
    engine::Sound touchSound = "tap";           // a piece picked up (volume 0.25)
    engine::Sound rightSound = "pop";           // a piece reaching the tray or snapping into place
    engine::Sound wrongSound = "wrong";         // a piece flying back (volume 0.1)
    engine::Sound completeSound = "unlock";     // the puzzle done

    // Chosen when the component wakes, from the difficulty and the window's shape.
    engine::Ref<engine::GameObject> board; // the one of boards in play
    puzzle::PuzzleSetup setup;
    puzzle::PuzzleLayout layout;

    // Game state.
    int currentPuzzle = 0;  // the index of the picture in play
    int placed = 0;         // pieces in their slots
    bool gameStopped = true; // touches are ignored while set
    bool helpUsed = false;
    std::vector<engine::Ref<engine::GameObject>> pieces; // the loose pieces, named by their slot, in tray order
    std::vector<engine::Vec2> trayPositions;            // each piece's place in the tray (anchored)
    int heldPiece = -1;     // index into pieces of the piece being dragged
    int fingerId = -1;      // the finger that drags it
    engine::Ref<engine::AudioSource> audioSource;

    // The stored picture index read as it stands and brought into 0 .. count - 1.
    static int wrapPicture(int stored, int count);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    // Keeps the board and the tray fitted to the window, and the pictures sharp at its size.
    void update(float dt) override;

    // Bound to the help button.
    void clickApplyHelp();

    void touchBegin(const TouchArgs& args);
    void touchMove(const TouchArgs& args);
    void touchEnd(const TouchArgs& args);

    // The slot k (1 .. N) of the board in play, and its shape and shadow.
    engine::GameObject* slot(int k) const;
    engine::GameObject* slotShape(int k) const;
    engine::GameObject* slotShadow(int k) const;
    engine::Image* boardImage() const;
    // The snap square's side in canvas units.
    float snapSide() const { return layout.snapSide(setup); }
    // The size in pixels the current images were drawn for (the picture's side).
    int renderedPixels() const { return images_ ? images_->whole->width() : 0; }
    const std::optional<puzzle::PieceImages>& images() const { return images_; }
    // The hint hand's move: the top piece of the tray dragged to its slot.
    std::optional<common::HintMove> firstMove() const;

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

private:
    engine::Routine releaseTray(float time);
    engine::Routine hidePuzzle(float wait);
    engine::Routine showPieces(float wait);
    engine::Routine finalPulse();
    engine::Routine applyHelp();

    void play(const engine::Sound& sound, float volume = 1.0f);
    void fit();
    // The board's side in device pixels for the layout now.
    int wantedPixels() const;
    void render(int pixels);
    void applyImages();
    engine::Vec2 trayCell(int index) const;
    float heldScale() const;
    void dropHeld();
    void setBoardTint(engine::Color tint);

    int difficulty_ = 2;
    std::optional<puzzle::JigsawCut> cut_;
    std::optional<puzzle::PieceImages> images_;
    unsigned imagesLosses_ = 0; // engine::Bitmap::handedOffLosses() when images_ were made
    engine::Vec2 fittedCanvas_{};
    bool trayReleased_ = false;
    float sizeSettle_ = 0; // seconds the window has kept a size the images were not drawn for
};

} // namespace zintaro::puzzle
