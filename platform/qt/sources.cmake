# The Linux backend: Qt 6 and POSIX standing in for the Win32 calls.
set(PLATFORM_CORE_SOURCES
  ${PLATFORM_HEADERS} ${PLATFORM_COMMON_CORE_SOURCES}
  qt/cabinet.cpp qt/codepage.cpp qt/errors.cpp qt/file_replace.cpp qt/fileops.cpp qt/files.cpp
  qt/folders.cpp qt/msgwindow.cpp qt/mutex.cpp qt/process.cpp qt/profile.cpp
  qt/registry.cpp qt/resources.cpp qt/sys_internal.h qt/unix_marker.cpp qt/unix_marker.h)
add_library(corvid_platform_core STATIC ${PLATFORM_CORE_SOURCES})
target_link_libraries(corvid_platform_core PUBLIC Qt6::Core PkgConfig::MSPACK)

set(PLATFORM_SOURCES
  ${PLATFORM_COMMON_SOURCES} qt_access.h
  qt/accelerators.cpp qt/app_icon.cpp qt/app_icon.h qt/application.cpp qt/content.cpp qt/image_decode.cpp
  qt/controls.cpp qt/create_control.cpp qt/dialog.cpp qt/modal.cpp qt/paint.cpp qt/timer.cpp
  qt/window.cpp qt/window_internal.h)
add_library(corvid_platform STATIC ${PLATFORM_SOURCES})
target_link_libraries(corvid_platform PUBLIC corvid_platform_core Qt6::Gui Qt6::Widgets Qt6::DBus)
# PNG images are read with libpng row by row (a huge PNG never lies in memory whole).
find_package(PNG REQUIRED)
target_link_libraries(corvid_platform PRIVATE PNG::PNG)
# Dialogs are built from res/'s control tables.
target_link_libraries(corvid_platform PUBLIC corvid_res)
