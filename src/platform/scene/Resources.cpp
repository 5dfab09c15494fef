/*
 * Turns JSON files into game objects in two passes. BuildNode first walks the object tree,
 * creating or cloning objects, collecting ids and queuing component bodies; ApplyFields then fills
 * component fields through JsonReadVisitor, when every id is known. Templates go through TryLoad,
 * which remembers each outcome by path and is re-entered when one file names another, with a new
 * Builder per file. Scenes and raw text go through BuildRoots instead and are not remembered.
 * Content errors travel as ContentError exceptions and become messages at those two boundaries.
 */
#include "platform/scene/Resources.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/json/JsonText.h"
#include "platform/scene/Engine.h"
#include "platform/system/RegularFile.h"

namespace hi {
namespace {

using nlohmann::json;

// Both folders are shared by every Resources instance. Changing them later does not clear
// templates an instance has already remembered, so they belong before the first load.
std::filesystem::path gBaseDir;
std::filesystem::path gOverlayDir;

// Parses a content file; on a syntax error `error` names the file, line and column.
bool ParseContent(const std::string& text, const std::string& origin, json& doc, std::string* error) {
    std::string what;
    if (ParseJsonText(text, doc, &what)) return true;
    if (error) {
        // "line:column: what" from the parser, shown as "file:line:column: not valid JSON: what".
        std::size_t colon = what.find(':');
        // Finds the second colon, which ends the position. For "3:14: bad token" the colons are at
        // 1 and 4, so the position is "3:14" and the text starts at 4 + 2 = 6, past the colon and
        // its space. With fewer than two colons the value stays npos and the whole text is shown
        // without a position.
        colon = colon == std::string::npos ? colon : what.find(':', colon + 1);
        *error = colon == std::string::npos
                     ? origin + ": not valid JSON: " + what
                     : origin + ":" + what.substr(0, colon) + ": not valid JSON: " + what.substr(colon + 2);
    }
    return false;
}

// Accepts only forward-slash paths that stay below the folder they are joined to. The path is cut
// at each slash and every part must be a real name, so "Rock/Tree01" passes while "a/../b", "./a"
// and "a//b" fail.
bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts
    // at 2, equal to the size, and sees an empty part.
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        std::string_view part =
            p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// Content files are regular files of a bounded size; `why` says what else it found.
bool ReadFile(const std::filesystem::path& path, std::string& out, std::string& why) {
    return ReadRegularFile(path, kTextFileLimit, out, why);
}

// Thrown inside the builder only; turned into an error message at its boundary.
struct ContentError {
    // Starts with the place inside the JSON, such as "/objects/0/layer: expected an integer from 0
    // to 31". The file name is put in front where the exception is caught.
    std::string message;
};

// Declared early because the visitor keeps a reference to it. The visitor methods that call into
// Builder are defined after the class, where its members are known.
class Builder;

// Reads a component's authored fields from its JSON object.
class JsonReadVisitor final : public FieldVisitor {
public:
    JsonReadVisitor(Builder& b, const json& obj, std::string where)
        : b_(b), obj_(obj), where_(std::move(where)) {}
    // Names that were both asked for by the component and present in the JSON. ApplyFields
    // compares the object's keys with this set to find unknown ones.
    std::set<std::string> used;

