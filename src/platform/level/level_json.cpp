#include "platform/level/level_json.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/safe_text.h"

namespace wr {

namespace {

// Builds the document as nlohmann's own DOM parser would, but appends each key to its object
// after a hash lookup instead of the ordered map's linear search.
class Builder {
public:
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit Builder(Json& root) : root_(root) {}

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const string_t&) { return put(Json(v)); }
    bool string(string_t& v) { return put(Json(std::move(v))); }
    bool binary(binary_t&) { return refuse("binary values are not JSON"); }
    bool start_object(std::size_t) {
        // An object in an "objects" or "children" list is a scene object: a huge tree stops here,
        // before the rest of the file is read into memory.
        if (!lists_.empty() && lists_.back() && ++sceneObjects_ > kMaxLevelObjects)
            return refuse("the level holds more than " + std::to_string(kMaxLevelObjects) + " objects");
        lists_.push_back(false);
        Json* made = put(Json::object());
        if (!made) return false;
        open_.push_back(made);
        if (keys_.size() < open_.size()) keys_.emplace_back();
        keys_[open_.size() - 1].clear();
        return true;
    }
    bool key(string_t& k) {
        auto& seen = keys_[open_.size() - 1];
        if (!seen.insert(k).second) return refuse("the key \"" + shownName(k) + "\" appears twice in one object");
        if (seen.size() > kMaxKeysPerObject)
            return refuse("an object has more than " + std::to_string(kMaxKeysPerObject) + " keys");
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        keys_[open_.size() - 1].clear();  // keeps its buckets for the next object at this depth
        open_.pop_back();
        lists_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        const bool inObject = !open_.empty() && open_.back()->is_object();
        lists_.push_back(inObject && (key_ == "objects" || key_ == "children"));
        Json* made = put(Json::array());
        if (!made) return false;
        open_.push_back(made);
        if (keys_.size() < open_.size()) keys_.emplace_back();
        return true;
    }
    bool end_array() {
        open_.pop_back();
        lists_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (why_.empty()) why_ = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }

    const std::string& why() const { return why_; }

private:
    // Where a new value goes: the root, the end of the open array, or the open object under
    // the key just read. A container's children are all added before its next sibling, so
    // the pointers kept in open_ stay valid.
    Json* put(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& top = *open_.back();
        if (top.is_array()) {
            auto& arr = top.get_ref<Json::array_t&>();
            arr.push_back(std::move(v));
            return &arr.back();
        }
        auto& items = static_cast<Json::object_t::Container&>(top.get_ref<Json::object_t&>());
        items.emplace_back(std::move(key_), std::move(v));
        return &items.back().second;
    }
    bool refuse(std::string why) {
        why_ = std::move(why);
        return false;
    }

    Json& root_;
    std::vector<Json*> open_;
    std::vector<std::unordered_set<std::string>> keys_;  // per open depth, reused
    std::vector<bool> lists_;  // per open container: a list of scene objects
    std::size_t sceneObjects_ = 0;
    std::string key_;
    std::string why_;
};

}  // namespace

bool parseLevelJson(const std::string& text, Json& out, std::string* why) {
    out = Json();
    Builder builder(out);
    const bool ok = Json::sax_parse(text, &builder);
    if (ok) return true;
    if (why) *why = builder.why().empty() ? "not valid JSON" : builder.why();
    out = Json();
    return false;
}

std::size_t jsonValueCount(const Json& j) {
    std::size_t n = 1;
    if (j.is_object())
        for (const auto& [k, v] : j.items()) n += jsonValueCount(v);
    else if (j.is_array())
        for (const Json& v : j) n += jsonValueCount(v);
    return n;
}

}  // namespace wr
