# Project-wide build rules: warnings, static runtime, sanitizers, tests.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT TAVIN_PCH)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# The Windows tree is built without debug information: a test failure is told by its assertion and a
# crash by the symbol table, and full debug information made every test program some 80 MB for the
# linker to write. The host trees keep theirs (sanitizer reports, profiles).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
endif()

if(WIN32)
  enable_language(RC)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  # Programs and the DLL must run without any mingw runtime DLL beside them.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# Third-party libraries built by the set-up script (in the host trees, sources they compile).
set(TAVIN_DEPS "$ENV{TAVIN_DEPS}" CACHE PATH "Third-party libraries built by scripts/setup.sh")
if(NOT TAVIN_DEPS)
  message(FATAL_ERROR "TAVIN_DEPS is not set: run scripts/setup.sh, or configure through scripts/build.sh")
endif()

if(TAVIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Coverage for libFuzzer in every library the fuzz targets link, not only in the targets.
if(TAVIN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Our own code is warning-free; third-party code is built without these flags.
function(tavin_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The host program that writes a delivered file's import tables as a loader wants them, and lists
# what it delay-loads (cmake/ImportTables.cpp).
if(WIN32)
  find_program(TAVIN_HOST_CXX NAMES g++ c++ REQUIRED)
  set(TAVIN_IMPORT_TABLES ${CMAKE_BINARY_DIR}/host/ImportTables)
  add_custom_command(OUTPUT ${TAVIN_IMPORT_TABLES}
    COMMAND ${TAVIN_HOST_CXX} -std=c++17 -O2 -Wall -Wextra -Werror -o ${TAVIN_IMPORT_TABLES}
            ${CMAKE_CURRENT_LIST_DIR}/ImportTables.cpp
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ImportTables.cpp VERBATIM)
  add_custom_target(tavin_import_tables DEPENDS ${TAVIN_IMPORT_TABLES})
  include(${CMAKE_CURRENT_LIST_DIR}/TavinDelayLoad.cmake)
endif()

# What a user gets: the program or DLL optimised and stripped, its debug information moved to
# <file>.debug beside it (found again by debuggers through the debug link). Sections start on page
# boundaries in the file as in memory, so a loader can map the image instead of reading it in, the
# libraries it imports are named as they lie on disk, so a loader on a case-sensitive file system
# finds each at once, and its delay-import table is declared in its header.
function(tavin_deliver target)
  target_link_options(${target} PRIVATE -Wl,--file-alignment,0x1000)
  add_dependencies(${target} tavin_import_tables)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${TAVIN_IMPORT_TABLES} deliver $<TARGET_FILE:${target}>
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# Third-party libraries cross-built by the set-up script.
function(tavin_import_static name libfile incdir)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${libfile}"
                        INTERFACE_INCLUDE_DIRECTORIES "${incdir}")
endfunction()

# Test programs only check behaviour: in the optimised tree they are compiled lightly optimised,
# which halves their compile time (the cold build runs on two cores).
function(tavin_light_build target)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    # A tree built without the optimiser (the 32-bit tree a 64-bit machine only compiles) stays so.
    if(NOT CMAKE_CXX_FLAGS_RELEASE MATCHES "-O0")
      target_compile_options(${target} PRIVATE -Og)
    endif()
    set_property(TARGET ${target} PROPERTY TAVIN_LIGHT_BUILD TRUE)
  endif()
endfunction()

macro(tavin_setup_testing)
  enable_testing()
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(_gtest_target gtest gtest_main gmock gmock_main)
    tavin_light_build(${_gtest_target})
  endforeach()
  if(WIN32)
    # Each Windows test program runs under Wine; the runner owns the prefix and the display.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run)
    # Test slots for `ctest --preset windows -j N`, one a core (scripts/test.sh writes its own).
    cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
    execute_process(COMMAND bash -c ". scripts/slots.sh && tavin_write_slot_file \"$1\" \"$(TAVIN_TEST_SLOTS=$2 tavin_slot_count)\""
                            _ ${CMAKE_BINARY_DIR}/test-slots.json ${_cores}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endmacro()

# The guard heap of lifetime tests (framework/ui/tests/support/GuardHeap.h): a test program opts in
# by listing these among its SOURCES; it replaces the program's operator new and delete.
set(TAVIN_GUARD_HEAP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../framework/ui/tests/support/GuardHeap.cpp)
cmake_path(NORMAL_PATH TAVIN_GUARD_HEAP_SOURCES)

# tavin_add_test(<name> [GUI] SOURCES ... [LIBS ...] [TIMEOUT s] [LABELS ...])
# One GoogleTest program, run as one CTest test (under Wine in the Windows tree, in a test slot of
# its own: a prefix, a wine server and a display that no other program uses meanwhile).
# GUI: the program shows windows, takes focus or reads the screen (label "gui").
function(tavin_add_test name)
  if(TAVIN_FUZZ)
    return() # the fuzz tree's tests are its fuzz targets run over their corpora (fuzz/)
  endif()
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  tavin_strict(${name})
  tavin_light_build(${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "TAVIN_TEST_TIMEOUT=${T_TIMEOUT}")
  if(WIN32)
    # Slots run the costliest programs first, so that no long one starts last: before CTest has
    # measured them, a GUI program's cost is guessed from its number of sources.
    list(LENGTH T_SOURCES cost)
    if(T_GUI)
      math(EXPR cost "${cost} * 10")
    endif()
    set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS wine:1 COST ${cost})
  endif()
  if(T_GUI)
    list(APPEND T_LABELS gui)
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# tavin_test_at_screen_dpi(<name> <dpi>... FILTER <gtest pattern>...)
# More CTest tests of a test program, <name>_at_<dpi>dpi for each resolution: the given tests run on
# a screen really at it (scripts/wine-run's twin prefix, chosen by TAVIN_SCREEN_DPI), where fonts
# convert points at it and the system's metrics follow it, as no injected DPI makes them do. Call it
# after the program's own test properties are set: each run takes its time-out, cost, labels and
# working folder.
function(tavin_test_at_screen_dpi name)
  if(NOT WIN32 OR TAVIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "" "FILTER" ${ARGN})
  set(dpis ${T_UNPARSED_ARGUMENTS})
  if(NOT T_FILTER OR NOT dpis)
    message(FATAL_ERROR "tavin_test_at_screen_dpi(${name}): no resolution or no FILTER")
  endif()
  list(JOIN T_FILTER ":" filter)
  get_test_property(${name} TIMEOUT timeout)
  get_test_property(${name} COST cost)
  get_test_property(${name} LABELS labels)
  if(NOT labels)
    set(labels "")
  endif()
  get_test_property(${name} WORKING_DIRECTORY folder)
  foreach(dpi IN LISTS dpis)
    set(test ${name}_at_${dpi}dpi)
    add_test(NAME ${test} COMMAND ${name} --gtest_color=no --gtest_filter=${filter})
    # A filter that no longer matches (a test renamed) must not pass as an empty run. The run starts
    # beside its program rather than last, where a long one would hold up the whole run's end.
    set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout} RESOURCE_GROUPS wine:1 COST ${cost}
      LABELS "${labels};dpi"
      ENVIRONMENT "TAVIN_TEST_TIMEOUT=${timeout};TAVIN_SCREEN_DPI=${dpi}"
      FAIL_REGULAR_EXPRESSION "Running 0 tests")
    if(folder)
      set_tests_properties(${test} PROPERTIES WORKING_DIRECTORY ${folder})
    endif()
  endforeach()
endfunction()

# tavin_test_on_two_screens(<name> <test> FILTER <gtest pattern>...)
# Another CTest test, <test>, of a test program: the given tests run on a display of two screens of
# their own (scripts/wine-run, TAVIN_XVFB_SCREENS): a primary of 1024 x 768 and a larger second of
# 1280 x 1024, both from the origin, so that a point at x >= 1024 lies on the second only. In the
# program's own run those tests skip.
function(tavin_test_on_two_screens name test)
  if(NOT WIN32 OR TAVIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "" "FILTER" ${ARGN})
  if(NOT T_FILTER)
    message(FATAL_ERROR "tavin_test_on_two_screens(${name}): no FILTER")
  endif()
  list(JOIN T_FILTER ":" filter)
  add_test(NAME ${test} COMMAND ${name} --gtest_color=no --gtest_filter=${filter})
  set_tests_properties(${test} PROPERTIES TIMEOUT 600 RESOURCE_GROUPS wine:1 LABELS gui
    ENVIRONMENT "TAVIN_TEST_TIMEOUT=600;TAVIN_XVFB_SCREENS=1024x768x24 1280x1024x24"
    FAIL_REGULAR_EXPRESSION "Running 0 tests")
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/TavinResources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TavinColdBuild.cmake)
