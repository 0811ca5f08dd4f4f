// DiscMenu.exe must start on every Windows from Windows 2000 on. The loader refuses a program
// that imports a function its system lacks, before any of the program's code runs; Wine's DLLs
// export everything whatever Windows version it plays, so only the file itself can tell. This
// reads the built program's headers and import table as the loader does, and the names of the
// functions that it looks up at run time, and holds each against one table of first versions.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const wchar_t kProgram[] = L"" DISCMENU_EXE;

// First Windows version that has a function: major, minor, service pack.
struct Version {
    int major, minor, servicePack;
    bool operator<=(const Version& o) const {
        if (major != o.major) return major < o.major;
        if (minor != o.minor) return minor < o.minor;
        return servicePack <= o.servicePack;
    }
};
constexpr Version kWindows2000{5, 0, 0};
constexpr Version kWindowsXp{5, 1, 0};
constexpr Version kWindowsXpSp2{5, 1, 2};
constexpr Version kWindowsVista{6, 0, 0};
constexpr Version kFloor = kWindows2000;

enum class Reached {
    Imported,          // bound by the loader: the program does not start without it
    LookedUp,          // GetProcAddress when first needed; the feature needs it
    LookedUpOptional,  // GetProcAddress; the program goes on without it
};

struct Function {
    const char* dll;
    const char* name;
    Version since;
    Reached reached;
};

constexpr Reached I = Reached::Imported;

