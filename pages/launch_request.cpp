/*
 * Turns a page and a button index into a LaunchRequest value: a shell open or a command line, plus
 * an optional pointer to one of the constant boxes defined here. Paths are formed by appending
 * relative names to a program folder that ProgramFolder has ended with exactly one backslash, so
 * the relative names start without one. Nothing here calls Win32; the results are plain data that
 * CarryOut acts on.
 */
#include "pages/launch_request.h"

namespace pages {
namespace {

constexpr unsigned kOkCancelInformation = 0x41;  // MB_OKCANCEL | MB_ICONINFORMATION

constexpr wchar_t kRegulatoryGuide[] =
    L"Documentation\\VizuzozUvirRegulatoryGuide\\VizuzozUvirRegulatoryGuide.pdf";
constexpr wchar_t kUsersManual[] = L"Documentation\\VizuzozUvirUsersManual\\VizuzozUvirUsersManual.pdf";

// Wraps the text in double quotes so that a path with spaces stays one argument on a command line.
std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// The request keeps only the pointer, so ask must point at a static Confirmation or be nullptr.
LaunchRequest Open(std::wstring text, const Confirmation* ask = nullptr) {
    return {LaunchRequest::Action::ShellOpen, std::move(text), ask};
}

LaunchRequest Run(std::wstring commandLine, const Confirmation* ask = nullptr) {
    return {LaunchRequest::Action::RunCommand, std::move(commandLine), ask};
}

// Explorer by its full path, the folder as one quoted argument.
LaunchRequest Browse(const std::wstring& windowsFolder, const std::wstring& folder) {
    // For example, windows folder "C:\Windows" and folder "D:\Firmware" give
    // "C:\Windows\explorer.exe" in quotes, a space, then "D:\Firmware" in quotes.
    return Run(Quoted(ProgramFolder(windowsFolder) + L"explorer.exe") + L" " + Quoted(folder));
}

}  // namespace

// Set as the driver warning of the board whose actions point here, so the box comes before that
// board's installer.
const Confirmation kDriverWarning = {
    L"NOTE: One or more warnings (up to 3) may appear that state \"Windows can\u2019t verify the "
    L"publisher of this driver software\".  This is a result of the driver not being signed.  "
    L"When prompted, click \"Install this driver software anyway\" to complete the installation.  "
    L"Otherwise you may click \"Cancel\" now.  Refer to the Stellaris ICDI Driver Installation "
    L"Instructions on the TI website for further info.",
    L"Driver Install Warning", kOkCancelInformation};

const Confirmation kTeraTermMessage = {
    L"NOTE: In the \"Download\" section of the Tera Term home page, click on the link for the "
    L"latest release.  For example, if \"Current latest release is 4.75.\", click on \"4.75\".  "
    L"Alternatively, you can go to the download page to get the current version (or a previous "
    L"release if desired).",
    L"Tera Term Message", kOkCancelInformation};

// A null warning makes this board's installer start without a box.
const DocsPageActions kMsp430DocsActions = {
    L"Drivers\\MSP430ApplicationUART\\",
    L"Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_MSP430.pdf",
    nullptr};

const DocsPageActions kStellarisDocsActions = {
    L"Drivers\\StellarisICDI\\",
    L"Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_STELLARIS.pdf",
    &kDriverWarning};

std::wstring ProgramFolder(const std::wstring& folder) {
    // "D:\" is returned as it is; "C:\Menu" becomes "C:\Menu\"; an empty string becomes "\".
    if (!folder.empty() && folder.back() == L'\\') return folder;
    return folder + L'\\';
}

LaunchRequest DocsPageRequest(const DocsPageActions& page, int index, const std::wstring& programFolder,
                              bool wow64) {
    switch (index) {
    case 0: {
        const std::wstring installer =
            programFolder + page.driverFolder + (wow64 ? L"DPInst64.exe" : L"DPInst.exe");
        return Run(Quoted(installer) + L" /P", page.driverWarning);
    }
    case 1: return Open(Quoted(programFolder + page.quickStartGuide));
    case 2: return Open(Quoted(programFolder + kRegulatoryGuide));
    case 3: return Open(programFolder + kUsersManual);
    // A value-initialised request has Action::None, empty text and a null ask, so CarryOut does
    // nothing with it.
    default: return {};
    }
}

LaunchRequest ResourcesPageRequest(int index, const std::wstring& programFolder,
                                   const std::wstring& windowsFolder) {
    switch (index) {
    case 0: return Open(programFolder + L"Documentation\\ZYRModuleUsersManual\\K4471T09j UsersManual.pdf");
    case 1: return Open(programFolder + L"Documentation\\ZYRModuleUsersManual\\K4471S09j UsersManual.pdf");
    // Cases 2 and 3 start Explorer on a folder under the program folder rather than opening a
    // file.
    case 2: return Browse(windowsFolder, programFolder + L"PCBDesignFiles");
    case 3: return Browse(windowsFolder, programFolder + L"Firmware");
    case 4: return Open(programFolder + L"Documentation\\SoftwareLicenseAgreement.pdf");
    case 5: return Open(programFolder + L"Documentation\\ReleaseNotes.txt");
    // The host macro is a string literal from web_hosts.h, joined to the prefix at compile time.
    case 6: return Open(L"http://" DISCMENU_MAKER_HOST L"/zyr-wiki-zigbee");
    // This is the only resource request that comes with a confirmation box.
    case 7: return Open(L"http://" DISCMENU_TERATERM_HOST L"/", &kTeraTermMessage);
    default: return {};
    }
}

}  // namespace pages
