/*
 * Performs a launch request: nothing for None, then the confirmation box when one is set, then
 * ShellOpen or RunCommand.
 */
#include "pages/carry_out.h"

#include <windows.h>

#include "app/launch.h"
#include "forms/msgbox.h"

namespace pages {

void CarryOut(const LaunchRequest& request) {
    if (request.action == LaunchRequest::Action::None) return;
    // Any answer but IDOK, including closing the box, drops the request.
    if (request.ask && forms::MsgBox(request.ask->prompt, request.ask->style, request.ask->title) != IDOK) return;
    switch (request.action) {
    case LaunchRequest::Action::ShellOpen:
        (void)Module1::ShellOpen(request.text);  // the shell's answer is not looked at
        break;
    case LaunchRequest::Action::RunCommand:
        Module1::RunCommand(request.text);
        break;
    // Unreachable after the early return; it is listed so that the switch names every enumerator.
    case LaunchRequest::Action::None:
        break;
    }
}

}  // namespace pages
