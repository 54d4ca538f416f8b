#pragma once
// The outside services the game reaches: haptics, adverts, analytics, social. Each is an
// interface; the local implementations count what was asked and never touch a network.
#include <functional>
#include <memory>

namespace wr {

class Log;

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void plain() = 0;    ///< a plain vibration
    virtual void success() = 0;  ///< the success pattern
};

class Advertising {
public:
    virtual ~Advertising() = default;
    virtual void start() = 0;
    virtual void showInterstitial() = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void initialise() = 0;
};

class Social {
public:
    virtual ~Social() = default;
    virtual void initialise() = 0;
    virtual void activate() = 0;  ///< the app is (again) in the foreground
};

/// Counts pulses; a device, when there is one, is driven through `device`.
class LocalHaptics final : public Haptics {
public:
    void plain() override;
    void success() override;
    int plainCount = 0;
    int successCount = 0;
    /// strength 0..1 and milliseconds; unset when no vibrator exists.
    std::function<void(float strength, int ms)> device;
};

/// Shows the local full-screen advert card; the presenter draws it and closes it.
class LocalAdvertising final : public Advertising {
public:
    void start() override { started = true; }
    void showInterstitial() override;
    bool started = false;
    int shownCount = 0;
    bool cardVisible = false;
    double cardShownAt = 0.0;  ///< real seconds, set by whoever shows the card
};

class LocalAnalytics final : public Analytics {
public:
    explicit LocalAnalytics(Log& log) : log_(log) {}
    void initialise() override;
    bool initialised = false;

private:
    Log& log_;
};

class LocalSocial final : public Social {
public:
    explicit LocalSocial(Log& log) : log_(log) {}
    void initialise() override;
    void activate() override;
    bool initialised = false;
    int activatedCount = 0;

private:
    Log& log_;
};

/// The player asked for this game's recording ("Save replay"). Only the platform looks at it,
/// after the frame: nothing in the game's state (or its dump) depends on it.
struct ReplayExport {
    bool wanted = false;
};

struct Services {
    explicit Services(Log& log);
    LocalHaptics haptics;
    ReplayExport replayExport;
    LocalAdvertising adverts;
    LocalAnalytics analytics;
    LocalSocial social;
};

}  // namespace wr
