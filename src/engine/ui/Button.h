#pragma once
// A button: tints its target picture by state and calls its listeners when clicked.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Behaviour<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    Ref<Graphic> targetGraphic; // found on the same object when not set
    bool interactable = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f; // a little squash while pressed; 1 turns it off
    std::string clickSound = "tap"; // empty: silent

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    // Calls the listeners as a click would.
    void click();

    enum class State { Normal, Highlighted, Pressed, Disabled };
    State state() const;
    bool isInteractable() const; // its own flag and every group above it

    void awake() override;
    void update(float dt) override;
    void onDisable() override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
    void onPointerEnter(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override;

private:
    void applyState();
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false, hovered_ = false;
    Vec3 baseScale_{1, 1, 1};
    bool scaled_ = false;
};

// Alpha for a whole subtree, and whether it takes pointer input.
class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over the object and its parents.
    static float alphaOf(const GameObject& o);
    static bool interactableOf(const GameObject& o);
    static bool blocksRaycastsOf(const GameObject& o);
};

} // namespace engine
