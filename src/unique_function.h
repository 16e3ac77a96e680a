#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vurna {

template <class Signature>
class UniqueFunction;

// A callable that may own move-only state, such as a call's reply handle or a lent
// connection, which std::function cannot hold because it must be copyable.
template <class R, class... Args>
class UniqueFunction<R(Args...)> {
public:
    UniqueFunction() = default;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, UniqueFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) UniqueFunction(F&& callable)
        : m_callable(std::make_unique<Holder<std::decay_t<F>>>(std::forward<F>(callable))) {}

    UniqueFunction(UniqueFunction&&) noexcept = default;
    UniqueFunction& operator=(UniqueFunction&&) noexcept = default;

    explicit operator bool() const { return m_callable != nullptr; }

    R operator()(Args... args) { return m_callable->call(std::forward<Args>(args)...); }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual R call(Args&&... args) = 0;
    };

    template <class F>
    struct Holder final : Callable {
        template <class G>
        explicit Holder(G&& callable) : m_callable(std::forward<G>(callable)) {}
        R call(Args&&... args) override {
            return std::invoke(m_callable, std::forward<Args>(args)...);
        }
        F m_callable;
    };

    std::unique_ptr<Callable> m_callable;
};

} // namespace vurna
