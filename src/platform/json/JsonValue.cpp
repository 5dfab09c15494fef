/*
 * Keeps an nlohmann value behind a private struct, so the header does not need the JSON library.
 * Text enters through Parse, and each lookup checks the type before converting and hands back a
 * copy, so a result does not depend on the document it came from.
 */
#include "platform/json/JsonValue.h"

#include "platform/json/JsonText.h"

namespace hi {

struct JsonValue::Impl {
    nlohmann::json j;
};

// Starts as JSON null. With copy operations declared and no moves, even std::move copies the tree,
// so impl_ is never left null and the methods use it unchecked.
JsonValue::JsonValue() : impl_(std::make_unique<Impl>()) {}
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
JsonValue& JsonValue::operator=(const JsonValue& o) {
    if (this != &o) *impl_ = *o.impl_;
    return *this;
}

std::optional<JsonValue> JsonValue::Parse(const std::string& text, std::string* error) {
    JsonValue v;
    if (!ParseJsonText(text, v.impl_->j, error, JsonTextLimits{kMaxBytes, kMaxDepth})) return std::nullopt;
    return v;
}

bool JsonValue::IsObject() const {
    return impl_->j.is_object();
}
bool JsonValue::IsNumber() const {
    return impl_->j.is_number();
}
bool JsonValue::IsString() const {
    return impl_->j.is_string();
}
bool JsonValue::Has(const std::string& key) const {
    return impl_->j.is_object() && impl_->j.contains(key);
}

std::optional<double> JsonValue::Number(const std::string& key) const {
    // Has must come first: on a const object, operator[] with a missing key is undefined
    // behaviour.
    if (!Has(key) || !impl_->j[key].is_number()) return std::nullopt;
    return impl_->j[key].get<double>();
}

std::optional<std::string> JsonValue::String(const std::string& key) const {
    if (!Has(key) || !impl_->j[key].is_string()) return std::nullopt;
    return impl_->j[key].get<std::string>();
}

std::optional<JsonValue> JsonValue::Member(const std::string& key) const {
    if (!Has(key)) return std::nullopt;
    JsonValue v;
    v.impl_->j = impl_->j[key];
    return v;
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> out;
    // nlohmann::json keeps members sorted by key, so the names come out in that order, not the
    // text's.
    if (impl_->j.is_object())
        for (auto& [k, _] : impl_->j.items()) out.push_back(k);
    return out;
}

std::optional<double> JsonValue::AsNumber() const {
    if (!impl_->j.is_number()) return std::nullopt;
    return impl_->j.get<double>();
}

std::optional<std::string> JsonValue::AsString() const {
    if (!impl_->j.is_string()) return std::nullopt;
    return impl_->j.get<std::string>();
}

std::string JsonValue::Dump() const {
    // One line without indentation; invalid UTF-8 is replaced, where the default handler would
    // throw.
    return impl_->j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hi
