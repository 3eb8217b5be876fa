# The manifest fuzzer (fuzz/) is a project of its own built with clang, because libFuzzer
# and its coverage come with clang. When clang++ with libFuzzer is there, every build
# brings it up to date into build/fuzz/; the test `manifest_fuzz` runs it briefly on the
# seed corpus (and is skipped without it).
find_program(CORVID_CLANGXX NAMES clang++ clang++-14)
set(CORVID_FUZZER "")
set(CORVID_SCENE_FUZZER "")
if(CORVID_CLANGXX)
  execute_process(COMMAND ${CORVID_CLANGXX} -print-file-name=libclang_rt.fuzzer-x86_64.a
                  OUTPUT_VARIABLE fuzzer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(IS_ABSOLUTE "${fuzzer_runtime}" AND EXISTS "${fuzzer_runtime}")
    include(ExternalProject)
    set(launcher "")
    if(CCACHE_PROGRAM)
      set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
    endif()
    ExternalProject_Add(manifest-fuzzer
      SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
      BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
      CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CORVID_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo ${launcher}
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON)
    set(CORVID_FUZZER ${CMAKE_BINARY_DIR}/fuzz/manifest_fuzzer)
    set(CORVID_SCENE_FUZZER ${CMAKE_BINARY_DIR}/fuzz/scene_fuzzer)
  endif()
endif()
add_test(NAME manifest_fuzz COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run.sh "${CORVID_FUZZER}" 45)
set_tests_properties(manifest_fuzz PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
# The live preview's scene built from the same seed manifests (test `scene_fuzz`).
add_test(NAME scene_fuzz COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run.sh "${CORVID_SCENE_FUZZER}" 45)
set_tests_properties(scene_fuzz PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
