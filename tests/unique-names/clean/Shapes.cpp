#include "Shapes.h"

namespace fixture {
namespace {

// File-local: another source may have its own.
struct Helper {
    int n;
};

} // namespace
} // namespace fixture

/* class Panel { } in a comment defines nothing */
template <> struct std::hash<fixture::shapes::Panel> {
    std::size_t operator()(const fixture::shapes::Panel&) const { return 1; }
};