// Every function the program reaches in a system DLL. For a function that is missing here, look
// up the first Windows version that has it and add a row.
const Function kFunctions[] = {
    {"GDI32.dll", "BitBlt", kWindows2000, I},
    {"GDI32.dll", "CreateCompatibleDC", kWindows2000, I},
    {"GDI32.dll", "CreateDIBSection", kWindows2000, I},
    {"GDI32.dll", "CreateFontIndirectW", kWindows2000, I},
    {"GDI32.dll", "CreateRectRgn", kWindows2000, I},
    {"GDI32.dll", "CreateSolidBrush", kWindows2000, I},
    {"GDI32.dll", "DeleteDC", kWindows2000, I},
    {"GDI32.dll", "DeleteObject", kWindows2000, I},
    {"GDI32.dll", "GdiFlush", kWindows2000, I},
    {"GDI32.dll", "GetDeviceCaps", kWindows2000, I},
    {"GDI32.dll", "IntersectClipRect", kWindows2000, I},
    {"GDI32.dll", "RestoreDC", kWindows2000, I},
    {"GDI32.dll", "SaveDC", kWindows2000, I},
    {"GDI32.dll", "SelectObject", kWindows2000, I},
    {"GDI32.dll", "SetBkMode", kWindows2000, I},
    {"GDI32.dll", "SetTextColor", kWindows2000, I},

    {"KERNEL32.dll", "CloseHandle", kWindows2000, I},
    {"KERNEL32.dll", "CreateProcessW", kWindows2000, I},
    {"KERNEL32.dll", "CreateSemaphoreW", kWindows2000, I},
    {"KERNEL32.dll", "DeleteCriticalSection", kWindows2000, I},
    {"KERNEL32.dll", "EnterCriticalSection", kWindows2000, I},
    {"KERNEL32.dll", "ExitProcess", kWindows2000, I},
    {"KERNEL32.dll", "FreeLibrary", kWindows2000, I},
    {"KERNEL32.dll", "GetCurrentProcess", kWindows2000, I},
    {"KERNEL32.dll", "GetCurrentThreadId", kWindows2000, I},
    {"KERNEL32.dll", "GetLastError", kWindows2000, I},
    {"KERNEL32.dll", "GetModuleFileNameW", kWindows2000, I},
    {"KERNEL32.dll", "GetModuleHandleA", kWindows2000, I},
    {"KERNEL32.dll", "GetModuleHandleW", kWindows2000, I},
    {"KERNEL32.dll", "GetProcAddress", kWindows2000, I},
    {"KERNEL32.dll", "GetStartupInfoA", kWindows2000, I},
    {"KERNEL32.dll", "GetSystemDirectoryW", kWindows2000, I},
    {"KERNEL32.dll", "GetWindowsDirectoryW", kWindows2000, I},
    {"KERNEL32.dll", "InitializeCriticalSection", kWindows2000, I},
    {"KERNEL32.dll", "IsDBCSLeadByteEx", kWindows2000, I},
    {"KERNEL32.dll", "LeaveCriticalSection", kWindows2000, I},
    {"KERNEL32.dll", "LoadLibraryA", kWindows2000, I},
    {"KERNEL32.dll", "LoadLibraryW", kWindows2000, I},
    {"KERNEL32.dll", "MultiByteToWideChar", kWindows2000, I},
    {"KERNEL32.dll", "ReleaseSemaphore", kWindows2000, I},
    {"KERNEL32.dll", "SetLastError", kWindows2000, I},
    {"KERNEL32.dll", "SetUnhandledExceptionFilter", kWindows2000, I},
    {"KERNEL32.dll", "Sleep", kWindows2000, I},
    {"KERNEL32.dll", "TlsAlloc", kWindows2000, I},
    {"KERNEL32.dll", "TlsFree", kWindows2000, I},
    {"KERNEL32.dll", "TlsGetValue", kWindows2000, I},
    {"KERNEL32.dll", "TlsSetValue", kWindows2000, I},
    {"KERNEL32.dll", "VirtualProtect", kWindows2000, I},
    {"KERNEL32.dll", "VirtualQuery", kWindows2000, I},
    {"KERNEL32.dll", "WaitForSingleObject", kWindows2000, I},
    {"KERNEL32.dll", "WideCharToMultiByte", kWindows2000, I},
    {"KERNEL32.dll", "lstrcpynW", kWindows2000, I},
    // The WOW64 question: looked up, and a Windows without it is a 32-bit one.
    {"KERNEL32.dll", "IsWow64Process", kWindowsXpSp2, Reached::LookedUpOptional},

    {"USER32.dll", "AdjustWindowRectEx", kWindows2000, I},
    {"USER32.dll", "BeginPaint", kWindows2000, I},
    {"USER32.dll", "CallNextHookEx", kWindows2000, I},
    {"USER32.dll", "CallWindowProcA", kWindows2000, I},
    {"USER32.dll", "CreateWindowExA", kWindows2000, I},
    {"USER32.dll", "CreateWindowExW", kWindows2000, I},
    {"USER32.dll", "DefWindowProcA", kWindows2000, I},
    {"USER32.dll", "DestroyWindow", kWindows2000, I},
    {"USER32.dll", "DispatchMessageW", kWindows2000, I},
    {"USER32.dll", "DrawFocusRect", kWindows2000, I},
    {"USER32.dll", "DrawFrameControl", kWindows2000, I},
    {"USER32.dll", "DrawTextW", kWindows2000, I},
    {"USER32.dll", "EndPaint", kWindows2000, I},
    {"USER32.dll", "FillRect", kWindows2000, I},
    {"USER32.dll", "FrameRect", kWindows2000, I},
    {"USER32.dll", "GetActiveWindow", kWindows2000, I},
    {"USER32.dll", "GetClassLongA", kWindows2000, I},
    {"USER32.dll", "GetClassNameA", kWindows2000, I},
    {"USER32.dll", "GetDC", kWindows2000, I},
    {"USER32.dll", "GetDesktopWindow", kWindows2000, I},
    {"USER32.dll", "GetFocus", kWindows2000, I},
    {"USER32.dll", "GetKeyState", kWindows2000, I},
    {"USER32.dll", "GetMessageW", kWindows2000, I},
    {"USER32.dll", "GetSysColor", kWindows2000, I},
    {"USER32.dll", "GetSysColorBrush", kWindows2000, I},
    {"USER32.dll", "GetSystemMetrics", kWindows2000, I},
    {"USER32.dll", "GetUpdateRgn", kWindows2000, I},
    {"USER32.dll", "GetWindowLongA", kWindows2000, I},
    {"USER32.dll", "GetWindowRect", kWindows2000, I},
    {"USER32.dll", "InflateRect", kWindows2000, I},
    {"USER32.dll", "IntersectRect", kWindows2000, I},
    {"USER32.dll", "IsChild", kWindows2000, I},
    {"USER32.dll", "IsWindow", kWindows2000, I},
    {"USER32.dll", "IsWindowVisible", kWindows2000, I},
    {"USER32.dll", "LoadCursorA", kWindows2000, I},
    {"USER32.dll", "LoadImageW", kWindows2000, I},
    {"USER32.dll", "MessageBoxW", kWindows2000, I},
    {"USER32.dll", "OffsetRect", kWindows2000, I},
    {"USER32.dll", "RedrawWindow", kWindows2000, I},
    {"USER32.dll", "RegisterClassExA", kWindows2000, I},
    {"USER32.dll", "ReleaseDC", kWindows2000, I},
    {"USER32.dll", "SendMessageW", kWindows2000, I},
    {"USER32.dll", "SetFocus", kWindows2000, I},
    {"USER32.dll", "SetForegroundWindow", kWindows2000, I},
    {"USER32.dll", "SetWindowLongA", kWindows2000, I},
    {"USER32.dll", "SetWindowPos", kWindows2000, I},
    {"USER32.dll", "SetWindowsHookExA", kWindows2000, I},
    {"USER32.dll", "TranslateMessage", kWindows2000, I},
    {"USER32.dll", "UnhookWindowsHookEx", kWindows2000, I},

    // The C run time that every Windows since 2000 carries in its system folder.
    {"msvcrt.dll", "__getmainargs", kWindows2000, I},
    {"msvcrt.dll", "__initenv", kWindows2000, I},
    {"msvcrt.dll", "__mb_cur_max", kWindows2000, I},
    {"msvcrt.dll", "__p__acmdln", kWindows2000, I},
    {"msvcrt.dll", "__p__commode", kWindows2000, I},
    {"msvcrt.dll", "__p__fmode", kWindows2000, I},
    {"msvcrt.dll", "__set_app_type", kWindows2000, I},
    {"msvcrt.dll", "__setusermatherr", kWindows2000, I},
    {"msvcrt.dll", "_amsg_exit", kWindows2000, I},
    {"msvcrt.dll", "_cexit", kWindows2000, I},
    {"msvcrt.dll", "_close", kWindows2000, I},
    {"msvcrt.dll", "_errno", kWindows2000, I},
    {"msvcrt.dll", "_initterm", kWindows2000, I},
    {"msvcrt.dll", "_iob", kWindows2000, I},
    {"msvcrt.dll", "_onexit", kWindows2000, I},
    {"msvcrt.dll", "_read", kWindows2000, I},
    {"msvcrt.dll", "abort", kWindows2000, I},
    {"msvcrt.dll", "atoi", kWindows2000, I},
    {"msvcrt.dll", "calloc", kWindows2000, I},
    {"msvcrt.dll", "exit", kWindows2000, I},
    {"msvcrt.dll", "fprintf", kWindows2000, I},
    {"msvcrt.dll", "fputc", kWindows2000, I},
    {"msvcrt.dll", "fputs", kWindows2000, I},
    {"msvcrt.dll", "free", kWindows2000, I},
    {"msvcrt.dll", "fwrite", kWindows2000, I},
    {"msvcrt.dll", "localeconv", kWindows2000, I},
    {"msvcrt.dll", "malloc", kWindows2000, I},
    {"msvcrt.dll", "memchr", kWindows2000, I},
    {"msvcrt.dll", "memcmp", kWindows2000, I},
    {"msvcrt.dll", "memcpy", kWindows2000, I},
    {"msvcrt.dll", "memmove", kWindows2000, I},
    {"msvcrt.dll", "memset", kWindows2000, I},
    {"msvcrt.dll", "realloc", kWindows2000, I},
    {"msvcrt.dll", "setlocale", kWindows2000, I},
    {"msvcrt.dll", "signal", kWindows2000, I},
    {"msvcrt.dll", "strchr", kWindows2000, I},
    {"msvcrt.dll", "strcmp", kWindows2000, I},
    {"msvcrt.dll", "strerror", kWindows2000, I},
    {"msvcrt.dll", "strlen", kWindows2000, I},
    {"msvcrt.dll", "strncmp", kWindows2000, I},
    {"msvcrt.dll", "vfprintf", kWindows2000, I},
    {"msvcrt.dll", "wcscmp", kWindows2000, I},
    {"msvcrt.dll", "wcslen", kWindows2000, I},

    // The code page of the C locale, for the run time's multibyte conversions: the function
    // where msvcrt.dll has it, else the variable that every msvcrt.dll has.
    {"msvcrt.dll", "___lc_codepage_func", kWindowsXp, Reached::LookedUpOptional},
    {"msvcrt.dll", "__lc_codepage", kWindows2000, Reached::LookedUp},

    // std::random_device of the static C++ run time, which the program never uses: looked up,
    // and the run time reports an error where neither exists.
    {"msvcrt.dll", "rand_s", kWindowsVista, Reached::LookedUpOptional},
    {"advapi32.dll", "SystemFunction036", kWindowsXp, Reached::LookedUpOptional},

    // Loaded from the system folder when a button first opens something, not at start-up:
    // the menu shows without them.
    {"ole32.dll", "CoInitializeEx", kWindows2000, Reached::LookedUp},
    {"shell32.dll", "ShellExecuteW", kWindows2000, Reached::LookedUp},
};

