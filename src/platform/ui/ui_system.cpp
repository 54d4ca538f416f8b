/*
 * Turns button presses into handler calls, matched by the button's onClick text. A tap is only
 * queued; deliverTaps later hands queued buttons to click, which finds the handler and its target
 * component. Calling click directly skips the queue and onTap.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/scene.h"
#include "platform/ui/button.h"

namespace wr {

void UiSystem::addHandler(std::string_view typeName, std::string_view method, Handler handler) {
    std::string key(typeName);
    key += '.';
    key += method;
    // Registering the same name again replaces the earlier handler.
    handlers_[key] = Entry{std::string(typeName), std::move(handler)};
}

const UiSystem::Entry* UiSystem::lookup(std::string_view binding,
                                        std::string_view* argument) const {
    // The first colon splits: "Shop.Buy:a:b" gives "Shop.Buy" and "a:b"; without one, npos makes
    // substr take everything.
    const auto colon = binding.find(':');
    const std::string_view name = binding.substr(0, colon);
    if (argument) *argument = colon == std::string_view::npos ? std::string_view{} : binding.substr(colon + 1);
    const auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

bool UiSystem::knows(std::string_view binding) const { return lookup(binding, nullptr) != nullptr; }

void UiSystem::tap(Button& button) {
    taps_.push_back(Ref<Button>(&button));
    if (onTap) onTap(button);
}

void UiSystem::deliverTaps(Scene& scene) {
    if (taps_.empty()) return;
    // Swapped out first, so a tap queued by a handler waits for the next call instead of growing
    // the list being looped over.
    delivering_.swap(taps_);
    for (const Ref<Button>& b : delivering_)
        if (Button* button = b.get()) click(scene, *button);
    delivering_.clear();
}

bool UiSystem::click(Scene& scene, Button& button) {
    if (!button.interactable || !button.isActiveAndEnabled()) return false;
    // Views onClick's own characters, so it holds only while that string is unchanged.
    std::string_view argument;
    const Entry* entry = lookup(button.onClick, &argument);
    if (!entry) return false;
    Component* target = scene.findComponentByType(entry->typeName);
    if (!target) return false;
    Button* const outer = pressing_;  // a handler that clicks another button hands it back after
    pressing_ = &button;
    entry->handler(*target, argument);
    pressing_ = outer;
    return true;
}

}  // namespace wr
