/*
 * Shared ownership through an intrusive count: Ref keeps the count inside the object, while Ptr
 * raises it on taking a pointer and lowers it on letting go, so the last release deletes the
 * object. The count starts at zero, so a new object has no owner until a first Ptr or retain()
 * claims it.
 */
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace eng {

// Intrusive reference count shared by nodes, actions, listeners and textures.
class Ref
{
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_refCount; }
    void release()
    {
        assert(m_refCount > 0);
        if (--m_refCount == 0)
            delete this;
    }
    uint32_t referenceCount() const { return m_refCount; }

private:
    uint32_t m_refCount = 0;
};

// Owning handle to a Ref-counted object.
template <typename T>
class Ptr
{
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* object) : m_object(object) { if (m_object) m_object->retain(); }
    Ptr(const Ptr& other) : Ptr(other.m_object) {}
    Ptr(Ptr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U>
    Ptr(const Ptr<U>& other) : Ptr(static_cast<T*>(other.get())) {}
    ~Ptr() { if (m_object) m_object->release(); }

    // Taking the argument by value retains the new object before the old one is released, as the
    // parameter dies with it. Self-assignment therefore cannot drop the count to zero.
    Ptr& operator=(Ptr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& other) noexcept { std::swap(m_object, other.m_object); }

private:
    T* m_object = nullptr;
};

template <typename T, typename... Args>
Ptr<T> make(Args&&... args)
{
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

} // namespace eng