bool SameDll(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

const Function* Row(const std::string& dll, const std::string& name) {
    for (const Function& f : kFunctions) {
        if (name == f.name && (dll.empty() || SameDll(dll, f.dll))) return &f;
    }
    return nullptr;
}

// The program file as the loader sees it: headers, sections, and addresses relative to the
// image (RVAs) turned into places in the file.
class PeFile {
public:
    explicit PeFile(const std::wstring& path) {
        std::ifstream in(path.c_str(), std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes_.size() < sizeof(IMAGE_DOS_HEADER)) return;
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        if (dos == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE) return;
        nt_ = At<IMAGE_NT_HEADERS32>(static_cast<size_t>(dos->e_lfanew));
        if (nt_ == nullptr || nt_->Signature != IMAGE_NT_SIGNATURE ||
            nt_->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
            nt_ = nullptr;
            return;
        }
        const size_t first = static_cast<size_t>(dos->e_lfanew) + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                             nt_->FileHeader.SizeOfOptionalHeader;
        for (WORD i = 0; i < nt_->FileHeader.NumberOfSections; ++i) {
            const auto* section = At<IMAGE_SECTION_HEADER>(first + i * sizeof(IMAGE_SECTION_HEADER));
            if (section != nullptr) sections_.push_back(*section);
        }
    }

    bool Valid() const { return nt_ != nullptr; }
    const IMAGE_OPTIONAL_HEADER32& Optional() const { return nt_->OptionalHeader; }
    const std::vector<char>& Bytes() const { return bytes_; }

    const IMAGE_DATA_DIRECTORY& Directory(int entry) const { return nt_->OptionalHeader.DataDirectory[entry]; }

    template <typename T>
    const T* AtRva(DWORD rva) const {
        for (const IMAGE_SECTION_HEADER& s : sections_) {
            const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size) {
                return At<T>(s.PointerToRawData + (rva - s.VirtualAddress));
            }
        }
        return nullptr;
    }

    std::string StringAtRva(DWORD rva) const {
        const char* s = AtRva<char>(rva);
        if (s == nullptr) return std::string();
        const char* end = bytes_.data() + bytes_.size();
        return std::string(s, std::find(s, end, '\0'));
    }

private:
    template <typename T>
    const T* At(size_t offset) const {
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return nullptr;
        return reinterpret_cast<const T*>(bytes_.data() + offset);
    }

    std::vector<char> bytes_;
    const IMAGE_NT_HEADERS32* nt_ = nullptr;
    std::vector<IMAGE_SECTION_HEADER> sections_;
};

