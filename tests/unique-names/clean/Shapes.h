#pragma once

// Names the check must accept: each is defined once in its namespace.
#include <functional>

namespace fixture {

class Panel; // a declaration defines nothing
struct Corner;

class Panel {
public:
    // The same nested name in two classes is two names.
    struct Row {
        int cells;
    };
    enum class Kind { Plain, Framed };
    void draw() const
    {
        struct Local {
            int x;
        };
        const char* text = "class Panel { };";
        (void)text;
    }
};

template <typename T> struct Box {
    T value;
};

template <> struct Box<int> {
    int value;
};

} // namespace fixture

namespace fixture::shapes {

class Panel {
    struct Row {
        double width;
    };
};

} // namespace fixture::shapes

template <> struct std::hash<fixture::Panel> {
    std::size_t operator()(const fixture::Panel&) const { return 0; }
};
