/*
 * Goes through the assets folder and gathers its faults in one Report: build list and settings
 * first, then scenes, prefabs and last the game's own checks. Files are loaded through SceneLoader
 * and also examined as plain JSON, for faults that loading lets pass, such as unknown textures and
 * repeated keys. The button check needs a running scene, so CheckAssets makes a World when there
 * is none, and the scenes checked this way become its active scene. A loading budget shared by the
 * whole check can end it early.
 */
#include "platform/app/Validator.h"

#include "platform/app/SceneManager.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/SceneLoader.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace gb::Validator {
namespace {

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directory iteration has no set order; sorting makes the report's order repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void append(std::vector<LoadError>& to, std::vector<LoadError>&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// A static inside a function is built on first use, so registering checks does not depend on the
// order in which globals are initialised.
std::vector<Check>& gameChecks() {
    static std::vector<Check> checks;
    return checks;
}

// Materials name their textures and images their sprites; the renderer draws an unknown one
// plain, so loading lets it pass and the check reports it: every such text anywhere in a file.
void checkTextures(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                   std::vector<LoadError>& errors) {
    if (j.is_array()) {
        // The index becomes a step of the pointer: a bad texture in the first of a list of
        // materials is reported at /materials/0/texture.
        for (size_t i = 0; i < j.size(); ++i) checkTextures(j[i], file, pointer + "/" + std::to_string(i), errors);
        return;
    }
    if (!j.is_object()) return;
    for (const auto& [key, v] : j.items()) {
        const std::string at = pointer + "/" + key;
        // An empty text passes as no texture. A value under these keys that is not a text, or is a
        // known name, goes on to the recursive call, which returns at once for plain values.
        if ((key == "texture" || key == "sprite") && v.is_string() && !v.get<std::string>().empty() &&
            !ProceduralTextures::Known(v.get<std::string>()))
            errors.push_back({file, at, "unknown " + key + " '" + v.get<std::string>() + "'"});
        else
            checkTextures(v, file, at, errors);
    }
}

void checkTextures(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    LoadError err;
    if (auto j = Assets::ReadJson(file, err)) checkTextures(*j, file.string(), "", errors);
}

// The parser keeps the last of two equal keys without a word; the check names the second.
class DuplicateKeys : public nlohmann::json_sax<nlohmann::json> {
public:
    DuplicateKeys(std::string file, std::vector<LoadError>& errors) : file_(std::move(file)), errors_(errors) {}

