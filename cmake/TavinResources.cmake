# Resources linked into a program or DLL (a static library would drop them at link time).

# Writes one .rc of the given lines and adds it to target; deps are the files it embeds, so that a
# change to one of them links it again.
function(_tavin_add_rc target tag lines deps)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
    message(FATAL_ERROR "${target}: resources need a program or a DLL, not a ${type}")
  endif()
  get_property(count TARGET ${target} PROPERTY TAVIN_RC_COUNT)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(TARGET ${target} PROPERTY TAVIN_RC_COUNT ${count})
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_${tag}_${count}.rc")
  file(CONFIGURE OUTPUT "${rc}" CONTENT "${lines}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${deps}")
endfunction()

# The host program that converts a form's text to its binary form (cmake/FormToBinary.cpp), built
# from the framework's portable core; the first form of the tree adds it.
function(_tavin_form_converter result)
  set(tool ${CMAKE_BINARY_DIR}/host/FormToBinary)
  if(NOT TARGET tavin_form_to_binary)
    get_target_property(sources framework_core SOURCES)
    get_target_property(folder framework_core SOURCE_DIR)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM sources PREPEND "${folder}/")
    file(GLOB headers "${folder}/*.h")
    add_custom_command(OUTPUT ${tool}
      COMMAND ${TAVIN_HOST_CXX} -std=c++20 -O0 -Wall -Wextra -Werror -I${folder} -o ${tool}
              ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/FormToBinary.cpp ${sources} -lpcre16 -pthread
      DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/FormToBinary.cpp ${sources} ${headers} VERBATIM)
    add_custom_target(tavin_form_to_binary DEPENDS ${tool})
  endif()
  set(${result} ${tool} PARENT_SCOPE)
endfunction()

# tavin_add_form_resources(<target> <form file>...)
# Embeds each form, converted from its text to the binary form at build time (a form with an error
# fails the build), as RCDATA named after the class of its root object, in upper case
# ("object MainForm: TMainForm" gives TMAINFORM), where the framework's form reading looks for it.
function(tavin_add_form_resources target)
  _tavin_form_converter(converter)
  set(lines "")
  set(deps "")
  foreach(form IN LISTS ARGN)
    get_filename_component(path "${form}" ABSOLUTE)
    file(STRINGS "${path}" header ENCODING UTF-8 LIMIT_COUNT 1 REGEX "^[ \t]*(object|inherited|inline)[ \t]")
    if(NOT header MATCHES "^[ \t]*(object|inherited|inline)[ \t]+[A-Za-z0-9_]*[ \t]*:[ \t]*([A-Za-z_][A-Za-z0-9_]*)")
      message(FATAL_ERROR "${form}: the first object line names no class ('object Name: TClass')")
    endif()
    string(TOUPPER "${CMAKE_MATCH_2}" name)
    set(binary "${CMAKE_CURRENT_BINARY_DIR}/${target}_forms/${name}.bin")
    add_custom_command(OUTPUT "${binary}"
      COMMAND ${converter} "${path}" "${binary}"
      DEPENDS "${path}" ${converter} VERBATIM)
    string(APPEND lines "${name} RCDATA \"${binary}\"\n")
    list(APPEND deps "${binary}")
    # The class name is read here: a renamed class configures again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
  endforeach()
  _tavin_add_rc(${target} forms "${lines}" "${deps}")
  add_dependencies(${target} tavin_form_to_binary)
endfunction()

# tavin_add_resources(<target> <TYPE> <NAME>=<file>... [<TYPE> <NAME>=<file>...]...)
# Embeds files as resources of the type last named (BITMAP, RCDATA, ICON...). A NAME of digits
# is a resource number.
#   tavin_add_resources(app BITMAP INFO=info.bmp ERROR=error.bmp RCDATA LOGO=logo.png)
function(tavin_add_resources target)
  set(type "")
  set(lines "")
  set(deps "")
  foreach(arg IN LISTS ARGN)
    if(arg MATCHES "^([A-Za-z0-9_]+)=(.+)$")
      if(NOT type)
        message(FATAL_ERROR "tavin_add_resources(${target}): a resource type must come before ${arg}")
      endif()
      get_filename_component(path "${CMAKE_MATCH_2}" ABSOLUTE)
      string(APPEND lines "${CMAKE_MATCH_1} ${type} \"${path}\"\n")
      list(APPEND deps "${path}")
    elseif(arg MATCHES "^[A-Z_]+$")
      set(type "${arg}")
    else()
      message(FATAL_ERROR "tavin_add_resources(${target}): '${arg}' is neither a type nor NAME=file")
    endif()
  endforeach()
  _tavin_add_rc(${target} resources "${lines}" "${deps}")
endfunction()
