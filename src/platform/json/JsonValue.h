#pragma once
// A parsed JSON document for code that reads loose JSON (scenario lines, settings files)
// without a field list. Lookups never throw: a missing key or another type gives nullopt.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hi {

class JsonValue {
public:
    JsonValue();
    ~JsonValue();
    JsonValue(const JsonValue&);
    JsonValue& operator=(const JsonValue&);

    // Texts longer than this, or nested deeper, are refused before parsing.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;

    // Parses `text`; on failure returns nullopt and sets `error` to "line:column: what".
    // Never throws: numbers that do not fit a double (1e400) are errors too.
    static std::optional<JsonValue> Parse(const std::string& text, std::string* error);

    bool IsObject() const;
    bool IsNumber() const;
    bool IsString() const;
    bool Has(const std::string& key) const;
    std::optional<double> Number(const std::string& key) const;
    std::optional<std::string> String(const std::string& key) const;
    std::optional<JsonValue> Member(const std::string& key) const;
    std::vector<std::string> Keys() const;
    std::optional<double> AsNumber() const;
    std::optional<std::string> AsString() const;
    // Object members that are numbers or integers, as text for logging.
    std::string Dump() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hi
