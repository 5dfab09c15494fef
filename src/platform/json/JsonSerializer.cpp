/*
 * Turns a record into JSON text and back by handing a visitor to the record's field list. Writing
 * builds an ordered object, so keys come out in field order. Reading parses the whole text first,
 * then looks up each field by name, so key order in the input does not matter and unknown keys are
 * ignored. Lists of records recurse with a nested visitor for each entry, and the readers share an
 * error string whose first message ends the work.
 */
#include "platform/json/JsonSerializer.h"

#include "platform/json/JsonText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace hi {
namespace {

using Ordered = nlohmann::ordered_json;
using Dom = nlohmann::json;

// Fills one JSON object from a record's field list, in field order.
class Writer final : public JsonFieldVisitor {
public:
    using JsonFieldVisitor::Field;
    // Starting from an object makes a record without fields come out as {} and not as null.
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
            // The nested writer holds a reference to item, so item is moved into the array only
            // after the visit has ended.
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
// later fields are not looked at. With a `dropped` list, a list entry that cannot be read is
// left out and described there, and the reading goes on.
class Reader final : public JsonFieldVisitor {
public:
    using JsonFieldVisitor::Field;
    Reader(const Dom& in, std::string path, std::string& error, std::vector<std::string>* dropped)
        : in_(in), path_(std::move(path)), error_(error), dropped_(dropped) {}

    void Field(std::string_view name, int& value) override {
        if (const Dom* v = Find(name)) ReadInt(*v, Path(name), value);
    }
    void Field(std::string_view name, bool& value) override {
        const Dom* v = Find(name);
        if (!v) return;
        long long n = 0;
        if (v->is_boolean())
            value = v->get<bool>();
        else if (JsonWholeNumber(*v, 0, 1, n))
            value = n == 1;
        else
            Fail(Path(name), "expected true, false, 0 or 1", *v);
    }
    void Field(std::string_view name, float& value) override {
        const Dom* v = Find(name);
        if (!v) return;
        if (!v->is_number()) return Fail(Path(name), "expected a number", *v);
        if (!JsonFloatNumber(*v, value)) return Fail(Path(name), "number out of range", *v);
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
        std::vector<int> result;
        result.reserve(v->size());
        for (std::size_t i = 0; i < v->size() && error_.empty(); ++i) {
            std::string at = Path(name) + "[" + std::to_string(i) + "]";
            std::string entryError;
            // With a dropped list each entry reports into its own string, so error_ stays empty
            // and the loop goes on. Without one the entry writes straight to error_, which ends
            // the loop.
            Reader entry(in_, path_, dropped_ ? entryError : error_, nullptr);
            int n = 0;
            if (entry.ReadInt((*v)[i], at, n))
                result.push_back(n);
            else if (dropped_)
                dropped_->push_back(entryError);
        }
        // The caller's vector is replaced only as a whole; after an error it keeps its old
        // contents.
        if (error_.empty()) value = std::move(result);
    }

protected:
    void RecordListField(std::string_view name, RecordListBase& list) override {
        const Dom* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Fail(Path(name), "expected an array of objects", *v);
        // Sized up front so that VisitAt(i) has a record to fill for each JSON entry.
        list.Resize(v->size());
        std::vector<bool> drop(v->size(), false);
        bool anyDropped = false;
        for (std::size_t i = 0; i < v->size() && error_.empty(); ++i) {
            std::string at = Path(name) + "[" + std::to_string(i) + "]";
            const Dom& item = (*v)[i];
            std::string entryError;
            // Passing dropped_ on lets an inner list leave out its own bad entries without failing
            // this one. A wrong plain field does fail it: a bad level in the third pet gives
            // "petInfos[2].level: ..." and drops that whole pet.
            Reader r(item, at, dropped_ ? entryError : error_, dropped_);
            if (!item.is_object())
                r.Fail(at, "expected an object", item);
            else
                list.VisitAt(i, r);
            if (dropped_ && !entryError.empty()) {
                dropped_->push_back(entryError);
                drop[i] = anyDropped = true;
            }
        }
        // Removal waits until the loop is over, so record i matches JSON entry i throughout and
        // the reported indexes are those of the input.
        if (anyDropped) list.Remove(drop);
    }

private:
    // Null means either that the key is absent or that an error is already set. An absent field
    // therefore keeps the value the record had, and after a failure the remaining Field calls
    // change nothing.
    const Dom* Find(std::string_view name) const {
        if (!error_.empty()) return nullptr;
        auto it = in_.find(std::string(name));
        return it == in_.end() ? nullptr : &*it;
    }
    std::string Path(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }
    bool ReadInt(const Dom& v, const std::string& at, int& out) {
        long long n = 0;
        // A float without a fraction counts as an integer: 3.0 passes, 3.5 fails. Values stored as
        // integers skip the floor test and go straight to the range check.
        if (!v.is_number() || (v.is_number_float() && std::floor(v.get<double>()) != v.get<double>())) {
            Fail(at, "expected an integer", v);
            return false;
        }
        if (!JsonWholeNumber(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) {
            Fail(at, "integer out of the 32-bit range", v);
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }
    void Fail(const std::string& at, const char* what, const Dom& got) {
        // Keeps the first message, so a later failure cannot hide the original cause.
        if (!error_.empty()) return;
        std::string shown = got.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // 37 bytes plus the three dots keep the shown value at 40 at most.
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        error_ = at + ": " + what + ", found " + shown;
    }

    const Dom& in_;
    std::string path_;
    std::string& error_;
    std::vector<std::string>* dropped_;
};

}  // namespace

std::string JsonSerializer::Write(FieldsFn fields, void* record) {
    Ordered out;
    Writer w(out);
    fields(record, w);
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
    // default handler would throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A false return can leave the record partly filled, since fields ahead of the failing one are
// already assigned. Text that does not parse, or is not an object, leaves it untouched.
bool JsonSerializer::Read(std::string_view text, FieldsFn fields, void* record, std::string* error,
                          std::vector<std::string>* dropped) {
    Dom dom;
    if (!ParseJsonText(text, dom, error, JsonTextLimits{kMaxBytes, kMaxDepth})) return false;
    if (!dom.is_object()) {
        if (error) *error = "1:1: expected a JSON object, found " + std::string(dom.type_name());
        return false;
    }
    // Collected locally because the reader needs a string to test for failure even when the caller
    // passes no error pointer. Dropped entries do not set it, so such a read still returns true.
    std::string shapeError;
    Reader r(dom, "", shapeError, dropped);
    fields(record, r);
    if (!shapeError.empty()) {
        if (error) *error = shapeError;
        return false;
    }
    return true;
}

}  // namespace hi
