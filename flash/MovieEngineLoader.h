#pragma once
// The movie engine: the player process (ProcessEngine.h), or where it cannot run, the
// player plugin from the program's library folder, loaded into the program once, on first
// use.

namespace merolt {

class TMovieEngine;
class TProcessMovieEngine;

// The engine the controls use; never null. A view it cannot make (no player process and
// no plugin) is null, and the movie area then stays black.
TProcessMovieEngine* MovieEngine();

// The plugin loaded into the program, or null when it is missing or cannot be loaded. It
// stays loaded until the program ends.
TMovieEngine* InProcessMovieEngine();

}  // namespace merolt