    void Field(const char* n, int& v) override {
        if (auto* j = Get(n)) v = IntOf(*j, n, "an integer");
    }
    void Field(const char* n, float& v) override {
        if (auto* j = Get(n)) v = FloatOf(*j, n, "a number");
    }
    void Field(const char* n, bool& v) override {
        if (auto* j = Get(n)) {
            if (!j->is_boolean()) Fail(n, "true or false");
            v = j->get<bool>();
        }
    }
    void Field(const char* n, std::string& v) override {
        if (auto* j = Get(n)) {
            if (!j->is_string()) Fail(n, "a string");
            v = j->get<std::string>();
        }
    }
    void Field(const char* n, Vec2& v) override {
        if (auto* j = Get(n)) v = ReadVec2(*j, n);
    }
    void Field(const char* n, Vec3& v) override {
        if (auto* j = Get(n)) v = ReadVec3(*j, n);
    }
    void Field(const char* n, Color& v) override {
        if (auto* j = Get(n)) {
            // The size is checked before any element is indexed. Alpha is optional and becomes 1,
            // so [1, 0.5, 0] reads as (1, 0.5, 0, 1).
            if (!j->is_array() || (j->size() != 3 && j->size() != 4))
                Fail(n, "a colour [r, g, b] or [r, g, b, a]");
            const char* what = "a colour of numbers";
            v = {FloatOf((*j)[0], n, what), FloatOf((*j)[1], n, what), FloatOf((*j)[2], n, what),
                 j->size() == 4 ? FloatOf((*j)[3], n, what) : 1.0f};
        }
    }
    void Field(const char* n, std::vector<int>& v) override {
        ReadList(n, v, "a list of integers", [&](const json& e, const char* w) { return IntOf(e, n, w); });
    }
    void Field(const char* n, std::vector<float>& v) override {
        ReadList(n, v, "a list of numbers", [&](const json& e, const char* w) { return FloatOf(e, n, w); });
    }
    void Field(const char* n, std::vector<std::string>& v) override {
        ReadList(n, v, "a list of strings", [&](const json& e, const char* w) {
            if (!e.is_string()) Fail(n, w);
            return e.get<std::string>();
        });
    }
    void Field(const char* n, std::vector<Vec3>& v) override {
        if (auto* j = Get(n)) {
            if (!j->is_array()) Fail(n, "a list of [x, y, z]");
            // An authored list replaces the one the component had, for instance from its template;
            // it is not appended to it.
            v.clear();
            for (auto& e : *j) v.push_back(ReadVec3(e, n));
        }
    }
    void Field(const char* n, Ref<GameObject>& v) override;
    void Field(const char* n, std::vector<Ref<GameObject>>& v) override;
    void ComponentRefField(const char* n, ComponentRefAccess a) override;
    void ComponentRefListField(const char* n, ComponentRefListAccess a) override;

    // Builds the full place of the field, for example "/objects/0/components/1" plus "/speed". It
    // never returns, which is why callers read the value right after a failed type test without an
    // else.
    [[noreturn]] void Fail(const char* n, const std::string& expected) const {
        throw ContentError{where_ + "/" + n + ": expected " + expected};
    }

private:
    // Returns null for an absent key, and every reader then leaves the field untouched. That is
    // how a component keeps its default, or the value cloned from its template, when the file does
    // not mention it.
    const json* Get(const char* n) {
        auto it = obj_.find(n);
        if (it == obj_.end()) return nullptr;
        used.insert(n);
        return &*it;
    }
    // A whole number that fits an int (2.0 counts as 2).
    int IntOf(const json& j, const char* n, const char* expected) const {
        long long out = 0;
        // The limits passed here are those of int, so the narrowing cast below cannot lose
        // anything.
        if (!JsonWholeNumber(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out))
            Fail(n, expected);
        return static_cast<int>(out);
    }
    // A number that fits a float.
    float FloatOf(const json& j, const char* n, const char* expected) const {
        float out = 0;
        if (!JsonFloatNumber(j, out)) Fail(n, expected);
        return out;
    }
    Vec2 ReadVec2(const json& j, const char* n) const {
        if (!j.is_array() || j.size() != 2) Fail(n, "[x, y]");
        return {FloatOf(j[0], n, "[x, y]"), FloatOf(j[1], n, "[x, y]")};
    }
    Vec3 ReadVec3(const json& j, const char* n) const {
        if (!j.is_array() || j.size() != 3) Fail(n, "[x, y, z]");
        return {FloatOf(j[0], n, "[x, y, z]"), FloatOf(j[1], n, "[x, y, z]"), FloatOf(j[2], n, "[x, y, z]")};
    }
    // Shared by the lists of plain values. The same expected text is handed to the element reader,
    // so a wrong element is reported as a fault of the whole list, not by its index.
    template <class T, class Read>
    void ReadList(const char* n, std::vector<T>& v, const char* expected, Read read) {
        if (auto* j = Get(n)) {
            if (!j->is_array()) Fail(n, expected);
            v.clear();
            for (auto& e : *j) v.push_back(read(e, expected));
        }
    }
    GameObject* ResolveObject(const json& j, const char* n);
    Component* ResolveComponent(const json& j, const char* n, const ComponentRefAccess& a);

