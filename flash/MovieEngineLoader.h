#pragma once
// Finds the movie player plugin in the program's library folder and loads it, once, on first
// use.

namespace merolt {

class TMovieEngine;

// The engine, or null when the plugin is missing or cannot be loaded (the movie area then
// stays black). The plugin stays loaded until the program ends.
TMovieEngine* MovieEngine();

}  // namespace merolt
