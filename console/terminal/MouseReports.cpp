/*
 * Takes a terminal to have a mouse when its loaded type defines kmous.
 */
#include "console/terminal/MouseReports.h"

#include "console/terminal/TerminalCapabilities.h"

namespace vorlask::mouse_reports {

bool reportedByTerminal() { return !capability("kmous").empty(); }

}  // namespace vorlask::mouse_reports
