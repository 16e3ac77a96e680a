#pragma once

#include <glib-object.h>
#include <utility>

namespace vurna::shell::gtk {

// Owns one reference to a GObject.
template <class T>
class g_object_ptr {
public:
    g_object_ptr() = default;
    // Takes over a reference the caller owns (a "transfer full" return value).
    static g_object_ptr adopt(T* object) { return g_object_ptr(object); }
    // Adds a reference of its own (a "transfer none" value).
    static g_object_ptr retain(T* object) {
        if (object != nullptr)
            g_object_ref(object);
        return g_object_ptr(object);
    }

    g_object_ptr(const g_object_ptr& other) : g_object_ptr(retain(other.m_object)) {}
    g_object_ptr(g_object_ptr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)) {}
    g_object_ptr& operator=(g_object_ptr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~g_object_ptr() {
        if (m_object != nullptr)
            g_object_unref(m_object);
    }

    T* get() const { return m_object; }
    // Gives up the reference without dropping it.
    T* release() { return std::exchange(m_object, nullptr); }
    explicit operator bool() const { return m_object != nullptr; }

private:
    explicit g_object_ptr(T* object) : m_object(object) {}

    T* m_object = nullptr;
};

} // namespace vurna::shell::gtk
