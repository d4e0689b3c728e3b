#pragma once
// The shared pieces a game scene adds: the result overlay, the two meters and the exit button.
//
// How a game scene is built (in its folder's buildScene, named in its Registration.cpp), as
// Memory 2 does it:
//
//     void memory2::buildScene() {
//         GameObject* canvas = common::sceneCanvas(background);       // "Canvas", with a background
//         auto* game = GameObject::create("Game10_Memory2", canvas)->addComponent<Memory2Game>();
//         … the board and its template, below kTopBand …
//         game->useMeters(buildGameMeters(canvas));                 // metered games only
//         buildExitButton(canvas);                                  // top-left; Escape does the same
//         game->winLayer = buildResultOverlay().layer;              // "WinLayer", inactive
//     }
//
// The game ends with startRoutine("openWinLayer", wait) (see GameMeters.h). A game with a lose
// overlay builds a second one with buildResultOverlay(OverlayForm::Lose) and opens it with
// startRoutine(openLayerAfter(loseLayer, wait)).
//
// Layout: the canvas is 720 units high and as wide as the window makes it (about 960 for 4:3,
// 1280 for 16:9, wider still for wide windows). The meters and the exit button sit in the top
// band of kTopBand units; the rest is the game's.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "shell/GameProgress.h"
#include "shell/UiKit.h"
#include "shell/WinScript.h"

namespace zintaro {

inline constexpr float kTopBand = 120.0f;

// A screen canvas named name at the root of the scene, with a full-screen background image
// "Background" in the given colour.
engine::GameObject* buildGameCanvas(const std::string& name = "Canvas", engine::Color background = ui::colors::skyLight);

enum class OverlayForm { Win, Lose };

struct ResultOverlay {
    engine::GameObject* layer = nullptr; // "WinLayer" or "LoseLayer": inactive until the game activates it
    WinScript* script = nullptr;         // on layer
};

// The result overlay on a canvas of its own, over everything of the game: a dim that takes
// every touch, the praise text ("TextWin"), and the panel ("MenuExit") with the continue
// ("MenuExit/Continue") and exit ("MenuExit/Exit") buttons. The win form also makes the scene's
// celebration particles (the ParticlesPlayer and ParticlesDisplayer of OverlayParticles) if the
// scene has none yet; the lose form has showsPraise false.
ResultOverlay buildResultOverlay(OverlayForm form = OverlayForm::Win);

// The scene's celebration particles, on a canvas over the overlay (made once per scene; the
// win overlay calls this itself). Games may burst them anywhere with OverlayParticles.
void buildCelebrationParticles();

struct MeterOptions {
    bool roundMeter = true;    // false: only the overall meter (roundMeter is null)
    float overallStart = 0;    // the overall meter's fill at the scene's start
};

// What buildGameMeters made; MeteredGame::useMeters takes it.
struct GameMeterRefs {
    engine::GameObject* root = nullptr;      // "Meters", at the top centre of the canvas
    engine::Image* roundMeter = nullptr;   // "Meters/Round/Fill": the round meter (full)
    engine::Image* overallMeter = nullptr; // "Meters/Overall/Fill": the overall meter
    std::vector<engine::GameObject*> progressStars; // 10 stars, inactive; each plays its flight when activated
    GameProgress progress; // what the meters show at the start (the round share only with a round meter)
};

// The two meters in the top band of canvas: the overall meter with a star at its end, the
// round meter under it with a clock, and the 10 stars that fly from the round meter to the
// overall meter, one per transfer step.
GameMeterRefs buildGameMeters(engine::GameObject* canvas, const MeterOptions& options = {});

// What a game's top band holds besides the exit button at its top left: the centre piece (the
// title pill or the meters, anchored at the top centre, centreSize at scale 1), the game's own
// buttons in the top right corner (rightCorner units from the right edge; 0 for none) and the
// board area, which starts under the band (extraTop units lower still).
struct TopBand {
    engine::GameObject* centre = nullptr;
    engine::Vec2 centreSize{};
    float rightCorner = 0;
    engine::GameObject* board = nullptr;
    float extraTop = 0;
    float boardInset = 16; // the board's margin at the left, right and bottom
};
// Keeps the band whole at every window shape: the centre piece sits centred when it fits between
// the corners, else centred between them (a little smaller if need be), else on a second row
// under the corner buttons, scaled to the window's width; the board area starts under whatever
// the band takes. Returns the band's height for a canvas width.
float fitTopBand(engine::GameObject* canvas, const TopBand& band);
float topBandHeight(const TopBand& band, float canvasWidth);

// A round home button at the top-left of canvas ("ExitButton") carrying Exit, which goes back
// to the main menu (change the returned Exit's fields for another target). Escape does the same.
Exit* buildExitButton(engine::GameObject* canvas);

} // namespace zintaro
