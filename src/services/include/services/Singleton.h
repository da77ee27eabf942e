#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Base of the game's service components: one registered instance per type T, reached through
// Instance() or, by the facades, through FindInstance().
//
// Subclasses that override Awake call Singleton<T>::Awake() first; their own creation code then
// runs whatever the base decided (a rejected duplicate has already asked for its own object to
// be destroyed). Subclasses that override OnDestroy call Singleton<T>::OnDestroy() last.
template <class T>
class Singleton : public engine::Component {
public:
    // When true the registered object survives scene switches and is never unregistered.
    bool _IsPersistent = false;

    // The registered instance, or nullptr (also once that object has been destroyed).
    static T* Instance() { return instance_.get(); }

    // The registered instance if it is alive; otherwise the first T found in the loaded scenes,
    // which becomes the registration (even when none was found).
    static T* FindInstance() {
        if (T* alive = instance_.get()) return alive;
        instance_ = engine::Ref<T>(engine::FindObjectOfType<T>());
        return instance_.get();
    }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* registered = instance_.get();
        if (registered != nullptr && registered != self) {
            engine::Destroy(gameObject());
            return;
        }
        if (registered == nullptr) instance_ = engine::Ref<T>(self);
        if (_IsPersistent) engine::DontDestroyOnLoad(instance_.get()->gameObject());
    }

    void OnDestroy() override {
        if (_IsPersistent) return;
        // Only the registered object clears the registration: a rejected duplicate that dies
        // must not leave the live instance unregistered.
        T* registered = instance_.get();
        if (registered == nullptr || registered == static_cast<T*>(this)) instance_ = engine::Ref<T>();
    }

private:
    inline static engine::Ref<T> instance_;
};
