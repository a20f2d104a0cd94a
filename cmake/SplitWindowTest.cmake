# Run in script mode after a window test program is built: lists its test
# functions and their data rows (Qt Test's -datatags) and writes one ctest
# entry for each, so that ctest spreads a long walk over the processors.
#   -DEXECUTABLE=<program> -DOUTPUT=<file> -DPREFIX=<ctest name>
#   -DTIMEOUT=<seconds> -DTEST_ENVIRONMENT=<a;b;c> -DWORKING_DIRECTORY=<dir>
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{LC_ALL} C)
# Listing the tests leaves Qt's singletons to the end of the process; a
# sanitizer build must not count them as leaks.
if(NOT DEFINED ENV{ASAN_OPTIONS})
    set(ENV{ASAN_OPTIONS} detect_leaks=0)
endif()
foreach(setting IN LISTS TEST_ENVIRONMENT)
    string(REGEX MATCH "^([^=]+)=(.*)$" matched "${setting}")
    if(matched)
        set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
    endif()
endforeach()
execute_process(COMMAND "${EXECUTABLE}" -datatags
    WORKING_DIRECTORY "${WORKING_DIRECTORY}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE complaint RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} -datatags failed (${listed}):\n${complaint}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(count 0)
foreach(line IN LISTS lines)
    # "<class> <function>" or "<class> <function> <data tag>"
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) ([A-Za-z_][A-Za-z0-9_]*)( (.*))?$")
        continue()
    endif()
    set(function "${CMAKE_MATCH_2}")
    set(tag "${CMAKE_MATCH_4}")
    if(tag STREQUAL "")
        set(selector "${function}")
    else()
        set(selector "${function}:${tag}")
    endif()
    set(name "${PREFIX}.${selector}")
    string(APPEND content "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[${selector}]==])\n")
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT} "
        "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] ENVIRONMENT [==[${TEST_ENVIRONMENT}]==])\n")
    math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} lists no test functions")
endif()
file(WRITE "${OUTPUT}" "${content}")
