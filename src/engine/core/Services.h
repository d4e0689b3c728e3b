#pragma once
// The services a runtime hands its components: one object per interface (the audio output, the
// UI system, the backend, the world view…), provided by whoever composes the program and found
// by type. Nothing here is owned.
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Services {
public:
    // Provides the service for interface T; null takes it away.
    template <class T>
    void provide(T* service) {
        if (service) services_[std::type_index(typeid(T))] = service;
        else services_.erase(std::type_index(typeid(T)));
    }
    // The service for interface T, or null when none is provided.
    template <class T>
    T* find() const {
        const auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> services_;
};

} // namespace engine
