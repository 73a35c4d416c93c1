# What makes a cold build (CI, two cores) fast; a developer's tree keeps what ccache shares.
#
# Precompiled headers (TAVIN_PCH): the system headers, the test framework and the window framework's
# main header take about half of each translation unit's compile time. One header is precompiled per
# set of compile flags and shared by every target of that set. A precompiled header differs on every
# build, so ccache cannot share what includes one: the tree compiles without ccache while it is on.
#
# Unity builds (TAVIN_UNITY): each target compiles its sources in batches, one translation unit a
# batch, so the templates and inline functions that every source instantiates are compiled once a
# batch. File-local names must then differ between the sources of one target. A source with a
# file-scope using-directive or using-declaration compiles on its own, since it would reach every
# source after it in the batch.

# <windows.h> comes only through the framework's header, which removes the Win32 macros that would
# rename its methods; portable code never sees it.
set(_tavin_pch_common <algorithm> <functional> <map> <memory> <string> <vector>)
set(_tavin_pch_framework "${PROJECT_SOURCE_DIR}/framework/ui/Forms.h")
set(_tavin_pch_tests <gtest/gtest.h> <gmock/gmock.h>)

# True in out when target links lib, directly or through other targets of the project.
function(_tavin_links target lib out)
  set(found FALSE)
  set(queue ${target})
  set(seen "")
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    get_target_property(libs ${t} LINK_LIBRARIES)
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS libs interface)
      if(l STREQUAL lib)
        set(found TRUE)
      elseif(TARGET ${l})
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_tavin_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    if(NOT sub MATCHES "/_deps/")
      _tavin_targets_below(${sub} more)
      list(APPEND targets ${more})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# A target that only compiles the precompiled header of one flag set, for the others to reuse.
function(_tavin_pch_holder name light)
  file(WRITE ${CMAKE_BINARY_DIR}/pch/${name}.cpp "")
  add_library(${name} STATIC ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  tavin_strict(${name})
  if(light)
    tavin_light_build(${name})
  endif()
endfunction()

# Our targets compile in batches of sources. Within a batch, gcc takes every source but the first
# for a header, and warns of a test fixture in an anonymous namespace as it would in a header.
function(_tavin_unity_build targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    target_compile_options(${t} PRIVATE $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
      if(path MATCHES "\\.cpp$" AND EXISTS ${path})
        file(STRINGS ${path} directives REGEX "^using (namespace |[A-Za-z_]*::)" LIMIT_COUNT 1)
        if(directives)
          set_source_files_properties(${path} TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Gives every C++ target its unity build and, in the Windows tree, the precompiled header of its flag
# set; called once, after all targets are defined. The native and fuzz trees build beside the Windows
# tree's tests on a cold machine, so they batch their sources too.
function(tavin_tune_cold_build)
  _tavin_targets_below(${PROJECT_SOURCE_DIR} targets)
  if(TAVIN_UNITY)
    _tavin_unity_build("${targets}")
  endif()
  if(NOT TAVIN_PCH OR NOT WIN32)
    return()
  endif()
  _tavin_pch_holder(tavin_pch_lib FALSE framework_ui)
  _tavin_pch_holder(tavin_pch_gui_tests TRUE framework_ui GTest::gmock)
  _tavin_pch_holder(tavin_pch_tests TRUE GTest::gmock)
  target_precompile_headers(tavin_pch_lib PRIVATE
    ${_tavin_pch_common} ${_tavin_pch_framework})
  target_precompile_headers(tavin_pch_gui_tests PRIVATE
    ${_tavin_pch_common} ${_tavin_pch_tests} ${_tavin_pch_framework})
  target_precompile_headers(tavin_pch_tests PRIVATE
    ${_tavin_pch_common} ${_tavin_pch_tests})
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(light ${t} TAVIN_LIGHT_BUILD)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$" OR t MATCHES "^tavin_pch_")
      continue()
    endif()
    _tavin_links(${t} framework_ui gui)
    _tavin_links(${t} GTest::gmock tests)
    if(light AND gui)
      target_precompile_headers(${t} REUSE_FROM tavin_pch_gui_tests)
    elseif(light AND tests)
      target_precompile_headers(${t} REUSE_FROM tavin_pch_tests)
    elseif(NOT light AND gui)
      target_precompile_headers(${t} REUSE_FROM tavin_pch_lib)
    elseif(t STREQUAL framework_ui)
      target_precompile_headers(${t} PRIVATE ${_tavin_pch_common} ${_tavin_pch_framework})
    endif()
  endforeach()
endfunction()
