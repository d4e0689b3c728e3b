#pragma once
// The scene-wide single instance of a component type T. Derive as
//     class TopBar : public SingletonComponent<TopBar> { … };
// and call setInstance() when the component wakes. A destroyed instance counts as none, so
// the next scene's component takes its place.
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WeakRef.h"

namespace engine {

template <class T, class Base = Component>
class SingletonComponent : public Behaviour<T, Base> {
public:
    // The live instance; when none is stored, the first active one in the loaded scene.
    static T* instance() {
        if (!stored().get() && Runtime::exists()) {
            T* found = nullptr;
            Runtime::current().visit([&](GameObject& o) {
                if (found || !o.activeInHierarchy()) return false;
                found = o.getComponent<T>();
                return !found;
            });
            stored().reset(found);
        }
        T* live = stored().get();
        if (!live)
            Log::warning(Log::cat("[SingletonComponent] Returning null instance for component of type ",
                                                  typeName(), "."));
        return live;
    }

    static bool exists() { return stored().get() != nullptr; }

    // Stores this object's component of type T; false (and a warning) when another live
    // instance holds the place.
    bool setInstance() {
        T* mine = this->template getComponent<T>();
        T* live = stored().get();
        if (live && live != mine) {
            Log::warning("[SingletonComponent] Instance already set for type " + typeName());
            return false;
        }
        stored().reset(mine);
        return true;
    }

private:
    static WeakRef<T>& stored() {
        static WeakRef<T> ref;
        return ref;
    }
    static std::string typeName() { return T::kTypeName; }
};

} // namespace engine
