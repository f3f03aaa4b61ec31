/*
 * Holds the process-wide SDK pointer: Bind swaps it without taking ownership, and Current falls
 * back to a headless instance built on first use.
 */
#include "ports/PublisherSdk.h"

#include "ports/headless/HeadlessPublisherSdk.h"

namespace Hypercasual::Core {

namespace {
PublisherSdk* g_bound = nullptr;

PublisherSdk& Fallback() {
    static HeadlessPublisherSdk sdk;
    return sdk;
}
}  // namespace

PublisherSdk& PublisherSdk::Current() { return g_bound ? *g_bound : Fallback(); }

PublisherSdk* PublisherSdk::Bind(PublisherSdk* sdk) {
    PublisherSdk* previous = g_bound;
    g_bound = sdk;
    return previous;
}

}  // namespace Hypercasual::Core
