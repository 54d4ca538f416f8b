/*
 * Records each request in public counters and flags, and forwards vibrations to a device callback
 * if one is set.
 */
#include "platform/services/services.h"

#include "platform/core/log.h"

namespace wr {

void LocalHaptics::plain() {
    ++plainCount;
    if (device) device(0.5f, 60);
}

void LocalHaptics::success() {
    ++successCount;
    if (device) device(0.8f, 120);
}

void LocalAdvertising::showInterstitial() {
    ++shownCount;
    cardVisible = true;
}

void LocalAnalytics::initialise() {
    // Repeated calls log once.
    if (initialised) return;
    initialised = true;
    log_.write("Analytics initialised");
}

void LocalSocial::initialise() {
    if (initialised) return;
    initialised = true;
    log_.write("Social initialised");
}

void LocalSocial::activate() {
    // Activations before initialise() are neither counted nor logged.
    if (!initialised) return;
    ++activatedCount;
    log_.write("Social activated");
}

// Both keep a reference to the log, which must outlive them.
Services::Services(Log& log) : analytics(log), social(log) {}

}  // namespace wr
