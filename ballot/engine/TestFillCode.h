#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// The hidden code that, typed on the voter call panel, fills every vote item with 300
// random votes so a teacher can try the result reveal without a class. It is a setting:
// a file in the start folder whose first line is the code. Without the file the code is
// "qelm"; an empty file turns the fill off.
class TestFillCode {
public:
    static constexpr const char* FileName = "setup_elect_testcode.vtd";
    static constexpr const char* DefaultCode = "qelm";

    explicit TestFillCode(std::string code = DefaultCode) : code_(std::move(code)) { }

    // The first line of the file, without its line end; the default when it cannot be read.
    static TestFillCode read(std::string_view bytes);
    static TestFillCode load(const std::string& path);

    bool enabled() const { return !code_.empty(); }
    const std::string& code() const { return code_; }
    // Whether the text typed so far is the code; never when the fill is off.
    bool matches(std::string_view typed) const { return enabled() && typed == code_; }

private:
    std::string code_;
};

} // namespace kelvora
