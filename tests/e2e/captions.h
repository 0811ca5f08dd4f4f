// What the user reads on the pages: window captions and button captions.
#pragma once
#include <string>

#include "pages/web_hosts.h"
#include "tests/e2e/driver.h"

namespace e2e {

// Each page caption is kCaptionPrefix followed by the title, built through PageCaption during
// static initialization. WaitForPage matches window titles exactly, so a change to the prefix
// changes all five captions at once.
inline const std::wstring kMainMenu = PageCaption(L"Main Menu");
inline const std::wstring kMsp430Docs = PageCaption(L"MSP430 Documentation & USB Drivers");
inline const std::wstring kMsp430Resources = PageCaption(L"MSP430 Additional Resources");
inline const std::wstring kStellarisDocs = PageCaption(L"Stellaris Documentation & USB Drivers");
inline const std::wstring kStellarisResources = PageCaption(L"Stellaris Additional Resources");

// Button captions carry no prefix. Button compares text exactly and case-sensitively, so each
// string must match the control's text character for character.
inline const std::wstring kExit = L"Exit";
inline const std::wstring kBack = L"Back";

// Main menu.
inline const std::wstring kMsp430 = L"MSP430\u2122\n(MSP-EXP430G2)";
inline const std::wstring kStellaris = L"Stellaris\u00AE\n(EK-LM4F120XL)";

// Documentation & USB Drivers pages.
inline const std::wstring kInstallDriver = L"Install  LaunchPad USB Driver";
// As with kInstallDriver above, which has two spaces after Install, every caption here must equal
// its button's text exactly, spacing included.
inline const std::wstring kQuickStart = L"View Quick Start Guide";
inline const std::wstring kRegulatory = L"View Regulatory Guide";
inline const std::wstring kUsersManual = L"View VizuzozUvir User's Manual";
inline const std::wstring kAdditional = L"View Additional Resources";

// Additional Resources pages.
inline const std::wstring kT09jManual = L"View K4471T09j Radio Module User's Manual";
inline const std::wstring kS09jManual = L"View K4471S09j Radio Module User's Manual";
inline const std::wstring kPcbFiles = L"Browse PCB Design Files Directory";
inline const std::wstring kFirmware = L"Browse Firmware Source Directory";
inline const std::wstring kLicense = L"View Software License";
inline const std::wstring kReleaseNotes = L"View Release Notes";
inline const std::wstring kWiki = L"Go To ZYR K4471 Wiki\n(Brevalk Website)";
inline const std::wstring kTeraTermMsp430 = L"Go To Tera Term Home Page\n(http://" DISCMENU_TERATERM_HOST L")";
inline const std::wstring kTeraTermStellaris = L"Go To Tera Term Home Page\n(" DISCMENU_TERATERM_HOST L")";

// The boxes that ask before an action.
inline const std::wstring kDriverWarningTitle = L"Driver Install Warning";
// Adjacent literals join into one string, with two spaces after each full stop kept as written.
inline const std::wstring kDriverWarning =
    L"NOTE: One or more warnings (up to 3) may appear that state \"Windows can\u2019t verify the publisher of "
    L"this driver software\".  This is a result of the driver not being signed.  When prompted, click \"Install "
    L"this driver software anyway\" to complete the installation.  Otherwise you may click \"Cancel\" now.  "
    L"Refer to the Stellaris ICDI Driver Installation Instructions on the TI website for further info.";
inline const std::wstring kTeraTermTitle = L"Tera Term Message";
inline const std::wstring kTeraTermNote =
    L"NOTE: In the \"Download\" section of the Tera Term home page, click on the link for the latest release.  "
    L"For example, if \"Current latest release is 4.75.\", click on \"4.75\".  Alternatively, you can go to "
    L"the download page to get the current version (or a previous release if desired).";

}  // namespace e2e