struct Import {
    std::string dll;
    std::string name;  // empty for an import by ordinal
    WORD ordinal = 0;
};

// The import descriptors up to the all-zero one, and for each the names in its lookup table
// (the import address table where a linker left the lookup table out).
std::vector<Import> Imports(const PeFile& file) {
    std::vector<Import> imports;
    const DWORD directory = file.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT).VirtualAddress;
    if (directory == 0) return imports;
    for (DWORD at = directory;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* descriptor = file.AtRva<IMAGE_IMPORT_DESCRIPTOR>(at);
        if (descriptor == nullptr || descriptor->Name == 0) break;
        const std::string dll = file.StringAtRva(descriptor->Name);
        const DWORD table = descriptor->OriginalFirstThunk != 0 ? descriptor->OriginalFirstThunk : descriptor->FirstThunk;
        for (DWORD thunk = table;; thunk += sizeof(IMAGE_THUNK_DATA32)) {
            const auto* entry = file.AtRva<IMAGE_THUNK_DATA32>(thunk);
            if (entry == nullptr || entry->u1.AddressOfData == 0) break;
            if (IMAGE_SNAP_BY_ORDINAL32(entry->u1.Ordinal)) {
                imports.push_back({dll, std::string(), static_cast<WORD>(IMAGE_ORDINAL32(entry->u1.Ordinal))});
            } else {
                // IMAGE_IMPORT_BY_NAME: a two-byte hint, then the name.
                imports.push_back({dll, file.StringAtRva(entry->u1.AddressOfData + sizeof(WORD))});
            }
        }
    }
    return imports;
}

