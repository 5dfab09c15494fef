#include "platform/json/JsonSerializer.h"

#include "platform/json/JsonTextPosition.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace hi {
namespace {

using Ordered = nlohmann::ordered_json;
using Dom = nlohmann::json;

// Fills one JSON object from a record's field list, in field order.
class Writer final : public JsonFieldVisitor {
public:
    using JsonFieldVisitor::Field;
    explicit Writer(Ordered& out) : out_(out) { out_ = Ordered::object(); }

    void Field(std::string_view name, int& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, bool& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, float& value) override {
        // Not-a-number and infinities have no JSON form; they are written as null.
        if (std::isfinite(value))
            out_[std::string(name)] = static_cast<double>(value);
        else
            out_[std::string(name)] = nullptr;
    }
    void Field(std::string_view name, std::string& value) override { out_[std::string(name)] = value; }
    void Field(std::string_view name, std::vector<int>& value) override { out_[std::string(name)] = value; }

protected:
    void RecordListField(std::string_view name, RecordListBase& list) override {
        Ordered array = Ordered::array();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            Ordered item;
            Writer w(item);
            list.VisitAt(i, w);
            array.push_back(std::move(item));
        }
        out_[std::string(name)] = std::move(array);
    }

private:
    Ordered& out_;
};

// Reads a record's fields from one JSON object. The first wrong value stops the reading;
// later fields are not looked at.
class Reader final : public JsonFieldVisitor {
public:
    using JsonFieldVisitor::Field;
    Reader(const Dom& in, std::string path, std::string& error)
        : in_(in), path_(std::move(path)), error_(error) {}

    void Field(std::string_view name, int& value) override {
        if (const Dom* v = Find(name)) ReadInt(*v, Path(name), value);
    }
    void Field(std::string_view name, bool& value) override {
        const Dom* v = Find(name);
        if (!v) return;
        if (v->is_boolean())
            value = v->get<bool>();
        else if (v->is_number_integer() && (*v == 0 || *v == 1))
            value = *v == 1;
        else
            Fail(Path(name), "expected true, false, 0 or 1", *v);
    }
    void Field(std::string_view name, float& value) override {
        const Dom* v = Find(name);
        if (!v) return;
        if (!v->is_number()) return Fail(Path(name), "expected a number", *v);
        double d = v->get<double>();
        if (std::fabs(d) > std::numeric_limits<float>::max())
            return Fail(Path(name), "number out of range", *v);
        value = static_cast<float>(d);
    }
    void Field(std::string_view name, std::string& value) override {
        const Dom* v = Find(name);
        if (!v) return;
        if (v->is_string())
            value = v->get<std::string>();
        else
            Fail(Path(name), "expected a string", *v);
    }
    void Field(std::string_view name, std::vector<int>& value) override {
        const Dom* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Fail(Path(name), "expected an array of integers", *v);
        std::vector<int> result(v->size());
        for (std::size_t i = 0; i < v->size() && error_.empty(); ++i)
            ReadInt((*v)[i], Path(name) + "[" + std::to_string(i) + "]", result[i]);
        if (error_.empty()) value = std::move(result);
    }

protected:
    void RecordListField(std::string_view name, RecordListBase& list) override {
        const Dom* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Fail(Path(name), "expected an array of objects", *v);
        list.Resize(v->size());
        for (std::size_t i = 0; i < v->size() && error_.empty(); ++i) {
            std::string at = Path(name) + "[" + std::to_string(i) + "]";
            const Dom& item = (*v)[i];
            if (!item.is_object()) return Fail(at, "expected an object", item);
            Reader r(item, at, error_);
            list.VisitAt(i, r);
        }
    }

private:
    const Dom* Find(std::string_view name) const {
        if (!error_.empty()) return nullptr;
        auto it = in_.find(std::string(name));
        return it == in_.end() ? nullptr : &*it;
    }
    std::string Path(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }
    void ReadInt(const Dom& v, const std::string& at, int& out) {
        if (!v.is_number_integer()) return Fail(at, "expected an integer", v);
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return Fail(at, "integer out of the 32-bit range", v);
            out = static_cast<int>(u);
            return;
        }
        auto s = v.get<std::int64_t>();
        if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max())
            return Fail(at, "integer out of the 32-bit range", v);
        out = static_cast<int>(s);
    }
    void Fail(const std::string& at, const char* what, const Dom& got) {
        if (!error_.empty()) return;
        std::string shown = got.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        error_ = at + ": " + what + ", found " + shown;
    }

    const Dom& in_;
    std::string path_;
    std::string& error_;
};

// Refuses nesting deeper than the limit before the parser sees it, so hostile text cannot
// make it recurse without bound.
bool CheckDepth(std::string_view text, std::string* error) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > JsonSerializer::kMaxDepth) {
                if (error)
                    *error = JsonLineColumn(text, i) + ": nested deeper than " +
                             std::to_string(JsonSerializer::kMaxDepth) + " levels";
                return false;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::string JsonSerializer::Write(FieldsFn fields, void* record) {
    Ordered out;
    Writer w(out);
    fields(record, w);
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool JsonSerializer::Read(std::string_view text, FieldsFn fields, void* record, std::string* error) {
    if (text.size() > kMaxBytes) {
        if (error)
            *error = "1:1: text of " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(kMaxBytes) + " accepted";
        return false;
    }
    if (!CheckDepth(text, error)) return false;
    Dom dom;
    try {
        dom = Dom::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = JsonParseMessage(text, e.byte, e.what());
        return false;
    }
    if (!dom.is_object()) {
        if (error) *error = "1:1: expected a JSON object, found " + std::string(dom.type_name());
        return false;
    }
    std::string shapeError;
    Reader r(dom, "", shapeError);
    fields(record, r);
    if (!shapeError.empty()) {
        if (error) *error = shapeError;
        return false;
    }
    return true;
}

}  // namespace hi
