#include "engine/json/JsonRecord.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace blob {

namespace {

// Where the nesting of `text` first goes past `limit` levels, or npos. Brackets inside
// strings do not count; the text need not be valid (the parser says what else is wrong).
std::size_t FindTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string TooDeep(std::string_view text, std::size_t at) {
    const std::string_view before = text.substr(0, at);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return fmt::format("nested deeper than {} levels at line {}, column {}; not read", JsonRecord::MAX_DEPTH, line,
                       column);
}

}  // namespace

JsonResult<nlohmann::json> JsonRecord::Parse(std::string_view text) {
    if (const std::size_t at = FindTooDeep(text, MAX_DEPTH); at != std::string_view::npos)
        return JsonResult<nlohmann::json>::Failure(TooDeep(text, at));
    try {
        return JsonResult<nlohmann::json>::Success(nlohmann::json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." without its tag.
        std::string_view message = e.what();
        if (const std::size_t tagEnd = message.find("] "); message.starts_with("[json.") && tagEnd != message.npos)
            message.remove_prefix(tagEnd + 2);
        return JsonResult<nlohmann::json>::Failure(std::string(message));
    } catch (const std::exception& e) {  // out of memory on absurd input: still the caller's to handle
        return JsonResult<nlohmann::json>::Failure(fmt::format("cannot parse: {}", e.what()));
    }
}

JsonResult<nlohmann::json> JsonRecord::ParseFile(const std::string& path, std::size_t maxBytes) {
    using Result = JsonResult<nlohmann::json>;
    // Non-blocking, so that opening a FIFO with no writer returns instead of waiting.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Result::Failure(fmt::format("cannot read: {}", std::strerror(errno)));
    struct FdCloser {
        int fd;
        ~FdCloser() { close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0) return Result::Failure(fmt::format("cannot read: {}", std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) return Result::Failure("not a regular file");
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes)
        return Result::Failure(fmt::format("{} bytes, more than the {} accepted", size, maxBytes));
    std::string text(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, text.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Result::Failure(fmt::format("cannot read: {}", std::strerror(errno)));
        if (n == 0) break;  // shrank while read: parse what is there
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return Parse(text);
}

std::string JsonRecord::NotAnObject(const nlohmann::json& found) {
    return fmt::format("expected a JSON object, found {}", found.type_name());
}

}  // namespace blob