    Builder& b_;
    // Held by reference: the parsed document must outlive the visitor.
    const json& obj_;
    std::string where_;
};

class Builder {
public:
    Builder(Engine& engine, Resources& res, const std::string& origin)
        : engine_(engine), res_(res), origin_(origin) {}

    // Builds one object and, by recursion, its children. Keys that are absent leave the object as
    // it was created or cloned. Component fields are only queued here, so the result is incomplete
    // until ApplyFields has run.
    GameObject* BuildNode(const json& node, const std::string& where, Transform* parent) {
        if (!node.is_object()) throw ContentError{where + ": expected an object"};
        // A new node key must be added here and to the message below, which spells the list out by
        // hand. The check runs before anything is created for this node.
        static const std::set<std::string> kKeys = {"name",       "id",       "layer", "active",
                                                    "position",   "rotation", "scale", "template",
                                                    "components", "children"};
        for (auto& [k, _] : node.items())
            if (!kKeys.count(k))
                throw ContentError{where + "/" + k +
                                   ": unknown key (expected one of name, id, layer, active, position, "
                                   "rotation, scale, template, components, children)"};
        GameObject* go = nullptr;
        if (auto t = node.find("template"); t != node.end()) {
            if (!t->is_string()) throw ContentError{where + "/template: expected a resource path string"};
            std::string err;
            GameObject* proto = res_.TryLoad(t->get<std::string>(), &err);
            // The two failures differ: a filled message means the template file exists but could
            // not be loaded, while an empty one with a null result means no such template.
            if (!err.empty()) throw ContentError{err};
            if (!proto)
                throw ContentError{where + "/template: no template named \"" + t->get<std::string>() + "\""};
            // The node gets its own clone, so the overrides that follow do not change the
            // remembered template.
            go = engine_.InstantiateMany({proto}, -1, nullptr).front();
        } else {
            go = engine_.CreateAssetObject("GameObject");
        }
        if (parent) go->transform()->SetParent(parent, false);
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) throw ContentError{where + "/name: expected a string"};
            go->SetName(it->get<std::string>());
        }
        if (auto it = node.find("id"); it != node.end()) {
            if (!it->is_string()) throw ContentError{where + "/id: expected a string"};
            // The emplace fails when the id is already in the map. Ids must be unique over the
            // whole file, across all roots and children, but not across files, because each file
            // has its own Builder.
            if (!objectIds_.emplace(it->get<std::string>(), go).second)
                throw ContentError{where + "/id: the id \"" + it->get<std::string>() + "\" is used twice"};
        }
        if (auto it = node.find("layer"); it != node.end()) {
            long long layer = 0;
            if (!JsonWholeNumber(*it, 0, 31, layer))
                throw ContentError{where + "/layer: expected an integer from 0 to 31"};
            go->SetLayer(static_cast<int>(layer));
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) throw ContentError{where + "/active: expected true or false"};
            go->SetActive(it->get<bool>());
        }
        Transform* tr = go->transform();
        if (auto it = node.find("position"); it != node.end())
            tr->SetLocalPosition(Vec3Of(*it, where + "/position"));
        if (auto it = node.find("rotation"); it != node.end())
            tr->SetLocalRotation(Quat::Euler(Vec3Of(*it, where + "/rotation")));
        if (auto it = node.find("scale"); it != node.end()) tr->SetLocalScale(Vec3Of(*it, where + "/scale"));

        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) throw ContentError{where + "/components: expected a list"};
            // Components already claimed by an entry of this node. If a template has two
            // components of a type and the node lists three entries of it, the first two entries
            // override them in order and the third adds a new one. Without this set all three
            // would land on the first component.
            std::set<Component*> overridden;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& cj = (*it)[i];
                std::string cw = where + "/components/" + std::to_string(i);
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    throw ContentError{cw + ": expected an object with a \"type\""};
                std::string typeName = cj["type"].get<std::string>();
                const ComponentType* type = ComponentRegistry::Get().Find(typeName);
                if (!type) throw ContentError{cw + "/type: unknown component type \"" + typeName + "\""};
                Component* c = nullptr;
                // On a template instance, an entry of a type it already has overrides that one.
                for (auto& existing : go->components())
                    if (&existing->Type() == type && !overridden.count(existing.get())) {
                        c = existing.get();
                        break;
                    }
                // A Transform entry always falls back to the object's own transform, so a second
                // one is never added.
                if (!c) c = (type == &TypeOf<Transform>()) ? tr : go->AddComponent(*type);
                overridden.insert(c);
                // "enabled" and "id" are handled here and not by the component's own fields, so
                // ApplyFields has to skip them along with "type".
                if (auto e = cj.find("enabled"); e != cj.end()) {
                    if (!e->is_boolean()) throw ContentError{cw + "/enabled: expected true or false"};
                    c->SetEnabled(e->get<bool>());
                }
                if (auto idIt = cj.find("id"); idIt != cj.end()) {
                    if (!idIt->is_string()) throw ContentError{cw + "/id: expected a string"};
                    if (!componentIds_.emplace(idIt->get<std::string>(), c).second)
                        throw ContentError{cw + "/id: the id \"" + idIt->get<std::string>() +
                                           "\" is used twice"};
                }
                // Keeps a pointer into the parsed document, which must stay alive and unchanged
                // until ApplyFields has run.
                pending_.push_back({c, &cj, cw});
            }
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) throw ContentError{where + "/children: expected a list"};
            for (std::size_t i = 0; i < it->size(); ++i)
                BuildNode((*it)[i], where + "/children/" + std::to_string(i), tr);
        }
        return go;
    }

    // Fields are read once every object exists, so references may point forward.
    void ApplyFields() {
        // Loading a template from inside this loop uses another Builder with its own queue, so the
        // list being walked does not change.
        for (auto& p : pending_) {
            JsonReadVisitor v(*this, *p.body, p.where);
            p.component->Reflect(v);
            // Must come after Reflect, which fills the used names. A misspelt key therefore stops
            // the load instead of being silently ignored.
            for (auto& [k, _] : p.body->items()) {
                if (k == "type" || k == "id" || k == "enabled" || v.used.count(k)) continue;
                throw ContentError{p.where + "/" + k + ": unknown field of " + p.component->Type().name};
            }
        }
    }

    GameObject* Object(const std::string& id) const {
        auto it = objectIds_.find(id);
        return it == objectIds_.end() ? nullptr : it->second;
    }
    Component* ComponentById(const std::string& id) const {
        auto it = componentIds_.find(id);
        return it == componentIds_.end() ? nullptr : it->second;
    }
    Resources& res() { return res_; }

