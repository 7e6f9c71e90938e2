// The browser compiler's library has no std::ranges algorithms; these are the few the game
// calls, over whole ranges, with the standard's meaning. Included ahead of every source of
// the browser build.
#pragma once
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace std::ranges {

struct gb_identity {
    template <class T> constexpr T&& operator()(T&& t) const noexcept { return std::forward<T>(t); }
};

template <class R, class Pred> constexpr bool any_of(R&& r, Pred pred) { return std::any_of(std::begin(r), std::end(r), pred); }
template <class R, class Pred> constexpr bool none_of(R&& r, Pred pred) { return std::none_of(std::begin(r), std::end(r), pred); }
template <class R, class T> constexpr auto find(R&& r, const T& value) { return std::find(std::begin(r), std::end(r), value); }
template <class R, class Pred> constexpr auto find_if(R&& r, Pred pred) { return std::find_if(std::begin(r), std::end(r), pred); }
template <class R, class Pred> constexpr bool all_of(R&& r, Pred pred) { return std::all_of(std::begin(r), std::end(r), pred); }
template <class R, class Pred> constexpr auto count_if(R&& r, Pred pred) { return std::count_if(std::begin(r), std::end(r), pred); }
template <class R, class T> constexpr auto count(R&& r, const T& value) { return std::count(std::begin(r), std::end(r), value); }

template <class R, class Comp = std::less<>, class Proj = gb_identity>
void stable_sort(R&& r, Comp comp = {}, Proj proj = {}) {
    std::stable_sort(std::begin(r), std::end(r), [&](const auto& a, const auto& b) {
        return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
}

} // namespace std::ranges
