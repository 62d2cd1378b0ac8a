#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace altivane {

// The two ways an analysis run ends without a result. Every bad number, division by zero,
// root or logarithm out of range and overflow is the one InputError the user sees.
enum class Failure {
    MethodNotChosen,
    InputError,
};

// A value or the reason there is none. Member names follow std::expected so that the type
// can become std::expected when the project moves to C++23.
template <typename T, typename E = Failure>
class Result
{
public:
    // A value is moved in once (a parameter by value would move it twice: a design's texts, a
    // run's figures).
    Result(const T &value) : m_state(std::in_place_index<0>, value) {}
    Result(T &&value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : m_state(std::in_place_index<1>, error) {}
    // The value made in its place from args.
    template <typename... Args>
    explicit Result(std::in_place_t, Args &&...args) : m_state(std::in_place_index<0>, std::forward<Args>(args)...)
    {
    }

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    const T &value() const &
    {
        assert(has_value());
        return *std::get_if<0>(&m_state);
    }
    T &&value() &&
    {
        assert(has_value());
        return std::move(*std::get_if<0>(&m_state));
    }
    // The value to fill in place (a result made with std::in_place and completed step by step).
    T &value() &
    {
        assert(has_value());
        return *std::get_if<0>(&m_state);
    }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

    E error() const
    {
        assert(!has_value());
        return *std::get_if<1>(&m_state);
    }

private:
    std::variant<T, E> m_state;
};

} // namespace altivane
