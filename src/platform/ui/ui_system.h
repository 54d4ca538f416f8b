#pragma once
// Button handlers by name, and the taps waiting to be delivered in this frame.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace wr {

class Button;
class Component;
class Scene;

class UiSystem {
public:
    using Handler = std::function<void(Component& target, std::string_view argument)>;

    /// Registers "Type.Method"; the target is the first live component of that type.
    void addHandler(std::string_view typeName, std::string_view method, Handler handler);
    /// True if `binding` ("Type.Method" or "Type.Method:ARG") names a registered handler.
    bool knows(std::string_view binding) const;

    /// Queues a tap for this frame; it is delivered only if the button is then shown and
    /// interactable.
    void tap(Button& button);
    /// Delivers queued taps in order (the engine calls it before the frame steps).
    void deliverTaps(Scene& scene);
    /// Runs a button's handler now if it is shown and interactable; false otherwise.
    bool click(Scene& scene, Button& button);
    std::size_t pendingTaps() const { return taps_.size(); }
    /// The button whose handler is running now; null outside a click.
    Button* pressing() const { return pressing_; }

    /// Told of every tap as it is queued, whoever tapped (a recording listens here).
    std::function<void(Button&)> onTap;

private:
    struct Entry {
        std::string typeName;
        Handler handler;
    };
    const Entry* lookup(std::string_view binding, std::string_view* argument) const;

    std::map<std::string, Entry, std::less<>> handlers_;
    std::vector<Ref<Button>> taps_;
    std::vector<Ref<Button>> delivering_;
    Button* pressing_ = nullptr;
};

}  // namespace wr
