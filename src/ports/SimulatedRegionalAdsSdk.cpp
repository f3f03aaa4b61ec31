#include "ports/SimulatedRegionalAdsSdk.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace blob {

namespace {

using RegionalJson = nlohmann::ordered_json;

// Placement names and attributes come from game code; bad bytes must not throw.
std::string DumpRegional(const RegionalJson& j) { return j.dump(-1, ' ', false, RegionalJson::error_handler_t::replace); }

RegionalJson RectJson(const ScreenRect& r) { return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::optional<AdsMode> SimulatedRegionalAdsSdk::ParseMode(std::string_view name) {
    if (name == "ready") return AdsMode::Ready;
    if (name == "none") return AdsMode::None;
    if (name == "slow") return AdsMode::Slow;
    if (name == "fail") return AdsMode::Fail;
    return std::nullopt;
}

AdKind SimulatedRegionalAdsSdk::KindOf(std::string_view placement) {
    if (placement == "banner") return AdKind::Banner;
    if (placement == "load_msg" || placement == "mini_video") return AdKind::Native;
    if (EndsWith(placement, "_mfzs")) return AdKind::Rewarded;
    return AdKind::FullScreen;
}

SimulatedRegionalAdsSdk::SimulatedRegionalAdsSdk(RegionalSdkOptions options) : m_options(std::move(options)) {
    m_queued.reserve(8);
    m_running.reserve(8);
    m_cards.reserve(4);
}

bool SimulatedRegionalAdsSdk::Loaded() const {
    switch (m_options.mode) {
        case AdsMode::Ready:
        case AdsMode::Fail: return true;
        case AdsMode::None: return false;
        case AdsMode::Slow: return m_clockStart && m_now >= SLOW_READY_SECONDS - 1e-9;
    }
    return false;
}

void SimulatedRegionalAdsSdk::Write(std::string_view call, std::string argsJson) {
    RegionalJson line = RegionalJson::object();
    line["time"] = std::round(m_now * 1000.0) / 1000.0;
    line["sdk"] = "regional";
    line["call"] = call;
    RegionalJson args = RegionalJson::parse(argsJson);
    for (auto& [key, value] : args.items()) line[key] = value;
    Record(DumpRegional(line));
}

// ---------------------------------------------------------------- advertisements

bool SimulatedRegionalAdsSdk::IsReady(std::string_view placement) {
    const bool ready = Loaded();
    Write("IsReady", DumpRegional({{"placement", placement}, {"ready", ready}}));
    return ready;
}

bool SimulatedRegionalAdsSdk::IsDue(std::string_view placement, int count) {
    const bool gapOver = !m_lastFullScreenAt || m_now - *m_lastFullScreenAt >= DUE_MIN_GAP_SECONDS - 1e-9;
    const bool due = KindOf(placement) == AdKind::FullScreen && Loaded() && !m_adFree && count > 0 &&
                     count % DUE_EVERY == 0 && gapOver;
    Write("IsDue", DumpRegional({{"placement", placement}, {"count", count}, {"due", due}}));
    return due;
}

void SimulatedRegionalAdsSdk::Open(std::string_view placement, AdResultCallback onResult, AdStartCallback onStart) {
    const AdKind kind = KindOf(placement);
    std::string outcome;
    auto report = [&](int result) {
        if (onResult) Queue([onResult, result, p = std::string(placement)] { onResult(result, p); });
    };
    if (kind == AdKind::Banner) {
        outcome = m_adFree ? "ad-free" : Loaded() ? "shown" : "not ready";
        if (outcome == "shown") {
            m_banner = true;
            if (onStart) Queue(onStart);
        }
    } else if (kind == AdKind::Native) {
        outcome = "needs a rectangle";  // native cards open through OpenNative
        Log::Warn("regional SDK: '{}' is a native card; open it with a rectangle", placement);
        report(AD_FAILURE);
    } else if (kind == AdKind::FullScreen && m_adFree) {
        outcome = "ad-free";
        report(AD_NOT_READY);
    } else if (!Loaded()) {
        outcome = "not ready";
        report(AD_NOT_READY);
    } else if (m_shown) {
        outcome = "busy";  // one advertisement on screen at a time
        report(AD_FAILURE);
    } else {
        outcome = m_options.mode == AdsMode::Fail ? "failed" : "shown";
        m_shown = ShownAd{std::string(placement), kind, m_now, m_options.mode == AdsMode::Fail, std::move(onResult)};
        if (kind == AdKind::FullScreen) m_lastFullScreenAt = m_now;
        if (onStart) Queue(onStart);
    }
    Write("Open", DumpRegional({{"placement", placement}, {"outcome", outcome}}));
}

void SimulatedRegionalAdsSdk::Close(std::string_view placement) {
    Write("Close", DumpRegional({{"placement", placement}}));
    if (placement == "banner") m_banner = false;
    auto samePlacement = [&](const NativeCard& c) { return c.placement == placement; };
    std::erase_if(m_cards, samePlacement);
    std::erase_if(m_pendingCards, samePlacement);
    if (m_shown && m_shown->placement == placement) {
        // Taken off the screen by the game before its end: not watched.
        if (m_shown->onResult) Queue([cb = std::move(m_shown->onResult), p = m_shown->placement] { cb(AD_FAILURE, p); });
        m_shown.reset();
    }
}

double SimulatedRegionalAdsSdk::SecondsLeft() const {
    if (!m_shown || m_shown->failed) return 0;
    return std::max(0.0, COUNTDOWN_SECONDS - (m_now - m_shown->shownAt));
}

void SimulatedRegionalAdsSdk::DismissShown() {
    if (!m_shown) return;
    const int result = m_shown->failed || SecondsLeft() > 0 ? AD_FAILURE : AD_SUCCESS;
    Write("PlayerClosed", DumpRegional({{"placement", m_shown->placement}, {"result", result}}));
    if (m_shown->onResult) Queue([cb = std::move(m_shown->onResult), p = m_shown->placement, result] { cb(result, p); });
    m_shown.reset();
}

const SimulatedRegionalAdsSdk::NativeCard* SimulatedRegionalAdsSdk::FindCard(std::string_view placement) const {
    for (const NativeCard& c : m_cards)
        if (c.placement == placement) return &c;
    return nullptr;
}

void SimulatedRegionalAdsSdk::PlaceCard(const NativeCard& card) {
    auto it = std::find_if(m_cards.begin(), m_cards.end(), [&](const NativeCard& c) { return c.placement == card.placement; });
    if (it != m_cards.end()) *it = card;  // one card per placement: opening again moves it
    else m_cards.push_back(card);
}

void SimulatedRegionalAdsSdk::OpenNative(std::string_view placement, int width, int height, int x, int y,
                                          int windowWidth, int windowHeight) {
    const bool shows = Loaded() && !m_adFree;
    const ScreenRect rect{x, y, width, height};
    Write("OpenNative", DumpRegional({{"placement", placement}, {"rect", RectJson(rect)}, {"windowWidth", windowWidth},
                                {"windowHeight", windowHeight}, {"shown", shows}}));
    if (shows) PlaceCard({std::string(placement), rect, windowWidth, windowHeight});
}

void SimulatedRegionalAdsSdk::OpenNative(const ScreenRect& rect, std::string_view placement) {
    const bool shows = Loaded() && !m_adFree;
    Write("OpenNativeInRect", DumpRegional({{"placement", placement}, {"rect", RectJson(rect)}, {"shown", shows}}));
    if (shows) PlaceCard({std::string(placement), rect, 0, 0});
}

void SimulatedRegionalAdsSdk::OpenNativeWhenReady(const ScreenRect& rect, std::string_view placement) {
    const bool now = Loaded() && !m_adFree;
    Write("OpenNativeWhenReady", DumpRegional({{"placement", placement}, {"rect", RectJson(rect)}, {"shown", now}}));
    if (now) {
        PlaceCard({std::string(placement), rect, 0, 0});
    } else if (!m_adFree) {
        std::erase_if(m_pendingCards, [&](const NativeCard& c) { return c.placement == placement; });
        m_pendingCards.push_back({std::string(placement), rect, 0, 0});
    }
}

void SimulatedRegionalAdsSdk::SetAdFree(bool on) {
    Write("SetAdFree", DumpRegional({{"on", on}}));
    m_adFree = on;
    if (!on) return;
    m_banner = false;
    m_cards.clear();
    m_pendingCards.clear();
}

// ---------------------------------------------------------------- companions

void SimulatedRegionalAdsSdk::CustomEvent(std::string_view eventId, const AdAttributes& attributes) {
    RegionalJson properties = RegionalJson::object();
    for (const auto& [key, value] : attributes) properties[key] = value;
    Write("CustomEvent", DumpRegional({{"event", eventId}, {"properties", properties}}));
}

std::string SimulatedRegionalAdsSdk::ChannelName() {
    Write("ChannelName", DumpRegional({{"channel", m_options.channel}}));
    return m_options.channel;
}

std::string SimulatedRegionalAdsSdk::CustomSwitch(std::string_view key) {
    std::string value;
    if (m_clockStart && m_now >= m_options.switchesDelaySeconds - 1e-9)
        for (const auto& [k, v] : m_options.switches)
            if (k == key) value = v;
    Write("CustomSwitch", DumpRegional({{"key", key}, {"value", value}}));
    return value;
}

std::string SimulatedRegionalAdsSdk::ProjectId() {
    Write("ProjectId", DumpRegional({{"projectId", m_options.projectId}}));
    return m_options.projectId;
}

bool SimulatedRegionalAdsSdk::ExitDialogOffered() {
    Write("ExitDialogOffered", DumpRegional({{"offered", m_options.exitDialog}}));
    return m_options.exitDialog;
}

void SimulatedRegionalAdsSdk::OpenExitDialog() {
    Write("OpenExitDialog", "{}");
    m_exitDialogOpen = true;
}

// As on a phone: back closes an advertisement once it may be closed and is swallowed
// while its countdown runs; back on the exit dialog means "stay".
bool SimulatedRegionalAdsSdk::TakeBackKey() {
    if (m_shown || m_exitDialogOpen) Write("TakeBackKey", "{}");
    if (m_shown) {
        if (m_shown->failed || SecondsLeft() <= 0) DismissShown();
        return true;
    }
    if (m_exitDialogOpen) {
        CloseExitDialog();
        return true;
    }
    return false;
}

void SimulatedRegionalAdsSdk::SetHighlightTargets(const std::vector<ScreenRect>& targets) {
    RegionalJson rects = RegionalJson::array();
    for (const ScreenRect& r : targets) rects.push_back(RectJson(r));
    Write("SetHighlightTargets", DumpRegional({{"targets", rects}}));
    m_highlightTargets = targets;
}

void SimulatedRegionalAdsSdk::ShowHighlight(bool autoRefresh) {
    Write("ShowHighlight", DumpRegional({{"autoRefresh", autoRefresh}}));
    m_highlightShowing = true;
    m_highlightAutoRefresh = autoRefresh;
}

void SimulatedRegionalAdsSdk::HideHighlight() {
    Write("HideHighlight", "{}");
    m_highlightShowing = false;
}

void SimulatedRegionalAdsSdk::CallActivityFunction(std::string_view name) {
    // There is no Android activity here; the line is all there is to see.
    Write("CallActivityFunction", DumpRegional({{"name", name}}));
}

void SimulatedRegionalAdsSdk::Pump(double realNow) {
    if (!m_clockStart) m_clockStart = realNow;
    m_now = realNow - *m_clockStart;
    if (m_options.autoClose && m_shown && SecondsLeft() <= 0) DismissShown();
    if (!m_pendingCards.empty() && Loaded()) {
        for (const NativeCard& c : m_pendingCards) PlaceCard(c);
        m_pendingCards.clear();
    }
    if (!m_queued.empty()) {
        m_running.swap(m_queued);  // callbacks may open more; those wait for the next pump
        for (auto& callback : m_running) callback();
        m_running.clear();
    }
}

}  // namespace blob
