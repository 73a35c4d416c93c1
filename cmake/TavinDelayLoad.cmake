# Delivered modules delay-load the system libraries that not every system the tool runs on keeps
# among its known libraries (the "delay" lines of app/tests/SystemLibraries.txt): the loader would
# look for those in the program's own folder first, before any code of ours runs. Each is bound at
# its first call instead, and the module's delay-load hook (SystemLibraryDelayLoad.cpp) loads it by
# its full path in the system folder.

set(TAVIN_SYSTEM_LIBRARIES ${CMAKE_CURRENT_LIST_DIR}/../app/tests/SystemLibraries.txt)
cmake_path(NORMAL_PATH TAVIN_SYSTEM_LIBRARIES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAVIN_SYSTEM_LIBRARIES})
set(TAVIN_DELAY_IMPORT_DIR ${CMAKE_BINARY_DIR}/delay-import)
set(TAVIN_DELAY_LOAD_HOOK ${CMAKE_CURRENT_LIST_DIR}/SystemLibraryDelayLoad.cpp)

# One delay-import library per delayed system library, each under the name of its import library
# (libgdiplus.a for gdiplus.dll), in a folder of their own.
function(tavin_make_delay_import_libraries)
  file(STRINGS ${TAVIN_SYSTEM_LIBRARIES} entries REGEX "^[^#].* delay$")
  set(symbol_prefix "")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(symbol_prefix "_")
  endif()
  set(outputs)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE " .*" "" library "${entry}")
    string(REGEX REPLACE "\\.[^.]*$" "" name "${library}")
    execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=lib${name}.a OUTPUT_VARIABLE import_library
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${import_library}")
      message(FATAL_ERROR "${TAVIN_SYSTEM_LIBRARIES}: the toolchain has no import library for ${library}")
    endif()
    set(output ${TAVIN_DELAY_IMPORT_DIR}/lib${name}.a)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DOBJCOPY=${CMAKE_OBJCOPY} -DIMPORT_LIBRARY=${import_library}
              -DLIBRARY=${library} -DSYMBOL_PREFIX=${symbol_prefix} -DOUTPUT=${output}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/DelayImportLibrary.cmake
      DEPENDS ${import_library} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/DelayImportLibrary.cmake ${TAVIN_SYSTEM_LIBRARIES}
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(tavin_delay_import_libraries DEPENDS ${outputs})
  set_property(GLOBAL PROPERTY TAVIN_DELAY_IMPORT_LIBRARIES ${outputs})
endfunction()
tavin_make_delay_import_libraries()

# The hook, compiled into the target on its own: it places the table's end in a section of its own,
# and the runtime's header it includes may be read once per translation unit only.
function(tavin_add_delay_load_hook target)
  target_sources(${target} PRIVATE ${TAVIN_DELAY_LOAD_HOOK})
  set_source_files_properties(${TAVIN_DELAY_LOAD_HOOK} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../framework/ui)
endfunction()

# The target links the delayed system libraries it uses through their delay-import libraries, found
# before the toolchain's import libraries of the same names, and carries the hook that loads them.
function(tavin_delay_load_system_libraries target)
  get_property(libraries GLOBAL PROPERTY TAVIN_DELAY_IMPORT_LIBRARIES)
  target_link_directories(${target} BEFORE PRIVATE ${TAVIN_DELAY_IMPORT_DIR})
  add_dependencies(${target} tavin_delay_import_libraries)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${libraries})
  tavin_add_delay_load_hook(${target})
endfunction()
