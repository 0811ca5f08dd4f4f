// Turns a launch request into its effect: the box first when it has one, then the shell or a new
// process. Nothing is reported back; a failure leaves the page as it was.
#pragma once
#include "pages/launch_request.h"

namespace pages {

void CarryOut(const LaunchRequest& request);

}  // namespace pages
