#pragma once
// Materials an image can be drawn with. nullptr is the default material (the image's own
// colours); the grey material draws it desaturated (unavailable buttons).

#include <string>
#include <string_view>

namespace hi {

class UIMaterial {
public:
    // The shared grey material.
    static const UIMaterial* Grey();
    // The material named in scene files ("grey"), nullptr for "" or "none" and unknown names.
    static const UIMaterial* ByName(std::string_view name);

    const std::string& name() const { return name_; }
    bool grey() const { return grey_; }

private:
    UIMaterial(std::string name, bool grey) : name_(std::move(name)), grey_(grey) {}
    std::string name_;
    bool grey_;
};

}  // namespace hi