    // The parser opens an object before it reports a key, so the stack has a level here. Each
    // level has its own key set, so the same key in two different objects is no duplicate.
    bool key(string_t& k) override {
        Level& l = stack_.back();
        // pointer() stops at the enclosing value, so the key is added by hand. In
        // {"a":[{"b":1,"b":2}]} the outer levels give /a/0 and the second b is reported at /a/0/b.
        if (!l.keys.insert(k).second) errors_.push_back({file_, pointer() + "/" + k, "duplicate key '" + k + "'; the last one would win"});
        l.at = k;
        return true;
    }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    // Returning false stops the parse and adds no error; this pass looks for repeated keys only.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // One open object or list. An object uses the last key read and the set of keys seen; a list
    // uses the index of its current element.
    struct Level {
        bool array = false;
        size_t index = 0;
        std::string at;
        std::set<std::string> keys;
    };
    bool open(bool array) {
        stack_.push_back({array, 0, {}, {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        // A closed object or list is itself one value of the level around it, so a parent list
        // moves on to its next index.
        return value();
    }
    bool value() {
        // Counted after the value has been read, so during the first element the index is still 0.
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
        return true;
    }
    // The pointer of the value being read: each level's key, or its index in a list.
    std::string pointer() const {
        std::string p;
        // The innermost level is left out, since the caller names the key in it. Adding to i, not
        // subtracting from the unsigned size, keeps an empty stack from wrapping round.
        for (size_t i = 0; i + 1 < stack_.size(); ++i)
            p += "/" + (stack_[i].array ? std::to_string(stack_[i].index) : stack_[i].at);
        return p;
    }
    std::string file_;
    std::vector<LoadError>& errors_;
    std::vector<Level> stack_;
};

void checkDuplicateKeys(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    DuplicateKeys sax(file.string(), errors);
    // The two flags make the parser demand that the whole text is one JSON value and skip
    // comments.
    nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true, true);
}

// What the ad service and the store links read from the settings: each value of the kind and
// range they expect.
void checkSettingsValues(const nlohmann::json& j, const std::string& file, std::vector<LoadError>& errors) {
    const auto objectOfTexts = [&](const char* pointer) {
        const auto ptr = nlohmann::json::json_pointer(pointer);
        // Absent settings are allowed. If /ads is no object, the pointers below it lead nowhere,
        // so the fault is reported once by the test on /ads itself.
        if (!j.contains(ptr)) return;
        const auto& v = j.at(ptr);
        if (!v.is_object()) { errors.push_back({file, pointer, "expected an object of texts"}); return; }
        for (const auto& [k, item] : v.items())
            if (!item.is_string()) errors.push_back({file, std::string(pointer) + "/" + k, "expected a text"});
    };
    if (j.contains("ads") && !j["ads"].is_object()) errors.push_back({file, "/ads", "expected an object of ad settings"});
    objectOfTexts("/ads/interstitial");
    objectOfTexts("/ads/banner");
    objectOfTexts("/store");
    const auto seconds = nlohmann::json::json_pointer("/ads/interstitial_seconds");
    // The kind is tested before the value is fetched, so a text is reported, not thrown on. 1 and
    // 600 pass; 0, 601 and 30.0 do not.
    if (j.contains(seconds) && !(j.at(seconds).is_number_integer() && j.at(seconds).get<long long>() >= 1 && j.at(seconds).get<long long>() <= 600))
        errors.push_back({file, seconds.to_string(), "expected a whole number of seconds from 1 to 600"});
    if (j.contains("privacy_policy_url") && !j["privacy_policy_url"].is_string())
        errors.push_back({file, "/privacy_policy_url", "expected a text"});
}

// The store links and ad units come from the build's settings: the file must be there.
void checkSettings(std::vector<LoadError>& errors) {
    const auto file = Assets::Root() / "settings.json";
    std::error_code ec;
    // Asked first so that an absent file gets a message saying what it is for, not a plain read
    // error.
    if (!std::filesystem::exists(file, ec)) {
        errors.push_back({file.string(), "/", "missing: the store links and ad units are read from it"});
        return;
    }
    LoadError err;
    auto j = Assets::ReadJson(file, err);
    if (!j) errors.push_back(err);
    else if (!j->is_object()) errors.push_back({file.string(), "/", "expected an object of settings"});
    else checkSettingsValues(*j, file.string(), errors);
    // Stands outside the chain above, so repeated keys are looked for in any file that parses,
    // even with faulty values.
    if (j) checkDuplicateKeys(file, errors);
}

std::string pathOf(const GameObject* g) {
    std::string path = g->name;
    // Climbs from the object to the root, putting each parent's name in front, as in
    // Canvas/Panel/Play.
    for (const Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// Every shown button of a scene, as it starts on the reference screen, can be pressed at its
// centre: nothing that takes pointers lies over it.
void checkButtons(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    // The load makes this the active scene, which the walk below goes through. If it reports
    // errors the buttons are skipped.
    if (!SceneManager::LoadSceneNow(file.stem().string()).empty()) return;
    World::Get().active().ForEachObject([&](GameObject* g) {
        auto* rect = g->GetComponent<RectTransform>();
        if (!g->GetComponent<Button>() || !rect) return;
        GameObject* top = EventSystem::RaycastTop(rect->screenRect().center());
        // A hit on a child, such as the button's label, counts as the button. A null top falls
        // through and is reported as nothing taking the pointer.
        if (top && (top == g || top->transform()->IsChildOf(g->transform()))) return;
        errors.push_back({file.string(), pathOf(g),
                          "no pointer can reach this button: " + (top ? "'" + pathOf(top) + "' lies over its centre" : std::string("nothing takes the pointer at its centre"))});
    }, false);
}

} // namespace

Report CheckAssets() {
    Report report;
    std::unique_ptr<World> own;
    // Declared before the loads, so a World made here outlives the scratch scenes and is destroyed
    // on each way out.
    if (!World::TryGet()) own = std::make_unique<World>();
    const SceneLoader::SharedBudget budget;
    append(report.errors, SceneManager::LoadBuildList());
    // The read only decides whether to look for repeated keys. Its error is dropped because
    // LoadBuildList has just reported the same file.
    if (LoadError err; Assets::ReadJson(Assets::Root() / "build.json", err)) checkDuplicateKeys(Assets::Root() / "build.json", report.errors);
    checkSettings(report.errors);
    for (const auto& file : jsonFiles(Assets::Root() / "scenes")) {
        // A spent budget returns what was found so far and skips the prefabs and game checks too;
        // the counts show how far the check came.
        if (budget.exhausted()) return report;
        ++report.scenes;
        auto loaded = SceneLoader::LoadFile(file);
        // Noted before append moves the errors out of the result.
        const bool loads = loaded.errors.empty();
        append(report.errors, std::move(loaded.errors));
        checkTextures(file, report.errors);
        checkDuplicateKeys(file, report.errors);
        if (loads) checkButtons(file, report.errors);
    }
    // Drops what has been cached so far before the prefab files are checked themselves.
    SceneLoader::ClearPrefabCache();
    for (const char* folder : {"prefabs", "resources"}) {
        for (const auto& file : jsonFiles(Assets::Root() / folder)) {
            if (budget.exhausted()) return report;
            ++report.prefabs;
            LoadError err;
            auto j = Assets::ReadJson(file, err);
            if (!j) {
                report.errors.push_back(err);
                continue;
            }
            // Each file gets its own scene, so the objects of one prefab cannot affect the next;
            // it goes at the end of the pass.
            Scene scratch("check");
            scratch.BeginLoad();
            append(report.errors, SceneLoader::Instantiate(*j, scratch, nullptr, file.string()).errors);
            checkTextures(*j, file.string(), "", report.errors);
            checkDuplicateKeys(file, report.errors);
        }
    }
    for (const Check& c : gameChecks())
        if (!budget.exhausted()) c(report.errors);
    return report;
}

// Replaces the whole list; a second call does not add to the first.
void SetGameChecks(std::vector<Check> checks) { gameChecks() = std::move(checks); }

} // namespace gb::Validator
