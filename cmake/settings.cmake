# How everything is compiled and linked. There are two build types: Test and Release.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# ccache can only make paths relative when they are on the command line.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_definitions(UNICODE _UNICODE NOMINMAX)
# Narrow literals are GBK. GB18030 gives the same bytes, and also has the micro sign that <chrono> needs to compile.
string(APPEND CMAKE_CXX_FLAGS " -pipe -fexec-charset=GB18030 -fpch-preprocess"
    " -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-cast-function-type")
string(APPEND CMAKE_RC_FLAGS " --codepage=65001")
string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lcomctl32 -lcrypt32 -limm32 -liphlpapi -lmsimg32 -lpsapi -lshlwapi"
    " -lbcrypt -luxtheme -lversion -lwinmm -lws2_32")

set(CMAKE_CXX_FLAGS_TEST
    "-O0 -fsanitize=undefined -fsanitize-undefined-trap-on-error -fno-sanitize=vptr,alignment -D_GLIBCXX_ASSERTIONS -fstack-protector-strong")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_link_options("$<$<CONFIG:Release>:-s;LINKER:--gc-sections>")

# The compiler's own libraries stand beside the programs: exceptions cross DLLs only when these are shared.
if(ARCH STREQUAL x86)
    set(compiler_dlls libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
else()
    set(compiler_dlls libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
endif()
if(CMAKE_BUILD_TYPE STREQUAL Test)
    list(APPEND compiler_dlls libssp-0.dll)
endif()
file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(dll ${compiler_dlls})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_STRIP} -o ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dll} ${path}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
