#pragma once
// Finds the movie player plugin beside the program and loads it, once, on first use.

namespace merolt {

class TMovieEngine;

// The engine, or null when the plugin is missing or cannot be loaded (the movie area then
// stays black). The plugin stays loaded until the program ends.
TMovieEngine* MovieEngine();

}  // namespace merolt
