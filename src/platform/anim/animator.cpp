#include "platform/anim/animator.h"

#include <algorithm>

namespace wr {

void AnimatorBools::set(const AnimParam& p, bool value) {
    if (bool* v = find(p)) {
        *v = value;
        return;
    }
    // Kept in name order, as the level and the dump list them.
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), p.name,
                                     [](const Entry& e, std::string_view n) { return std::string_view(e.name) < n; });
    entries_.insert(at, Entry{std::string(p.name), p.id, value});
}

}  // namespace wr
