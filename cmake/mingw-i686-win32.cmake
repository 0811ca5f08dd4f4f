# The build of DiscMenu.exe: win32 thread model. Its static run time imports nothing that
# Windows 2000 lacks; the posix model's (winpthreads) needs Vista's GetTickCount64.
set(DISCMENU_THREAD_MODEL win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686-common.cmake)
