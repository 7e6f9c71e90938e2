#pragma once
// Label: a GameObject's name or tag. A string whose assignments of a new value are counted,
// so the scenes' look-up indexes know when a rename or a retag may have made them stale.
#include <string>
#include <string_view>
#include <utility>

namespace gb {

class Label : public std::string {
public:
    Label() = default;
    Label(const char* s) : std::string(s) {}
    Label(std::string s) : std::string(std::move(s)) {}
    Label(const Label&) = default;
    Label(Label&&) = default;
    ~Label() = default;

    Label& operator=(const Label& s) { return set(s); }
    Label& operator=(Label&& s) { return set(std::move(s)); }
    Label& operator=(const std::string& s) { return set(s); }
    Label& operator=(std::string&& s) { return set(std::move(s)); }
    Label& operator=(std::string_view s) { return set(std::string(s)); }
    Label& operator=(const char* s) { return set(std::string(s)); }

    // Changes by every assignment of a different value to any label.
    static unsigned version() { return version_; }

private:
    template <class S> Label& set(S&& s) {
        if (static_cast<const std::string&>(*this) == s) return *this;
        std::string::operator=(std::forward<S>(s));
        ++version_;
        return *this;
    }
    static inline unsigned version_ = 0;
};

} // namespace gb
