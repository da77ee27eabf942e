#pragma once

#include <memory>

// Base of plain (non-component) process-wide objects: created with T's parameterless
// constructor on first use and kept until the process ends. Main thread only.
template <class T>
class CSingleton {
public:
    static T& Instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }

protected:
    CSingleton() = default;

private:
    inline static std::unique_ptr<T> _instance;
};
