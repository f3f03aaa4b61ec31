/*
 * Parses the settings text before the base class is built; empty text skips the parser and gives a
 * default document.
 */
#include "ports/headless/HeadlessPublisherSdk.h"

namespace Hypercasual::Core {

namespace {
RemoteSettingsDocument FromText(std::string_view text) {
    if (text.empty()) return {};
    return RemoteSettingsDocument::Parse(text, "inline");
}
}  // namespace

HeadlessPublisherSdk::HeadlessPublisherSdk(std::string_view settingsJson) : SimulatedPublisherSdk(FromText(settingsJson)) {}

}  // namespace Hypercasual::Core
