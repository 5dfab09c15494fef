#pragma once
// Records to JSON text and back, by field name (see JsonFieldVisitor). Fields are written in
// declaration order; on reading, missing keys keep their defaults and unknown keys are
// ignored, while a value of the wrong type, an integer outside 32 bits, text that is not
// JSON, too long or nested too deeply is an error returned to the caller. A whole number
// written with a fraction part (2.0) reads as an integer.
//
//   std::string text = JsonSerializer::ToJson(petData);   // {"petInfos":[{"id":0,"level":2}]}
//   PetData back;
//   std::string error;
//   if (!JsonSerializer::FromJson(text, back, &error)) Log::Error("PetData: " + error);

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonFieldVisitor.h"

namespace hi {

class JsonSerializer {
public:
    // Texts longer than this, or nested deeper, are refused before parsing.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 16;

    template <class T>
    static std::string ToJson(const T& record) {
        // The writer only reads the fields; Fields takes them by reference for the reader's sake.
        return Write(&CallFields<T>, const_cast<T*>(&record));
    }

    // Reads `text` into a fresh T; `out` changes only on success. On failure `error` holds
    // "line:column: what" for bad text or "field.path: what" for a wrong shape.
    // With `dropped`, an entry of a list that cannot be read is left out of the list and
    // described there ("field.path[i]: what") instead of failing the whole text.
    template <class T>
    static bool FromJson(std::string_view text, T& out, std::string* error,
                         std::vector<std::string>* dropped = nullptr) {
        T fresh{};
        if (!Read(text, &CallFields<T>, &fresh, error, dropped)) return false;
        out = std::move(fresh);
        return true;
    }

private:
    using FieldsFn = void (*)(void* record, JsonFieldVisitor& v);
    template <class T>
    static void CallFields(void* record, JsonFieldVisitor& v) {
        static_cast<T*>(record)->Fields(v);
    }
    static std::string Write(FieldsFn fields, void* record);
    static bool Read(std::string_view text, FieldsFn fields, void* record, std::string* error,
                     std::vector<std::string>* dropped);
};

}  // namespace hi
