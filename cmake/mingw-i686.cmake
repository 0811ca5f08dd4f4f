# The build of the tests and their helpers: posix thread model, since GoogleTest needs
# std::mutex. DiscMenu.exe itself is built with mingw-i686-win32.cmake (see CMakeLists.txt).
set(DISCMENU_THREAD_MODEL posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686-common.cmake)
