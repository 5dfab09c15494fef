#pragma once
// A record's field list, walked by the JSON writer and reader. A record type names its fields
// once, in declaration order, and both directions use that list:
//
//   struct PetInfo {
//       int id = 0;
//       int level = 1;
//       void Fields(JsonFieldVisitor& v) { v.Field("id", id); v.Field("level", level); }
//   };
//
// Lists of records are fields too: `v.Field("petInfos", petInfos)` for a std::vector<PetInfo>.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hi {

class JsonFieldVisitor {
public:
    virtual ~JsonFieldVisitor() = default;

    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, std::vector<int>& value) = 0;

    // A list of records, each with its own `Fields`.
    template <class T>
    void Field(std::string_view name, std::vector<T>& records) {
        RecordList<T> list(records);
        RecordListField(name, list);
    }

protected:
    // Type-erased access to a std::vector of records.
    class RecordListBase {
    public:
        virtual std::size_t Size() const = 0;
        virtual void Resize(std::size_t n) = 0;
        virtual void VisitAt(std::size_t i, JsonFieldVisitor& v) = 0;
        // Removes the entries whose `drop` flag is set, in one pass.
        virtual void Remove(const std::vector<bool>& drop) = 0;

    protected:
        ~RecordListBase() = default;
    };
    virtual void RecordListField(std::string_view name, RecordListBase& list) = 0;

private:
    template <class T>
    class RecordList final : public RecordListBase {
    public:
        explicit RecordList(std::vector<T>& records) : records_(records) {}
        std::size_t Size() const override { return records_.size(); }
        void Resize(std::size_t n) override { records_.resize(n); }
        void VisitAt(std::size_t i, JsonFieldVisitor& v) override { records_[i].Fields(v); }
        void Remove(const std::vector<bool>& drop) override {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < records_.size(); ++i)
                if (i >= drop.size() || !drop[i]) {
                    if (kept != i) records_[kept] = std::move(records_[i]);
                    ++kept;
                }
            records_.resize(kept);
        }

    private:
        std::vector<T>& records_;
    };
};

}  // namespace hi
