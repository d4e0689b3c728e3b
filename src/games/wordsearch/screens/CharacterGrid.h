#pragma once
// The letter grid of the word search: the active board's letters in UI cells, a straight line
// of letters chosen by pressing and dragging (snapped to the eight directions), handed to the
// controller, and a coloured capsule over each found word with a copy of the word that floats
// up and fades. The cells come from a pool; the grid follows its rectangle when the window
// changes shape.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Picture.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/common/HintHand.h"
#include "games/wordsearch/WordSearchInfo.h"

namespace zintaro::wordsearch {

// How each new capsule is coloured.
enum class HighlightType { Random = 0, Range = 1, Custom = 2 };

// One cell: its letter and its place on the board.
class CharacterGridItem : public engine::Behaviour<CharacterGridItem> {
public:
    engine::Ref<engine::Text> characterText;
    int row = 0;
    int col = 0;
};

class CharacterGrid : public engine::Behaviour<CharacterGrid>,
                      public CharacterGridView,
                      public engine::PointerDownHandler,
                      public engine::DragHandler,
                      public engine::PointerUpHandler {
public:
    // Scene-supplied.
    float maxCellSize = 72;                 // largest cell edge; the reference of the scale factor
    engine::Vec2 spacing{4, 4};             // between cells at scale 1
    engine::Padding padding{};              // inside the grid's rectangle
    float letterFontSize = 46;              // at scale 1
    float ideographScale = 0.9f;            // Chinese characters fill their square: a little smaller
    engine::Color letterColor = engine::Color::rgba8(52, 58, 94);
    engine::Vec2 letterOffsetInCell{0, 0};  // from the cell's centre, at scale 1
    engine::PictureRef highlightSprite;     // nine-sliced capsule art ("ui:round" when unset)
    float highlightExtraSize = 4;           // extra thickness and length of a capsule, at scale 1
    float highlightAlpha = 0.5f;
    HighlightType highlightType = HighlightType::Custom;
    int redMin = 0, redMax = 255, greenMin = 0, greenMax = 255, blueMin = 0, blueMax = 255;
    std::vector<engine::Color> customColors;
    // A panel behind the letters, sized to the block of cells plus this margin (optional).
    engine::Ref<engine::GameObject> background;
    float backgroundMargin = 8;

    // CharacterGridView
    std::weak_ptr<void> lifeToken() const override { return Component::lifeToken(); }
    void initialize() override;
    void setup(const Board& board) override;
    void clear() override;
    void highlightWord(Position start, Position end, bool useSelectedColour) override;

    // Pointer input on the grid's rectangle.
    void onPointerDown(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;

    void lateUpdate(float dt) override;

    // The end cell of a line from start towards target, snapped to one of the eight directions
    // and kept inside the board's columns (a diagonal takes the row distance as its length).
    static Position snapEnd(Position start, Position target, int columnSize);

    // Reading the grid.
    engine::GameObject* gridContainer() const { return gridContainer_; }
    engine::GameObject* overlayContainer() const { return overlayContainer_; }
    const std::vector<std::vector<engine::Ref<CharacterGridItem>>>& items() const { return items_; }
    CharacterGridItem* item(int row, int col) const;
    std::vector<engine::Image*> highlights() const;
    engine::Image* selectingHighlight() const { return selecting_; }
    bool isSelecting() const { return isSelecting_; }
    float currentScale() const { return currentScale_; }
    float currentCellSize() const { return currentCellSize_; }
    const engine::ObjectPool& pool() const { return pool_; }
    // The cell under a canvas point (its square plus half a gap each side), or null.
    CharacterGridItem* itemAt(engine::Vec2 canvasPoint) const;
    // A cell's centre in canvas units.
    engine::Vec2 cellCentre(int row, int col) const;

    void assignHighlightColor(engine::Image& image) const;
    // The line of the next word to find, for the hint hand (nothing while no board is played).
    std::optional<common::HintMove> firstMove() const;

private:
    struct Highlight {
        engine::Ref<engine::Image> image;
        Position start, end;
    };

    engine::GameObject* createCharacterGridItem();
    engine::Image* createCapsule(const std::string& name); // a capsule image over the letters, not coloured
    engine::Image* createNewHighlight();
    void createFloatingText(const std::string& text, engine::Color colour, engine::Vec2 position);
    void refuse(Position start, Position end);
    float setupGridContainer(int rows, int columns, engine::Vec2 gap);
    void layOut();
    void positionHighlight(engine::Image& capsule, Position start, Position end) const;
    void updateSelectingHighlight(engine::Vec2 canvasPoint);
    engine::Vec2 anchoredOf(int row, int col) const;
    bool boardActive() const;
    bool onBoardScreen() const; // the game screen is the one shown (or the grid has no screens)
    void endSelection();        // no line under way: the selecting capsule hidden

    engine::Ref<engine::GameObject> gridContainer_;
    engine::Ref<engine::GameObject> overlayContainer_;
    engine::Ref<engine::GridLayoutGroup> gridLayout_;
    engine::Ref<engine::CanvasGroup> gridGroup_;
    engine::Ref<engine::GameObject> template_;
    engine::ObjectPool pool_;
    std::vector<std::vector<engine::Ref<CharacterGridItem>>> items_;
    std::vector<Highlight> highlights_;
    engine::Ref<engine::Image> selecting_;
    std::optional<Board> board_;
    float currentScale_ = 0;
    float currentCellSize_ = 0;
    engine::Vec2 gap_{};          // the spacing the board is laid out with
    engine::Vec2 laidOutFor_{};   // the container's size the cells were laid out for
    bool isSelecting_ = false;
    engine::Ref<CharacterGridItem> startCharacter_;
    engine::Ref<CharacterGridItem> lastEndCharacter_;
};

} // namespace zintaro::wordsearch
