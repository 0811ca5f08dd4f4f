// The program's version and names, in one place for the resource script.
#pragma once

#define DISCMENU_VERSION_MAJOR 1
#define DISCMENU_VERSION_MINOR 0
#define DISCMENU_VERSION_BUILD 0
#define DISCMENU_VERSION_REVISION 31

// Minor with two digits, revision with four; the build number is not shown.
#define DISCMENU_VERSION_TEXT "1.00.0031"

#define DISCMENU_COMPANY "Brevalk"
#define DISCMENU_PRODUCT "Pelorin"
#define DISCMENU_INTERNAL_NAME "DiscMenu"
#define DISCMENU_FILE_NAME "DiscMenu.exe"
