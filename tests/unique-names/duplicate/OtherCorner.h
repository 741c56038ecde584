#pragma once

// The same namespace written the older way: still one namespace, so one name twice.
namespace fixture {
namespace shapes {

class Corner final : public Base { };

} // namespace shapes
} // namespace fixture
