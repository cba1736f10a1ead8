#pragma once
// "Loop off" for a player that has no such switch: a stop action placed at the start of
// the movie's last frame, so that the main timeline halts there instead of starting again.
//
// Only movies scripted in ActionScript 1 or 2 run frame actions; an ActionScript 3 movie
// ignores them and stops itself (the school's movies do). Such a movie, a movie of one
// frame, and one that cannot be read are left as they are.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace merolt {

// The movie with the stop action added, uncompressed ("FWS"); nothing when it is to be
// played as it is. Reads only within Bytes, whatever they hold.
std::optional<std::vector<uint8_t>> StopAtLastFrame(std::span<const uint8_t> Bytes);

}  // namespace merolt
