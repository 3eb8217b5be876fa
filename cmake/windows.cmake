# The Windows build's libraries: JsonCpp and SQLite 3 as built by tools/windows-deps.sh
enable_language(RC)
# into a prefix that CMAKE_PREFIX_PATH names.
find_package(jsoncpp CONFIG REQUIRED)
add_library(corvid_jsoncpp INTERFACE)
if(TARGET jsoncpp_static)
  target_link_libraries(corvid_jsoncpp INTERFACE jsoncpp_static)
else()
  target_link_libraries(corvid_jsoncpp INTERFACE JsonCpp::JsonCpp)
endif()

find_path(SQLITE3_INCLUDE_DIR sqlite3.h REQUIRED)
find_library(SQLITE3_LIBRARY NAMES sqlite3 REQUIRED)
add_library(corvid_sqlite3 INTERFACE)
target_include_directories(corvid_sqlite3 INTERFACE ${SQLITE3_INCLUDE_DIR})
target_link_libraries(corvid_sqlite3 INTERFACE ${SQLITE3_LIBRARY})

# The template cabinet and the icon are drawn by the Linux build's tools (Qt's painter):
# tools/build-windows.sh makes them in a host build and names its folder here.
set(CORVID_HOST_RESOURCES "" CACHE PATH "Folder holding template.cab and corvid.ico from a host build")
if(NOT EXISTS "${CORVID_HOST_RESOURCES}/template.cab" OR NOT EXISTS "${CORVID_HOST_RESOURCES}/corvid.ico")
  message(FATAL_ERROR "CORVID_HOST_RESOURCES must name a folder with template.cab and corvid.ico "
                      "(tools/build-windows.sh makes them)")
endif()
