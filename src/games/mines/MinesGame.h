#pragma once
// Mines: a minesweeper for children. Tapping a covered field shows how many of its eight
// neighbours are mines, and a field with none around it opens its whole empty region. Flag
// mode marks suspected mines; the help button points at a safe covered field.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "games/common/CardSceneParts.h"
#include "games/mines/MinesField.h"
#include "shell/GameMeters.h"

namespace zintaro {

class Game11_Mines;

// One field of the board. Children: "default" (the cover), "empty" (the open background),
// "mine", "text" (the count), "help" (the hint mark) and "mine_selected" (the flag).
class Element : public engine::Behaviour<Element> {
public:
    bool mine = false;
    bool mineSelected = false;
    int x = 0, y = 0;
    std::vector<engine::Color> colors; // entry n - 1 colours the count n

    // The chance of a mine on one field at a difficulty index.
    static double mineChance(int difficulty);

    void start() override;

    void loadTexture(int adjacentCount);
    bool isCovered() const;
    void showHelp();
    void showMineTouched();
    void selectMine();
    void desSelectMine();

private:
    engine::GameObject* part(const char* name) const;
};

class Game11_Mines : public engine::Behaviour<Game11_Mines, OverlayGame> {
public:
    // Scene-supplied.
    engine::GameObject* fieldTemplate = nullptr; // carries an Element and a button
    engine::GameObject* board = nullptr;
    engine::GameObject* boardBackground = nullptr;
    engine::GameObject* LoseLayer = nullptr; // the lose overlay (WinLayer is the win one)
    engine::Image* btnSelectMine = nullptr; // grey while flag mode is off, white while on
    engine::Sound soundTouchCarta = "tap";
    engine::Sound soundFallo = "wrong";
    engine::Sound soundComplete = "correct";

    // Game state.
    std::vector<engine::GameObject*> listaCartas; // in creation order, column by column
    int COLS = 4, ROWS = 4;
    bool STOP_GAME = true; // cleared once the mines are settled
    bool SELECT_MODE = false;
    std::vector<std::vector<Element*>> elements; // [x][y]
    engine::AudioSource* audioSrc = nullptr;

    static std::pair<int, int> gridFor(int difficulty);

    void start() override;
    // Keeps the fields and their background fitted to the board when the window changes shape.
    void update(float dt) override;
    void createBoard();
    void onClickCarta(Element* field);
    void onClickHelp();
    void onSelectMine();
    void desactivateSelectMine();

    bool mineAt(int x, int y) const;
    int adjacentMines(int x, int y) const;
    bool isFinished() const;
    void uncoverMines();
    Element* elementAt(int x, int y) const;
    const MinesField& field() const { return field_; }

    engine::Routine routineNamed(std::string_view name, const engine::MessageArg& arg) override;

private:
    engine::Routine addMine(float time);
    void play(const engine::Sound& sound);
    void show(const std::vector<MinesField::Opened>& opened);
    void fitBackground(const CardGridLayout& layout);

    MinesField field_;
    cards::BoardFit fit_{&CardGridLayout::packed};
};

} // namespace zintaro
