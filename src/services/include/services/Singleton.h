#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Base of the game's service components: one registered instance per type T, reached through
// Instance() or, by the facades, through FindInstance().
//
// Awake and OnDestroy belong to the base. A subclass puts its creation work in OnCreated and its
// teardown in OnDestroyed; both run for the accepted instance only, so a refused duplicate (which
// destroys its own object) never starts up or tears down anything of the live one.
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
    // Creation work of the subclass, in Awake once the object is the registered instance.
    virtual void OnCreated() {}
    // Teardown of the subclass, in OnDestroy of the registered instance, before it unregisters.
    virtual void OnDestroyed() {}

    void Awake() final {
        T* self = static_cast<T*>(this);
        T* registered = instance_.get();
        if (registered != nullptr && registered != self) {
            engine::Destroy(gameObject());
            return;
        }
        if (registered == nullptr) instance_ = engine::Ref<T>(self);
        if (_IsPersistent) engine::DontDestroyOnLoad(instance_.get()->gameObject());
        accepted_ = true;
        OnCreated();
    }

    void OnDestroy() final {
        if (!accepted_) return;
        OnDestroyed();
        if (_IsPersistent) return;
        // Only the registered object clears the registration: a rejected duplicate that dies
        // must not leave the live instance unregistered.
        T* registered = instance_.get();
        if (registered == nullptr || registered == static_cast<T*>(this)) instance_ = engine::Ref<T>();
    }

private:
    inline static engine::Ref<T> instance_;
    bool accepted_ = false;
};
