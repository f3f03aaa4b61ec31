/*
 * Runs the game without a window: HeadlessPlatform reports a fixed drawable size and turns a
 * caught stop signal into a single Quit event. DeviceLanguage belongs to the base class, so a
 * platform that does not override it, windowed or not, reads the language from the environment
 * here.
 */
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"

namespace blob {

std::string Platform::DeviceLanguage() const {
    // LANG=zh_CN.UTF-8 and friends; Android passes the system locale the same way.
    const char* lang = std::getenv("LANGUAGE");
    // An empty variable counts as unset, so LANGUAGE= still falls through to LC_ALL.
    if (!lang || !*lang) lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LANG");
    if (!lang || !*lang) return "English";
    auto starts = [&](const char* p) { return std::strncmp(lang, p, std::strlen(p)) == 0; };
    // Must come before the plain zh test, or zh_TW would match it and give ChineseSimplified.
    if (starts("zh_TW") || starts("zh_HK")) return "ChineseTraditional";
    if (starts("zh")) return "ChineseSimplified";
    if (starts("ja")) return "Japanese";
    if (starts("ko")) return "Korean";
    if (starts("fr")) return "French";
    if (starts("de")) return "German";
    if (starts("es")) return "Spanish";
    if (starts("pt")) return "Portuguese";
    if (starts("ru")) return "Russian";
    if (starts("it")) return "Italian";
    return "English";
}

namespace {

// No window, no clock of its own: the app drives time with a fixed frame length.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(Vector2 size) : m_size(size) {}
    bool IsHeadless() const override { return true; }
    void PollEvents(std::vector<PlatformEvent>& out) override {
        // Requested() stays true once set; m_quitSent keeps the event from being sent again on
        // later polls.
        if (m_quitSent || !QuitSignals::Requested()) return;
        m_quitSent = true;
        out.push_back({PlatformEvent::Type::Quit});
    }
    double Now() const override { return 0; }
    Vector2 DrawableSize() const override { return m_size; }

private:
    Vector2 m_size;
    bool m_quitSent = false;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(Vector2 drawableSize) {
    return std::make_unique<HeadlessPlatform>(drawableSize);
}

}  // namespace blob
