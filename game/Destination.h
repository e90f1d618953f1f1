#pragma once

namespace vorlask {

// Where the dispatcher goes next. Screens hand control back to it instead of calling the
// next screen, so that one game after another never nests.
enum class Destination { kTitleScreen, kGame, kFinalScreen, kExit };

}  // namespace vorlask
