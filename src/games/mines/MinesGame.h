#pragma once
// Mines: a minesweeper for children. Tapping a covered field shows how many of its eight
// neighbours are mines, and a field with none around it opens its whole empty region. Flag
// mode marks suspected mines; the help button points at a safe covered field.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "games/common/CardSceneParts.h"
#include "games/mines/MinesField.h"
#include "shell/GameMeters.h"

namespace zintaro::mines {

class MinesGame;

// One field of the board. Children: "default" (the cover), "empty" (the open background),
// "mine", "text" (the count), "help" (the hint mark) and "mine_selected" (the flag).
class FieldTile : public engine::Behaviour<FieldTile> {
public:
    bool mine = false;
    bool flagged = false;
    int x = 0, y = 0;
    std::vector<engine::Color> colors; // entry n - 1 colours the count n

    // The chance of a mine on one field at a difficulty index.
    static double mineChance(int difficulty);

    void start() override;

    void showCount(int adjacentCount);
    bool isCovered() const;
    void showHelp();
    void showMineHit();
    void markFlag();
    void clearFlag();

private:
    engine::GameObject* part(const char* name) const;
};

class MinesGame : public engine::Behaviour<MinesGame, OverlayGame> {
public:
    // Scene-supplied.
    engine::Ref<engine::GameObject> fieldTemplate; // carries an FieldTile and a button
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::GameObject> boardBackground;
    engine::Ref<engine::GameObject> loseLayer; // the lose overlay (winLayer is the win one)
    engine::Ref<engine::Image> flagModeButton; // grey while flag mode is off, white while on
    std::vector<engine::Ref<engine::GameObject>> flagModeCues; // on the board and the button while flag mode is on
    engine::Sound cardTapSound = "tap";
    engine::Sound failSound = "wrong";
    engine::Sound completeSound = "correct";

    // Game state.
    std::vector<engine::Ref<engine::GameObject>> boardCards; // in creation order, column by column
    int columnCount = 4, rowCount = 4;
    bool gameStopped = true; // cleared once the mines are settled
    bool flagMode = false;
    std::vector<std::vector<FieldTile*>> elements; // [x][y]
    engine::Ref<engine::AudioSource> audioSource;

    static std::pair<int, int> gridFor(int difficulty);

    void start() override;
    // Keeps the fields and their background fitted to the board when the window changes shape.
    void update(float dt) override;
    void createBoard();
    void onCardTapped(FieldTile* field);
    void onHelpTapped();
    void onFlagModeTapped();
    void leaveFlagMode();

    bool mineAt(int x, int y) const;
    int adjacentMines(int x, int y) const;
    bool isFinished() const;
    void uncoverMines();
    FieldTile* elementAt(int x, int y) const;
    const MinesField& field() const { return field_; }

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

private:
    engine::Routine addMine(float time);
    void play(const engine::Sound& sound);
    void show(const std::vector<MinesField::Opened>& opened);
    void fitBackground(const common::CardGridLayout& layout);
    // The cell of field (x, y) in a layout, upright or not.
    common::CardCell cellOf(const common::CardGridLayout& layout, int x, int y) const;

    MinesField field_;
    common::BoardFit fit_{&common::CardGridLayout::packed};
};

} // namespace zintaro::mines
