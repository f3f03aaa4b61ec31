#pragma once
// What a JSON read gives back: the value, or an error the caller can show, plus the members
// that were of the wrong type (they kept their default). Reading never throws.
#include <string>
#include <utility>
#include <vector>

namespace blob {

template <class T>
class JsonResult {
public:
    static JsonResult Success(T value, std::vector<std::string> issues = {}) {
        JsonResult r;
        r.m_value = std::move(value);
        r.m_issues = std::move(issues);
        return r;
    }
    static JsonResult Failure(std::string error) {
        JsonResult r;
        r.m_error = error.empty() ? "unknown error" : std::move(error);
        return r;
    }

    bool IsOk() const { return m_error.empty(); }
    explicit operator bool() const { return IsOk(); }
    // Read, and every member had the expected type.
    bool IsClean() const { return IsOk() && m_issues.empty(); }

    // After a failure this is a default-constructed T, so callers may always use it.
    const T& Value() const& { return m_value; }
    T& Value() & { return m_value; }
    T&& Value() && { return std::move(m_value); }
    T ValueOr(T fallback) const& { return IsOk() ? m_value : std::move(fallback); }

    // Empty when IsOk(). Says what was wrong and where, e.g. "syntax error at byte 12 ...".
    const std::string& Error() const { return m_error; }
    // One line per member of the wrong type, e.g. "positions[2].x: expected a number, found string".
    const std::vector<std::string>& Issues() const { return m_issues; }

private:
    T m_value{};
    std::string m_error;
    std::vector<std::string> m_issues;
};

}  // namespace blob
