# Helpers that make targets out of folders, so that a new file needs no list edited.

# find_sources(VARIABLE FOLDER...): the C++ files in and below the folders.
function(find_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    # Keeps a target alive whose folders are still empty.
    set(${variable} ${sources} ${PROJECT_BINARY_DIR}/empty.cpp PARENT_SCOPE)
endfunction()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")

# embed_resources(TARGET FOLDER...): each layout and picture in and below the folders becomes an RCDATA resource that
# is named by its stem in capitals. forms/TfrmLoginBase.xml is TFRMLOGINBASE.
function(embed_resources target)
    set(script "")
    set(embedded "")
    foreach(folder ${ARGN})
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.xml ${folder}/*.jpg ${folder}/*.bmp)
        foreach(file ${files})
            cmake_path(GET file STEM name)
            string(TOUPPER ${name} name)
            if(script MATCHES "(^|\n)${name} RCDATA")
                message(FATAL_ERROR "${target} has two resources named ${name}; the second is ${file}")
            endif()
            string(APPEND script "${name} RCDATA \"${file}\"\n")
            list(APPEND embedded ${file})
        endforeach()
    endforeach()
    if(embedded)
        set(rc ${PROJECT_BINARY_DIR}/${target}.rc)
        file(CONFIGURE OUTPUT ${rc} CONTENT "${script}")
        set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${embedded}")
        target_sources(${target} PRIVATE ${rc})
    endif()
endfunction()

# export_all(TARGET): the DLL exports every symbol of its own sources, and none of a static library.
function(export_all target)
    target_link_options(${target} PRIVATE LINKER:--export-all-symbols LINKER:--exclude-libs,ALL)
endfunction()

# add_program(TARGET SOURCE...): a console program with themed controls. It may start at main or at wmain.
function(add_program target)
    add_executable(${target} ${ARGN} ${PROJECT_SOURCE_DIR}/host/TradeHost.rc)
    foreach(source ${ARGN})
        file(STRINGS ${source} wide_main REGEX "int wmain\\(")
        if(wide_main)
            target_link_options(${target} PRIVATE -municode)
        endif()
    endforeach()
endfunction()
set_source_files_properties(host/TradeHost.rc PROPERTIES OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/host/TradeHost.manifest)

# precompile(TARGET HEADER...): TARGET holds the precompiled header that others name in REUSE_FROM. The headers are
# given in angle brackets, which keeps the checkout's path out of it.
function(precompile target)
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <atomic> <chrono> <cstdint> <cstring> <functional> <map> <memory> <mutex> <optional> <set>
        <span> <stdexcept> <string> <string_view> <utility> <variant> <vector> <runtime/base/uWindows.h> ${ARGN})
endfunction()
