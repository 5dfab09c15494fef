#include "platform/json/JsonValue.h"

#include <nlohmann/json.hpp>

namespace hi {

struct JsonValue::Impl {
    nlohmann::json j;
};

JsonValue::JsonValue() : impl_(std::make_unique<Impl>()) {}
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
JsonValue& JsonValue::operator=(const JsonValue& o) {
    if (this != &o) *impl_ = *o.impl_;
    return *this;
}

std::optional<JsonValue> JsonValue::Parse(const std::string& text, std::string* error) {
    JsonValue v;
    try {
        v.impl_->j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) {
            std::size_t line = 1, col = 1;
            std::size_t end = e.byte > 0 ? e.byte - 1 : 0;
            for (std::size_t i = 0; i < end && i < text.size(); ++i) {
                if (text[i] == '\n') {
                    ++line;
                    col = 1;
                } else {
                    ++col;
                }
            }
            std::string what = e.what();
            auto pos = what.find("error: ");
            *error = std::to_string(line) + ":" + std::to_string(col) + ": " +
                     (pos == std::string::npos ? what : what.substr(pos + 7));
        }
        return std::nullopt;
    }
    return v;
}

bool JsonValue::IsObject() const { return impl_->j.is_object(); }
bool JsonValue::IsNumber() const { return impl_->j.is_number(); }
bool JsonValue::IsString() const { return impl_->j.is_string(); }
bool JsonValue::Has(const std::string& key) const { return impl_->j.is_object() && impl_->j.contains(key); }

std::optional<double> JsonValue::Number(const std::string& key) const {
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

std::string JsonValue::Dump() const { return impl_->j.dump(); }

}  // namespace hi
