/*
 * Plays the regional advertising SDK from a set of options: the mode decides whether
 * advertisements are loaded, the placement name decides their kind, and calls are written as JSON
 * lines to Record(). Open keeps at most one rewarded or full-screen advertisement in m_shown,
 * which ends through DismissShown or Close. Pump moves the clock that countdowns, gaps and delays
 * are measured by, then ends, places and delivers what is due. Begin and Finish share one line
 * buffer, so a line must be finished before the next is begun.
 */
#include "ports/SimulatedRegionalAdsSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "ports/JsonLineWriter.h"

namespace blob {

namespace {

// Room for the longest usual line, so that recording reuses the buffer.
constexpr std::size_t LINE_ROOM = 1024;

void RectField(JsonLineWriter& w, std::string_view key, const ScreenRect& r) {
    w.Key(key).BeginObject().Field("x", r.x).Field("y", r.y).Field("width", r.width).Field("height", r.height).EndObject();
}

bool EndsWith(std::string_view s, std::string_view tail) {
    // The size is tested first, because for a shorter `s` the unsigned subtraction would wrap and
    // substr would throw.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// Matches exact lower-case names; for others, such as "Ready", the caller gets an empty result and
// decides.
std::optional<AdsMode> SimulatedRegionalAdsSdk::ParseMode(std::string_view name) {
    if (name == "ready") return AdsMode::Ready;
    if (name == "none") return AdsMode::None;
    if (name == "slow") return AdsMode::Slow;
    if (name == "fail") return AdsMode::Fail;
    return std::nullopt;
}

// Names without a rule of their own fall through to FullScreen, so a misspelt placement is treated
// as one. "revive_mfzs" is Rewarded by its ending, "stage_end" is FullScreen. The kind matters
// most in advertisement-free mode, which stops the other kinds but not Rewarded.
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
    m_line.reserve(LINE_ROOM);
}

bool SimulatedRegionalAdsSdk::Loaded() const {
    switch (m_options.mode) {
        case AdsMode::Ready:
        // Fail counts as loaded, so that the failure shows up only after Open.
        case AdsMode::Fail: return true;
        case AdsMode::None: return false;
        // Counted from the first pump; before it nothing is loaded in this mode.
        case AdsMode::Slow: return m_clockStart && m_now >= SLOW_READY_SECONDS - 1e-9;
    }
    return false;
}

// Starts a line and leaves its object open for the caller's fields; Finish closes and records it.
// The time advances only in Pump, so calls made between two pumps carry the same one.
JsonLineWriter SimulatedRegionalAdsSdk::Begin(std::string_view call) {
    JsonLineWriter w(m_line);
    w.Key("time").Number(std::round(m_now * 1000.0) / 1000.0).Field("sdk", "regional").Field("call", call);
    return w;
}

void SimulatedRegionalAdsSdk::Finish(JsonLineWriter& w) {
    w.End();
    Record(m_line);
}

// ---------------------------------------------------------------- advertisements

bool SimulatedRegionalAdsSdk::IsReady(std::string_view placement) {
    const bool ready = Loaded();
    JsonLineWriter w = Begin("IsReady");
    w.Field("placement", placement).Field("ready", ready);
    Finish(w);
    return ready;
}

bool SimulatedRegionalAdsSdk::IsDue(std::string_view placement, int count) {
    // Before the first full-screen advertisement there is no gap to wait for.
    const bool gapOver = !m_lastFullScreenAt || m_now - *m_lastFullScreenAt >= DUE_MIN_GAP_SECONDS - 1e-9;
    // The count must be above zero because 0 % DUE_EVERY is 0 and would otherwise be due. With n
    // standing for DUE_EVERY, the counts n, 2n and 3n qualify. This is advice to the game: Open
    // does not ask it again.
    const bool due = KindOf(placement) == AdKind::FullScreen && Loaded() && !m_adFree && count > 0 &&
                     count % DUE_EVERY == 0 && gapOver;
    JsonLineWriter w = Begin("IsDue");
    w.Field("placement", placement).Field("count", count).Field("due", due);
    Finish(w);
    return due;
}

void SimulatedRegionalAdsSdk::Open(std::string_view placement, AdResultCallback onResult, AdStartCallback onStart) {
    const AdKind kind = KindOf(placement);
    std::string_view outcome;
    auto report = [&](int result) {
        // The placement is copied into a string because the view may no longer be valid when a
        // later pump runs the callback.
        if (onResult) Queue([onResult, result, p = std::string(placement)] { onResult(result, p); });
    };
    if (kind == AdKind::Banner) {
        // Advertisement-free mode is tested before loading, so it is the outcome given when both
        // would stop the banner.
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
        // A failed advertisement takes the slot like a shown one, but has no countdown and ends
        // with AD_FAILURE. `onResult` may be moved because report() is not used in this branch.
        m_shown = ShownAd{std::string(placement), kind, m_now, m_options.mode == AdsMode::Fail, std::move(onResult)};
        // Starts the gap that IsDue checks; rewarded videos do not affect it.
        if (kind == AdKind::FullScreen) m_lastFullScreenAt = m_now;
        if (onStart) Queue(onStart);
    }
    JsonLineWriter w = Begin("Open");
    w.Field("placement", placement).Field("outcome", outcome);
    Finish(w);
}

void SimulatedRegionalAdsSdk::Close(std::string_view placement) {
    JsonLineWriter w = Begin("Close");
    w.Field("placement", placement);
    Finish(w);
    if (placement == "banner") m_banner = false;
    auto samePlacement = [&](const NativeCard& c) { return c.placement == placement; };
    std::erase_if(m_cards, samePlacement);
    // A card still waiting to load is dropped too, or Pump would place it after the game had
    // closed it.
    std::erase_if(m_pendingCards, samePlacement);
    if (m_shown && m_shown->placement == placement) {
        // Taken off the screen by the game before its end: not watched.
        if (m_shown->onResult) Queue([cb = std::move(m_shown->onResult), p = m_shown->placement] { cb(AD_FAILURE, p); });
        m_shown.reset();
    }
}

// Also 0 when nothing is shown or the advertisement failed, so callers test m_shown first. An
// advertisement shown at 10 has COUNTDOWN_SECONDS - 2 left at 12, and the value does not go below
// 0.
double SimulatedRegionalAdsSdk::SecondsLeft() const {
    if (!m_shown || m_shown->failed) return 0;
    return std::max(0.0, COUNTDOWN_SECONDS - (m_now - m_shown->shownAt));
}

void SimulatedRegionalAdsSdk::DismissShown() {
    if (!m_shown) return;
    // Success needs the full countdown; leaving earlier is a failure and earns no reward.
    const int result = m_shown->failed || SecondsLeft() > 0 ? AD_FAILURE : AD_SUCCESS;
    JsonLineWriter w = Begin("PlayerClosed");
    w.Field("placement", m_shown->placement).Field("result", result);
    Finish(w);
    if (m_shown->onResult) Queue([cb = std::move(m_shown->onResult), p = m_shown->placement, result] { cb(result, p); });
    // The slot is free before the queued result is delivered, so the callback can open the next
    // advertisement without meeting "busy".
    m_shown.reset();
}

// Null when the placement has no card on screen. The pointer goes into m_cards, so it holds only
// until the cards change.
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
    // The arguments give the size first, while ScreenRect takes the position first.
    const ScreenRect rect{x, y, width, height};
    JsonLineWriter w = Begin("OpenNative");
    w.Field("placement", placement);
    RectField(w, "rect", rect);
    w.Field("windowWidth", windowWidth).Field("windowHeight", windowHeight).Field("shown", shows);
    Finish(w);
    if (shows) PlaceCard({std::string(placement), rect, windowWidth, windowHeight});
}

void SimulatedRegionalAdsSdk::OpenNative(const ScreenRect& rect, std::string_view placement) {
    const bool shows = Loaded() && !m_adFree;
    JsonLineWriter w = Begin("OpenNativeInRect");
    w.Field("placement", placement);
    RectField(w, "rect", rect);
    w.Field("shown", shows);
    Finish(w);
    // This form is told no window size, so the card carries 0 by 0.
    if (shows) PlaceCard({std::string(placement), rect, 0, 0});
}

void SimulatedRegionalAdsSdk::OpenNativeWhenReady(const ScreenRect& rect, std::string_view placement) {
    const bool now = Loaded() && !m_adFree;
    JsonLineWriter w = Begin("OpenNativeWhenReady");
    w.Field("placement", placement);
    RectField(w, "rect", rect);
    w.Field("shown", now);
    Finish(w);
    // A loaded card is placed at once and an unloaded one waits for Pump. In advertisement-free
    // mode the request is dropped, so it does not come back when the mode is turned off.
    if (now) {
        PlaceCard({std::string(placement), rect, 0, 0});
    } else if (!m_adFree) {
        // One waiting entry per placement: a second request replaces the first and its rectangle
        // wins.
        std::erase_if(m_pendingCards, [&](const NativeCard& c) { return c.placement == placement; });
        m_pendingCards.push_back({std::string(placement), rect, 0, 0});
    }
}

void SimulatedRegionalAdsSdk::SetAdFree(bool on) {
    JsonLineWriter w = Begin("SetAdFree");
    w.Field("on", on);
    Finish(w);
    m_adFree = on;
    // Turning the mode off brings nothing back; the game has to open its banner and cards again.
    if (!on) return;
    m_banner = false;
    m_cards.clear();
    // Pump relies on this: it places waiting cards without asking about the mode, since none can
    // be waiting while it is on.
    m_pendingCards.clear();
}

// ---------------------------------------------------------------- companions

void SimulatedRegionalAdsSdk::CustomEvent(std::string_view eventId, AdAttributes attributes) {
    JsonLineWriter w = Begin("CustomEvent");
    w.Field("event", eventId).Key("properties").BeginObject();
    // Keys and values are written as strings, in the order given.
    for (const auto& [key, value] : attributes) w.Field(key, value);
    w.EndObject();
    Finish(w);
}

std::string SimulatedRegionalAdsSdk::ChannelName() {
    JsonLineWriter w = Begin("ChannelName");
    w.Field("channel", m_options.channel);
    Finish(w);
    return m_options.channel;
}

std::string SimulatedRegionalAdsSdk::CustomSwitch(std::string_view key) {
    std::string value;
    // Until the delay after the first pump has passed, every key reads as empty, just as an
    // unknown key does later. There is no early exit from the loop, so the last entry wins when a
    // key is listed twice.
    if (m_clockStart && m_now >= m_options.switchesDelaySeconds - 1e-9)
        for (const auto& [k, v] : m_options.switches)
            if (k == key) value = v;
    JsonLineWriter w = Begin("CustomSwitch");
    w.Field("key", key).Field("value", value);
    Finish(w);
    return value;
}

std::string SimulatedRegionalAdsSdk::ProjectId() {
    JsonLineWriter w = Begin("ProjectId");
    w.Field("projectId", m_options.projectId);
    Finish(w);
    return m_options.projectId;
}

bool SimulatedRegionalAdsSdk::ExitDialogOffered() {
    JsonLineWriter w = Begin("ExitDialogOffered");
    w.Field("offered", m_options.exitDialog);
    Finish(w);
    return m_options.exitDialog;
}

void SimulatedRegionalAdsSdk::OpenExitDialog() {
    JsonLineWriter w = Begin("OpenExitDialog");
    Finish(w);
    // Only a flag: the dialog stays open until it is closed, for instance by TakeBackKey.
    m_exitDialogOpen = true;
}

// As on a phone: back closes an advertisement once it may be closed and is swallowed
// while its countdown runs; back on the exit dialog means "stay".
bool SimulatedRegionalAdsSdk::TakeBackKey() {
    // Written only when something takes the key, so presses that go on to the game leave no line.
    // It is finished before DismissShown writes a line of its own into the same buffer.
    if (m_shown || m_exitDialogOpen) {
        JsonLineWriter w = Begin("TakeBackKey");
        Finish(w);
    }
    // The advertisement comes before the exit dialog, so one press closes at most one of them. The
    // key counts as taken even while the countdown runs, or the game would act on it behind the
    // advertisement.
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
    JsonLineWriter w = Begin("SetHighlightTargets");
    w.Key("targets").BeginArray();
    for (const ScreenRect& r : targets)
        w.BeginObject().Field("x", r.x).Field("y", r.y).Field("width", r.width).Field("height", r.height).EndObject();
    w.EndArray();
    Finish(w);
    // Stored whether or not the overlay is showing, so targets can be set before ShowHighlight.
    m_highlightTargets = targets;
}

void SimulatedRegionalAdsSdk::ShowHighlight(bool autoRefresh) {
    JsonLineWriter w = Begin("ShowHighlight");
    w.Field("autoRefresh", autoRefresh);
    Finish(w);
    m_highlightShowing = true;
    m_highlightAutoRefresh = autoRefresh;
}

void SimulatedRegionalAdsSdk::HideHighlight() {
    JsonLineWriter w = Begin("HideHighlight");
    Finish(w);
    // Targets and the refresh setting stay as they were for the next ShowHighlight.
    m_highlightShowing = false;
}

void SimulatedRegionalAdsSdk::CallActivityFunction(std::string_view name) {
    // There is no Android activity here; the line is all there is to see.
    JsonLineWriter w = Begin("CallActivityFunction");
    w.Field("name", name);
    Finish(w);
}

void SimulatedRegionalAdsSdk::Pump(double realNow) {
    if (!m_clockStart) m_clockStart = realNow;
    // Set before everything below, which measures by it. With a first pump at 50, a pump at 53.5
    // gives 3.5.
    m_now = realNow - *m_clockStart;
    // Done before the queue runs, so the result arrives in this same pump. Without autoClose the
    // advertisement stays until the player or the game closes it.
    if (m_options.autoClose && m_shown && SecondsLeft() <= 0) DismissShown();
    if (!m_pendingCards.empty() && Loaded()) {
        // PlaceCard replaces a card already on screen for the same placement, so waiting cards add
        // no duplicates.
        for (const NativeCard& c : m_pendingCards) PlaceCard(c);
        m_pendingCards.clear();
    }
    if (!m_queued.empty()) {
        // The swap leaves m_queued empty for new entries, so callbacks that queue more cannot
        // disturb the loop or keep it running within one pump.
        m_running.swap(m_queued);  // callbacks may open more; those wait for the next pump
        for (auto& callback : m_running) callback();
        m_running.clear();
    }
}

}  // namespace blob
