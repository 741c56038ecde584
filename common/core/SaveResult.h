#pragma once

#include "core/FileMessages.h"

#include <string>

namespace kelvora {

// Whether a save put the file on disk and, when not, the text the teacher reads.
struct SaveResult {
    bool saved = false;
    std::string message;

    static SaveResult ok() { return {true, {}}; }
    static SaveResult failed(std::string message = messages::SaveError) { return {false, std::move(message)}; }
    explicit operator bool() const { return saved; }
};

} // namespace kelvora
