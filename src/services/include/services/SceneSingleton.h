#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Base of the payment framework's components: the first object of type T registers for the
// life of the process and survives every scene switch; later ones destroy themselves.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() { return instance_.get(); }

protected:
    // Creation work of the subclass; runs only for the accepted object.
    virtual void OnCreated() {}

    void Awake() final {
        if (instance_.get() != nullptr) {
            engine::Destroy(gameObject());
            return;
        }
        T* self = gameObject()->template GetComponent<T>();
        instance_ = engine::Ref<T>(self);
        engine::DontDestroyOnLoad(gameObject());
        OnCreated();
    }

private:
    inline static engine::Ref<T> instance_;
};