private:
    static Vec3 Vec3Of(const json& j, const std::string& where) {
        float v[3] = {};
        // The tests run left to right, so elements are indexed only once the value is known to be
        // an array of three.
        if (!j.is_array() || j.size() != 3 || !JsonFloatNumber(j[0], v[0]) || !JsonFloatNumber(j[1], v[1]) ||
            !JsonFloatNumber(j[2], v[2]))
            throw ContentError{where + ": expected [x, y, z]"};
        return {v[0], v[1], v[2]};
    }
    struct Pending {
        Component* component;
        const json* body;
        std::string where;
    };
    Engine& engine_;
    Resources& res_;
    std::string origin_;
    // Object and component ids live in separate maps, so one string may name both an object and a
    // component.
    std::unordered_map<std::string, GameObject*> objectIds_;
    std::unordered_map<std::string, Component*> componentIds_;
    std::vector<Pending> pending_;
};

// JSON null gives an empty reference. Otherwise "ref" is looked up among this file's ids, or else
// "asset" is loaded as a template, and an optional "path" then steps down to a child. If both are
// strings, "ref" wins.
GameObject* JsonReadVisitor::ResolveObject(const json& j, const char* n) {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) Fail(n, "null, {\"ref\": ID} or {\"asset\": PATH}");
    GameObject* go = nullptr;
    if (auto r = j.find("ref"); r != j.end() && r->is_string()) {
        go = b_.Object(r->get<std::string>());
        if (!go)
            Fail(n, "the id of an object in this file (no object has id \"" + r->get<std::string>() + "\")");
    } else if (auto a = j.find("asset"); a != j.end() && a->is_string()) {
        std::string err;
        // Gives the template object itself, not a clone. A template that names itself as an asset
        // fails here, since it still counts as loading while its fields are applied. A missing
        // template is an error here, though Load just returns null for it.
        go = b_.res().TryLoad(a->get<std::string>(), &err);
        if (!err.empty()) throw ContentError{err};
        if (!go) Fail(n, "an existing template (none at \"" + a->get<std::string>() + "\")");
    } else {
        Fail(n, "{\"ref\": ID} or {\"asset\": PATH}");
    }
    if (auto p = j.find("path"); p != j.end()) {
        if (!p->is_string()) Fail(n, "a child path string in \"path\"");
        Transform* t = go->transform()->Find(p->get<std::string>());
        if (!t) Fail(n, "an existing child path (none at \"" + p->get<std::string>() + "\")");
        go = t->gameObject();
    }
    return go;
}

