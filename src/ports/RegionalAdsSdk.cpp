/*
 * Keeps one process-wide pointer to the bound SDK; Current() follows it, and builds the headless
 * fallback on first use while nothing is bound.
 */
#include "ports/RegionalAdsSdk.h"

#include "ports/headless/HeadlessRegionalAdsSdk.h"

namespace blob {

namespace {
// Borrowed, not owned: whoever binds an SDK keeps it alive until it is unbound.
RegionalAdsSdk* g_boundRegional = nullptr;

RegionalAdsSdk& RegionalFallback() {
    static HeadlessRegionalAdsSdk sdk;
    return sdk;
}
}  // namespace

RegionalAdsSdk& RegionalAdsSdk::Current() { return g_boundRegional ? *g_boundRegional : RegionalFallback(); }

RegionalAdsSdk* RegionalAdsSdk::Bind(RegionalAdsSdk* sdk) {
    RegionalAdsSdk* previous = g_boundRegional;
    g_boundRegional = sdk;
    return previous;
}

}  // namespace blob
