// A weak reference to an object or component that reads as null once it is destroyed.
#pragma once

#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target(target), token(target ? target->LifeToken() : std::weak_ptr<const void>()) {}

    // The target, or nullptr when none was set or it was destroyed.
    T* Get() const { return token.expired() ? nullptr : target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsDestroyed() const { return Get() == nullptr; }

private:
    T* target = nullptr;
    std::weak_ptr<const void> token;
};

} // namespace engine
