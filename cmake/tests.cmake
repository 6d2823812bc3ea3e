# Each folder of tests/ is one GoogleTest program, apart from support/ and programs/.
enable_testing()
find_package(GTest CONFIG REQUIRED)

# Starting Wine is dear, so a CTest entry is a shard of a program and never a single test.
set(files_per_shard 4)
set(shard_seconds 300)

precompile(TestHeaders <gmock/gmock.h> <gtest/gtest.h>)
target_link_libraries(TestHeaders PRIVATE GTest::gmock)

find_sources(sources tests/support)
add_library(TestSupport STATIC ${sources})
target_link_libraries(TestSupport PUBLIC BizContnr GTest::gmock)
target_precompile_headers(TestSupport REUSE_FROM TestHeaders)

# Small programs that tests start.
file(GLOB programs CONFIGURE_DEPENDS tests/programs/*.cpp)
foreach(source ${programs})
    cmake_path(GET source STEM name)
    add_program(${name} ${source})
    list(APPEND application ${name})
endforeach()
# The companion program is copied to other folders and started there, where no library of the compiler lies.
target_link_options(Companion PRIVATE -static)

file(GLOB folders CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests tests/*)
list(REMOVE_ITEM folders support programs)
foreach(folder ${folders})
    file(GLOB sources CONFIGURE_DEPENDS tests/${folder}/*.cpp)
    if(NOT sources)
        continue()
    endif()
    set(target test-${folder})
    add_program(${target} ${sources})
    target_link_libraries(${target} PRIVATE TestSupport)
    target_precompile_headers(${target} REUSE_FROM TestHeaders)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    if(folder STREQUAL frame)
        target_link_libraries(${target} PRIVATE Frame)
        embed_resources(${target} tests/frame frame)
    elseif(folder STREQUAL shared)
        # What the login windows share is linked in, on the frame, as the frame is into its own tests.
        find_sources(shared forms/shared)
        target_sources(${target} PRIVATE ${shared})
        target_link_libraries(${target} PRIVATE Frame)
    elseif(folder STREQUAL formex)
        # The duties after an extended login, and the extended window's texts for the programs beside it, are called
        # directly, on the frame. They come from a library of the module's units, which links only what is called.
        find_sources(units process forms formex)
        add_library(ModuleUnits STATIC ${units})
        target_link_libraries(ModuleUnits PUBLIC Runtime)
        target_precompile_headers(ModuleUnits REUSE_FROM Headers)
        target_link_libraries(${target} PRIVATE Frame ModuleUnits)
        embed_resources(${target} tests/${folder} frame forms formex)
    else()
        embed_resources(${target} tests/${folder})
    endif()
    # The runtime's tests need not wait for the module.
    if(NOT folder MATCHES "^(base|ui)$")
        add_dependencies(${target} ${application})
    endif()

    list(LENGTH sources files)
    math(EXPR shards "(${files} + ${files_per_shard} - 1) / ${files_per_shard}")
    foreach(shard RANGE 1 ${shards})
        add_test(NAME ${folder}.${shard}
            COMMAND ${PROJECT_SOURCE_DIR}/scripts/run-test ${ARCH} $<TARGET_FILE:${target}> ${shard} ${shards} ${shard_seconds})
    endforeach()
endforeach()
