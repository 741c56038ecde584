/*
 * A plain pair of integer coordinates in the namespace fixture::shapes.
 */
#pragma once

namespace fixture::shapes {

struct Corner {
    int x;
    int y;
};

} // namespace fixture::shapes