// The names that the program carries as text and that a system DLL exports: the functions it
// looks up with GetProcAddress. The imports' own name entries are among them; the caller
// leaves those out.
std::set<std::string> ExportedNamesInFile(const PeFile& file) {
    static const wchar_t* const kSystemDlls[] = {L"kernel32.dll", L"user32.dll", L"gdi32.dll",  L"shell32.dll",
                                                 L"ole32.dll",    L"advapi32.dll", L"shlwapi.dll", L"comctl32.dll",
                                                 L"oleaut32.dll", L"msvcrt.dll", L"ntdll.dll"};
    std::vector<HMODULE> dlls;
    for (const wchar_t* name : kSystemDlls) {
        if (HMODULE dll = LoadLibraryW(name)) dlls.push_back(dll);
    }
    std::set<std::string> names;
    const std::vector<char>& bytes = file.Bytes();
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (std::isalnum(c) || c == '_') continue;
        if (c == 0 && i - start >= 4 && !std::isdigit(static_cast<unsigned char>(bytes[start]))) {
            const std::string candidate(bytes.data() + start, i - start);
            for (HMODULE dll : dlls) {
                if (GetProcAddress(dll, candidate.c_str()) != nullptr) {
                    names.insert(candidate);
                    break;
                }
            }
        }
        start = i + 1;
    }
    for (HMODULE dll : dlls) FreeLibrary(dll);
    return names;
}

std::string Describe(const Version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) +
           (v.servicePack ? " SP" + std::to_string(v.servicePack) : std::string());
}

class ProgramFile : public ::testing::Test {
protected:
    PeFile file_{kProgram};
};

TEST_F(ProgramFile, AsksForNoSystemNewerThanWindows2000) {
    ASSERT_TRUE(file_.Valid()) << "not a 32-bit PE file";
    const IMAGE_OPTIONAL_HEADER32& header = file_.Optional();
    EXPECT_TRUE((Version{header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion, 0} <= kFloor))
        << "operating system version " << header.MajorOperatingSystemVersion << "."
        << header.MinorOperatingSystemVersion;
    EXPECT_TRUE((Version{header.MajorSubsystemVersion, header.MinorSubsystemVersion, 0} <= kFloor))
        << "subsystem version " << header.MajorSubsystemVersion << "." << header.MinorSubsystemVersion;
}

TEST_F(ProgramFile, ImportsOnlyWhatWindows2000Has) {
    ASSERT_TRUE(file_.Valid());
    const std::vector<Import> imports = Imports(file_);
    ASSERT_FALSE(imports.empty()) << "no import table found";
    for (const Import& import : imports) {
        SCOPED_TRACE(import.dll + "!" + import.name);
        EXPECT_FALSE(import.name.empty()) << "imported by ordinal " << import.ordinal
                                          << ": the name, and so the first version, is unknown";
        if (import.name.empty()) continue;
        const Function* row = Row(import.dll, import.name);
        EXPECT_NE(row, nullptr) << "imported, but not in the table: look up the first Windows version that has "
                                << import.dll << "!" << import.name << " and add it";
        if (row == nullptr) continue;
        EXPECT_EQ(row->reached, Reached::Imported)
            << "the table says the program looks it up when first needed; imported, it is bound at start-up";
        EXPECT_TRUE(row->since <= kFloor) << "first in Windows " << Describe(row->since)
                                          << ": the program would not start on an older Windows";
    }
    // The loader binds delay-loaded imports lazily, but binds them all the same.
    EXPECT_EQ(file_.Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT).VirtualAddress, 0u)
        << "delay-loaded imports: read them too";
}

TEST_F(ProgramFile, LooksUpOnlyWhatWindows2000HasOrWhatItCanDoWithout) {
    ASSERT_TRUE(file_.Valid());
    std::set<std::string> imported;
    for (const Import& import : Imports(file_)) imported.insert(import.name);
    std::set<std::string> lookedUp;
    for (const std::string& name : ExportedNamesInFile(file_)) {
        if (imported.count(name) == 0) lookedUp.insert(name);
    }
    for (const std::string& name : lookedUp) {
        SCOPED_TRACE(name);
        const Function* row = Row(std::string(), name);
        EXPECT_NE(row, nullptr) << "the program carries the name of a system function it does not import, so "
                                   "it looks it up: find the first Windows version that has "
                                << name << " and add it to the table";
        if (row == nullptr) continue;
        EXPECT_NE(row->reached, Reached::Imported) << "the table says imported, but it is not";
        if (row->reached == Reached::LookedUp) {
            EXPECT_TRUE(row->since <= kFloor) << "first in Windows " << Describe(row->since);
        }
    }
    // And the table lists nothing that the program no longer reaches.
    for (const Function& f : kFunctions) {
        SCOPED_TRACE(std::string(f.dll) + "!" + f.name);
        EXPECT_TRUE(imported.count(f.name) == 1 || lookedUp.count(f.name) == 1)
            << "in the table, but the program neither imports nor looks it up";
    }
}

}  // namespace
