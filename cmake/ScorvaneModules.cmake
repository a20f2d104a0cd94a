# Helpers that keep every module's build rules in one place. Each module is a
# static library made of every .cpp under its folder, so adding a file needs no
# edit here.

set(SCV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor)

function(scv_target_defaults target)
    target_compile_options(${target} PRIVATE ${SCV_WARNINGS})
    if(SCV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()

# scv_fuzz_coverage(<targets>...): with SCV_FUZZ, the code of these targets
# reports its coverage to libFuzzer. Only the code the fuzz targets run is
# instrumented (engine, platform, tool support), so the windows and the tests
# of the same build run at the sanitizers' speed alone.
function(scv_fuzz_coverage)
    if(NOT SCV_FUZZ)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
    endforeach()
endfunction()

# scv_add_module(<target> FOLDERS <folders>... [LIBS <libs>...])
function(scv_add_module target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;LIBS" ${ARGN})
    set(sources)
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h" "${folder}/*.qrc")
        list(APPEND sources ${found})
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
    if(NOT compiled)
        # A module with no code yet only passes its dependencies on.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/engine)
        target_link_libraries(${target} INTERFACE ${ARG_LIBS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/engine)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    scv_target_defaults(${target})
endfunction()

# scv_add_engine_tests(<module> [TIMEOUT <s>] [COST <c>]): one GoogleTest program
# for tests/engine/<module>; each test may take TIMEOUT seconds (default 120),
# and COST tells ctest to start the costly ones first.
function(scv_add_engine_tests module)
    cmake_parse_arguments(ARG "" "TIMEOUT;COST" "LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(NOT ARG_COST)
        set(ARG_COST 0)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/engine/${module}/*.cpp")
    if(NOT sources)
        return()
    endif()
    set(target scv_test_engine_${module})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE scv_test_support ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    scv_target_defaults(${target})
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST}
                   ENVIRONMENT "SCV_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data;QT_QPA_PLATFORM=offscreen"
        DISCOVERY_MODE PRE_TEST)
endfunction()

# scv_add_window_tests(<module>): one Qt Test program per file in tests/windows/<module>.
function(scv_add_window_tests module)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/windows/${module}/*Test.cpp")
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME_WE)
        set(target scv_wtest_${name})
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE scv_test_support ${ARG_LIBS} Qt6::Test)
        scv_target_defaults(${target})
        # The tournament days and the walks over the windows run several times
        # slower under the sanitizers. Qt Test's own limit on one test function
        # is set to the same bound, so that only ctest stops a program.
        if(SCV_SANITIZE)
            set(window_timeout 1500)
        else()
            set(window_timeout 300)
        endif()
        math(EXPR function_timeout "${window_timeout} * 1000")
        set(environment "QT_QPA_PLATFORM=offscreen;SCV_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data;LC_ALL=C;QTEST_FUNCTION_TIMEOUT=${function_timeout}")
        if(name IN_LIST SCV_SPLIT_WINDOW_TESTS)
            # A long walk: one ctest entry per test function and data row,
            # listed by the program once it is built.
            set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake)
            set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
            add_custom_command(TARGET ${target} POST_BUILD
                COMMAND ${CMAKE_COMMAND} -DEXECUTABLE=$<TARGET_FILE:${target}> -DOUTPUT=${listed}
                        -DPREFIX=windows.${module}.${name} -DTIMEOUT=${window_timeout}
                        "-DTEST_ENVIRONMENT=${environment}" -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
                        -P ${PROJECT_SOURCE_DIR}/cmake/SplitWindowTest.cmake
                BYPRODUCTS ${listed}
                VERBATIM)
            file(WRITE ${include}
                "if(EXISTS [==[${listed}]==])\n  include([==[${listed}]==])\nelse()\n"
                "  add_test([==[windows.${module}.${name}.NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\nendif()\n")
            set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
        else()
            add_test(NAME windows.${module}.${name} COMMAND ${target})
            set_tests_properties(windows.${module}.${name} PROPERTIES TIMEOUT ${window_timeout}
                ENVIRONMENT "${environment}")
        endif()
    endforeach()
endfunction()
