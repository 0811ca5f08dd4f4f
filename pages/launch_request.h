// What a click on an action button of a board page asks for, as data: open this text through
// the shell, or start this command line, optionally after an OK/Cancel box. Building a request
// touches no Win32 API; CarryOut (pages/carry_out.h) turns it into the effect.
#pragma once
#include <string>

#include "pages/web_hosts.h"

namespace pages {

// A box shown before the request goes on; only IDOK (1) lets it go on.
struct Confirmation {
    const wchar_t* prompt;
    const wchar_t* title;
    unsigned style;  // MB_OKCANCEL | MB_ICONINFORMATION
};

struct LaunchRequest {
    enum class Action { None, ShellOpen, RunCommand } action = Action::None;
    std::wstring text;                  // what the shell opens, or the command line
    const Confirmation* ask = nullptr;  // shown first when set
};

// What the two documentation pages differ in.
struct DocsPageActions {
    const wchar_t* driverFolder;     // relative to the program folder, ends in a backslash
    const wchar_t* quickStartGuide;  // relative to the program folder
    const Confirmation* driverWarning;  // nullptr: the installer starts at once
};

extern const DocsPageActions kMsp430DocsActions;
extern const DocsPageActions kStellarisDocsActions;
extern const Confirmation kDriverWarning;
extern const Confirmation kTeraTermMessage;

// The folder with exactly one backslash at its end: one is appended unless it ends in one
// already (a drive root such as "D:\").
std::wstring ProgramFolder(const std::wstring& folder);

// btnAction 0..3 of a documentation page: 0 the driver installer (DPInst64.exe when wow64,
// else DPInst.exe), 1..3 the three guides. Any other index gives Action::None.
LaunchRequest DocsPageRequest(const DocsPageActions& page, int index, const std::wstring& programFolder,
                              bool wow64);

// btnAction 0..7 of a resources page (the same on both boards). Any other index gives
// Action::None.
LaunchRequest ResourcesPageRequest(int index, const std::wstring& programFolder,
                                   const std::wstring& windowsFolder);

}  // namespace pages
