# Fuzzing build (ROBOKIT_FUZZ, clang only, in a build folder of its own): every library is
# compiled with the fuzzer's coverage hooks and AddressSanitizer and UndefinedBehaviorSanitizer;
# only the targets link libFuzzer's main. -O1 keeps the runs fast enough to find something in
# the short CI budget while keeping assertions (Debug, no NDEBUG). The "function" check is left
# out: clang 14 cannot emit its prologue data beside the fuzzer's coverage sections in coroutines.
if(ROBOKIT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ROBOKIT_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzz_targets)
endif()

# robokit_fuzz(NAME <target> SOURCES <files> DEPS <targets...>)
# One libFuzzer executable; its seed corpus is fuzz/corpus/<target>/. Every target is listed in
# <build>/fuzz/targets.txt, which scripts/fuzz.sh runs.
function(robokit_fuzz)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${ARG_NAME})
  set_property(GLOBAL APPEND PROPERTY ROBOKIT_FUZZ_TARGETS ${ARG_NAME})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/fuzz/corpus/${ARG_NAME})
    message(FATAL_ERROR "robokit_fuzz: ${ARG_NAME} has no seed corpus in fuzz/corpus/${ARG_NAME}/")
  endif()
endfunction()