// A "ref" is tried as a component id first and then as an object id, whose matching component
// findOn picks. With a "path" the component ids are skipped, because a path only makes sense from
// an object.
Component* JsonReadVisitor::ResolveComponent(const json& j, const char* n, const ComponentRefAccess& a) {
    if (j.is_null()) return nullptr;
    if (j.is_object())
        if (auto r = j.find("ref"); r != j.end() && r->is_string() && !j.contains("path"))
            if (Component* c = b_.ComponentById(r->get<std::string>())) return c;
    GameObject* go = ResolveObject(j, n);
    Component* c = a.findOn(go);
    if (!c) Fail(n, "an object that has the referenced component");
    return c;
}

void JsonReadVisitor::Field(const char* n, Ref<GameObject>& v) {
    if (auto* j = Get(n)) v = Ref<GameObject>(ResolveObject(*j, n));
}

void JsonReadVisitor::Field(const char* n, std::vector<Ref<GameObject>>& v) {
    if (auto* j = Get(n)) {
        if (!j->is_array()) Fail(n, "a list of references");
        v.clear();
        // A null element becomes an empty reference and keeps its place, so the list has as many
        // entries as the JSON.
        for (auto& e : *j) v.emplace_back(ResolveObject(e, n));
    }
}

void JsonReadVisitor::ComponentRefField(const char* n, ComponentRefAccess a) {
    if (auto* j = Get(n)) {
        Component* c = ResolveComponent(*j, n, a);
        // A component found by its id can be of any type, so the setter's answer decides whether
        // it fits the field.
        if (!a.set(a.ref, c)) Fail(n, "a component of the field's type");
    }
}

void JsonReadVisitor::ComponentRefListField(const char* n, ComponentRefListAccess a) {
    if (auto* j = Get(n)) {
        if (!j->is_array()) Fail(n, "a list of references");
        // The list is sized first because its elements are then reached by index, each through its
        // own accessor.
        a.resize(a.list, j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            ComponentRefAccess e = a.at(a.list, i);
            Component* c = ResolveComponent((*j)[i], n, e);
            if (!e.set(e.ref, c)) Fail(n, "components of the field's type");
        }
    }
}

}  // namespace

