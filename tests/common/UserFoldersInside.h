#pragma once
// The user's data and runtime folders moved into a temporary folder for the life of a test
// program, so that whichever folder the program under test chooses for the notepad or the
// scratch file, no test reads or writes the real user's files.

#include "tests/common/Environment.h"
#include "tests/common/TempDir.h"

namespace merolt::test {

class TUserFoldersInside {
  public:
    TUserFoldersInside() {
        FEnv.Set("XDG_DATA_HOME", (FDir.Path() / "data").string());
        // A runtime folder that exists and is private, as the rules ask.
        FEnv.Set("XDG_RUNTIME_DIR", FDir.Path().string());
    }

  private:
    TTempDir FDir;
    TEnvironment FEnv;
};

}  // namespace merolt::test
