#pragma once
// What the event system tells a UI object about a pointer (a mouse or a finger).
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
    int pointerId = 0;      // finger id; the mouse is finger 0
    Vec2 position;          // canvas units
    Vec2 pressPosition;     // where the press began
    Vec2 delta;             // movement since the last event
    GameObject* pressed = nullptr; // the object that took the press
};

// Components implement the interfaces for the events they want. The event system sends an
// event to the first object, from the topmost hit upwards through its parents, that takes it.
struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void onPointerDown(const PointerEvent&) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void onPointerUp(const PointerEvent&) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void onPointerClick(const PointerEvent&) = 0; };
struct PointerEnterHandler { virtual ~PointerEnterHandler() = default; virtual void onPointerEnter(const PointerEvent&) = 0; };
struct PointerExitHandler { virtual ~PointerExitHandler() = default; virtual void onPointerExit(const PointerEvent&) = 0; };
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void onBeginDrag(const PointerEvent&) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void onDrag(const PointerEvent&) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void onEndDrag(const PointerEvent&) = 0; };

} // namespace engine