struct Resources::Impl {
    Engine& engine;
    // A missing key means the path was not tried or did not load, a null entry that there is no
    // such template, and any other entry the loaded root.
    std::unordered_map<std::string, Ref<GameObject>> templates;  // null entries: nothing there
    // Holds a key from just before its file is parsed until the template is stored or fails.
    std::set<std::string> loading;                               // guards template cycles
    // Templates that failed to load, with their message: a bad file is read and reported
    // once, not again for every object that uses it.
    std::unordered_map<std::string, std::string> failures;
    explicit Impl(Engine& e) : engine(e) {}
};

Resources::Resources(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Resources::~Resources() = default;

void Resources::SetBaseDir(std::filesystem::path dir) {
    gBaseDir = std::move(dir);
}
void Resources::SetOverlayDir(std::filesystem::path dir) {
    gOverlayDir = std::move(dir);
}
const std::filesystem::path& Resources::BaseDir() {
    return gBaseDir;
}
const std::filesystem::path& Resources::OverlayDir() {
    return gOverlayDir;
}

// Checks only that the file exists, not the form of the path; the loaders below run SafeRelative
// first. The error_code overload does not throw, so a folder that cannot be examined counts as not
// having the file.
std::filesystem::path Resources::Resolve(std::string_view relative) const {
    std::error_code ec;
    if (!gOverlayDir.empty()) {
        auto p = gOverlayDir / std::filesystem::path(relative);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    if (!gBaseDir.empty()) {
        auto p = gBaseDir / std::filesystem::path(relative);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string* error) {
    if (!SafeRelative(path)) return std::nullopt;
    // The extension is the outer choice and the folder the inner one, so "config.json" in the base
    // folder comes before "config.txt" in the overlay. A file that exists but cannot be read ends
    // the search.
    for (const char* ext : {".json", ".txt"}) {
        auto file = Resolve(std::string(path) + ext);
        if (file.empty()) continue;
        std::string text, why;
        if (!ReadFile(file, text, why)) {
            if (error) *error = file.string() + ": " + why;
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

GameObject* Resources::Load(std::string_view path) {
    std::string error;
    GameObject* go = TryLoad(path, &error);
    // An empty message with a null result means there is no such template, which is not reported.
    if (!error.empty()) impl_->engine.ReportFatal(error);
    return go;
}

// Looks in the remembered results first, then checks the path, finds the file, tests for a cycle
// and only then reads and builds. The error string is written on failure but never cleared, so
// callers that test it must pass an empty one.
GameObject* Resources::TryLoad(std::string_view path, std::string* error) {
    std::string key(path);
    if (auto it = impl_->templates.find(key); it != impl_->templates.end()) return it->second.Get();
    if (auto it = impl_->failures.find(key); it != impl_->failures.end()) {
        if (error) *error = it->second;
        return nullptr;
    }
    // Ends a load for good: the key stops counting as loading and later calls get the same message
    // without reading the file. The message is copied to the caller before it is moved into the
    // map.
    auto failed = [&](std::string message) -> GameObject* {
        impl_->loading.erase(key);
        if (error) *error = message;
        impl_->failures.emplace(key, std::move(message));
        return nullptr;
    };
    if (!SafeRelative(path)) {
        impl_->templates[key] = nullptr;
        return nullptr;
    }
    auto file = Resolve(key + ".json");
    if (file.empty()) {
        impl_->templates[key] = nullptr;  // the game relies on a null template here
        return nullptr;
    }
    // If A uses B and B uses A, the inner request for A ends here. It is not recorded as a failure
    // at this point, because the outer load of A is still running; the error passes up through B
    // and then A, and each records its own.
    if (impl_->loading.count(key)) {
        if (error) *error = file.string() + ": template \"" + key + "\" contains itself";
        return nullptr;
    }
    std::string text, why;
    if (!ReadFile(file, text, why)) return failed(file.string() + ": " + why);
    // Must come before the build, which calls back into this function for nested templates.
    impl_->loading.insert(key);
    json doc;
    std::string parseError;
    if (!ParseContent(text, file.string(), doc, &parseError)) return failed(parseError);
    GameObject* root = nullptr;
    try {
        Builder b(impl_->engine, *this, file.string());
        root = b.BuildNode(doc, "", nullptr);
        b.ApplyFields();
    } catch (const ContentError& e) {
        // The root node's place is an empty string, so its message starts with a colon; the added
        // slash turns it into "at /: expected an object".
        return failed(file.string() + ": at " + (e.message.empty() || e.message[0] != '/' ? "/" : "") +
                      e.message);
    }
    impl_->loading.erase(key);
    // Stored only after the fields are applied, so no other load can pick up a half-filled
    // template.
    impl_->templates[key] = Ref<GameObject>(root);
    return root;
}

// Keeps the document between the two halves of a scene load. Builder points into it only while
// BuildRoots runs.
struct Resources::ParsedScene {
    json doc;
    std::string origin;
};

namespace {

// The roots of a parsed scene or template list; every one built is destroyed again on an error.
bool BuildRoots(Engine& engine, Resources& resources, const json& doc, const std::string& origin,
                std::vector<GameObject*>& roots, std::string* error) {
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw ContentError{": expected an object with a list \"objects\""};
        Builder b(engine, resources, origin);
        const json& list = doc["objects"];
        for (std::size_t i = 0; i < list.size(); ++i)
            roots.push_back(b.BuildNode(list[i], "/objects/" + std::to_string(i), nullptr));
        // Runs after all roots are built, so a field in the first root may refer to an object in
        // the last.
        b.ApplyFields();
    } catch (const ContentError& e) {
        // Destroys everything in the list, not just what this call added, so the caller must pass
        // it empty.
        for (GameObject* r : roots) engine.DestroyImmediate(r);
        roots.clear();
        if (error) *error = origin + ": at " + e.message;
        return false;
    }
    return true;
}

}  // namespace

// Reads no file for the text itself; the origin only labels messages. Templates named in the text
// are still loaded from the asset folders.
bool Resources::BuildFromText(const std::string& text, const std::string& origin,
                              std::vector<GameObject*>& roots, std::string* error) {
    json doc;
    if (!ParseContent(text, origin, doc, error)) return false;
    return BuildRoots(impl_->engine, *this, doc, origin, roots, error);
}

// Unlike a template, a missing scene is an error. Nothing is remembered, so each call reads the
// file again.
std::shared_ptr<const Resources::ParsedScene> Resources::ParseScene(const std::string& sceneName,
                                                                    std::string* error) {
    if (!SafeRelative(sceneName)) {
        if (error) *error = "scene \"" + sceneName + "\": not a scene name";
        return nullptr;
    }
    auto file = Resolve("scenes/" + sceneName + ".json");
    if (file.empty()) {
        if (error)
            *error = "scene \"" + sceneName + "\": no file scenes/" + sceneName + ".json in the assets";
        return nullptr;
    }
    std::string text, why;
    if (!ReadFile(file, text, why)) {
        if (error) *error = file.string() + ": " + why;
        return nullptr;
    }
    auto parsed = std::make_shared<ParsedScene>();
    parsed->origin = file.string();
    // ParseContent has already filled the error, with the file name in it.
    if (!ParseContent(text, parsed->origin, parsed->doc, error)) return nullptr;
    return parsed;
}

bool Resources::BuildScene(const ParsedScene& scene, std::vector<GameObject*>& roots, std::string* error) {
    return BuildRoots(impl_->engine, *this, scene.doc, scene.origin, roots, error);
}

bool Resources::LoadSceneRoots(const std::string& sceneName, std::vector<GameObject*>& roots,
                               std::string* error) {
    std::shared_ptr<const ParsedScene> parsed = ParseScene(sceneName, error);
    // A null scene skips the build, so the error comes from whichever half failed.
    return parsed && BuildScene(*parsed, roots, error);
}

}  // namespace hi
