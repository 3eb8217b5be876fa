# The Windows backend: the real Win32 calls.
set(PLATFORM_CORE_SOURCES
  ${PLATFORM_HEADERS} ${PLATFORM_COMMON_CORE_SOURCES}
  win32/codepage.cpp win32/errors.cpp win32/file_replace.cpp win32/files.cpp win32/folders.cpp
  win32/markers.cpp win32/process.cpp win32/registry.cpp win32/win32_internal.h)
add_library(corvid_platform_core STATIC ${PLATFORM_CORE_SOURCES})
target_link_libraries(corvid_platform_core PUBLIC setupapi shell32 advapi32 user32)

set(PLATFORM_SOURCES
  ${PLATFORM_COMMON_SOURCES}
  win32/application.cpp win32/content.cpp win32/field_mark.cpp win32/image_decode.cpp win32/dialog_template.cpp win32/dialog_template.h win32/com.h win32/common_dialogs.cpp win32/common_dialogs.h win32/modal.cpp
  win32/user32.cpp win32/user32.h win32/windowing.cpp win32/tooltips.cpp win32/tooltip_calls.cpp)
add_library(corvid_platform STATIC ${PLATFORM_SOURCES})
target_link_libraries(corvid_platform PUBLIC corvid_platform_core corvid_res comctl32 comdlg32 ole32 shell32 windowscodecs bcrypt)
