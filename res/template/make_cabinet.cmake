# Builds the template cabinet: draws the images, adds the manifest and the package
# description, and packs the folder's files (no sub-folders) with MSZIP compression.
# Called with -DART= -DSRC= -DDIR= -DCAB= -DGCAB=.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND "${ART}" "${DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "drawing the template images failed: ${rc}")
endif()
file(COPY "${SRC}/manifest.json" "${SRC}/OSD401F.OSD" DESTINATION "${DIR}")

file(GLOB names RELATIVE "${DIR}" "${DIR}/*")
list(SORT names)
list(LENGTH names count)
if(NOT count EQUAL 122)
  message(FATAL_ERROR "the template holds ${count} files, not 122")
endif()
set(paths)
foreach(name IN LISTS names)
  list(APPEND paths "${DIR}/${name}")
endforeach()

file(REMOVE "${CAB}")
execute_process(COMMAND "${GCAB}" -c -z -n "${CAB}" ${paths} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${CAB}")
  message(FATAL_ERROR "gcab failed: ${rc}")
endif()
