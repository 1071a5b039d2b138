/*
 * Checks two draw lists in the order commands, vertices, indices and returns at the first
 * mismatch. The result is a gtest assertion result, so a test can wrap the call in EXPECT_TRUE and
 * get the reason printed.
 */
#pragma once
// Compares two draw lists command by command and vertex by vertex, naming the first difference.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawList.h"

namespace wg::harness {

inline ::testing::AssertionResult SameDrawList(const DrawList& a, const DrawList& b) {
    const auto differ = [](const std::string& what, size_t i) {
        return ::testing::AssertionFailure() << what << " " << i << " differs";
    };
    // Sizes must agree before the loop, since i is bounded by a's size but also indexes b.
    if (a.Commands().size() != b.Commands().size())
        return ::testing::AssertionFailure()
               << a.Commands().size() << " commands against " << b.Commands().size();
    for (size_t i = 0; i < a.Commands().size(); ++i) {
        // Positions count from 0, so "command 2 differs" means the third command.
        const DrawCommand &x = a.Commands()[i], &y = b.Commands()[i];
        if (x.kind != y.kind || x.texture != y.texture || x.blend != y.blend || x.clip != y.clip ||
            x.vertexCount != y.vertexCount || x.indexCount != y.indexCount)
            return differ("command", i);
    }
    if (a.Vertices().size() != b.Vertices().size())
        return ::testing::AssertionFailure()
               << a.Vertices().size() << " vertices against " << b.Vertices().size();
    for (size_t i = 0; i < a.Vertices().size(); ++i) {
        const Vertex &x = a.Vertices()[i], &y = b.Vertices()[i];
        if (!(x.position == y.position) || !(x.color == y.color) || !(x.uv == y.uv))
            return differ("vertex", i);
    }
    // Indices are compared as a whole, so no position is given.
    if (a.Indices() != b.Indices()) return ::testing::AssertionFailure() << "indices differ";
    return ::testing::AssertionSuccess();
}

}  // namespace wg::harness
