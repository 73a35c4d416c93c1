# Writes the delay-import library of a system library from the toolchain's import library: every
# function the import library offers, bound at its first call through the runtime's delay-load
# helper instead of by the loader at start. Data exports (a cell without a call thunk) cannot be
# delay-loaded and are left out, so that a use of one still links against the load-time import.
#   cmake -DNM=<nm> -DDLLTOOL=<dlltool> -DOBJCOPY=<objcopy> -DIMPORT_LIBRARY=<lib...a> -DLIBRARY=<file name>
#         -DSYMBOL_PREFIX=<"_" on 32-bit x86> -DOUTPUT=<delay-import library> -P DelayImportLibrary.cmake
execute_process(COMMAND ${NM} ${IMPORT_LIBRARY} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(definitions "LIBRARY ${LIBRARY}\nEXPORTS\n")
foreach(line IN LISTS lines)
  if(line MATCHES " T ${SYMBOL_PREFIX}([^ ]+)$")
    string(APPEND definitions "${CMAKE_MATCH_1}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.def "${definitions}")
# --kill-at: a 32-bit stdcall function is imported by its plain name, as the import library does.
# From the output's folder, so that the symbols the tool derives from the output's name carry no path.
cmake_path(GET OUTPUT PARENT_PATH folder)
cmake_path(GET OUTPUT FILENAME name)
execute_process(COMMAND ${DLLTOOL} --kill-at --def ${name}.def --dllname ${LIBRARY} --output-delaylib ${name}
                WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
# Each function's member holds, in one code section, the jump a call by its plain name takes and the
# thunk that binds the function, whose address its slot holds until the first call. The 32-bit linker
# drops the code section of an import-library member whose symbols nobody names, taking it for a jump
# that calls through the slot (a function declared imported) do not need: the slot would then point
# nowhere. That pruning looks only at code sections; these are kept by being declared data, and land
# in the code of the image all the same, where the linker's script puts every ".text$" section.
execute_process(COMMAND ${OBJCOPY} --rename-section .text=.text$delay,alloc,load,readonly,contents,data ${name}
                WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
