# The portable zip: the files the installer installs (the .exe alone: the C and C++
# runtimes are linked in), under one folder at the zip's root. The same .exe gives the
# same zip: the entries in name order, every file time the release date's midnight
# (UTC), no owners or Unix times (zip -X).
#   cmake -DEXE=... -DFOLDER=... -DSTAGE=... -DZIP=... -DZIP_PROGRAM=... -DDATE=YYYY-MM-DD -P make_zip.cmake
foreach(var EXE FOLDER STAGE ZIP ZIP_PROGRAM DATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_zip.cmake needs -D${var}")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/${FOLDER})
file(COPY_FILE ${EXE} ${STAGE}/${FOLDER}/corvid-theme-maker.exe)

file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)
set(paths)
foreach(entry ${entries})
  list(APPEND paths ${STAGE}/${entry})
endforeach()
execute_process(COMMAND touch -h -d "${DATE} 00:00:00 UTC" ${paths} COMMAND_ERROR_IS_FATAL ANY)

list(JOIN entries "\n" listing)
file(WRITE ${STAGE}.list "${listing}\n")
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -X -q -9 -D ${ZIP} -@
                INPUT_FILE ${STAGE}.list WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
