# Helpers shared by every folder's CMakeLists.txt.

# qvor_library(NAME folder-target SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A library whose public headers live in the folder's include/ (when present) or in the folder itself.
function(qvor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(QVOR_UNITY)
    # the batches are those its units are given (cmake/LotesUnity.cmake); a unit of none compiles alone
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src" PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_PUBLIC_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
  endif()
  if(ARG_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
endfunction()

# qvor_test_salto(TARGET): the listener that tells CTest a run skipped tests without any failure; a test
# registered through gtest_discover_tests also needs SKIP_REGULAR_EXPRESSION "QVOR_TESTE_SALTADO" (GoogleTest's
# own skip mark is printed as well for the tests of a suite whose set-up failed).
function(qvor_test_salto target)
  if(NOT TARGET qvor_test_salto)
    add_library(qvor_test_salto OBJECT "${CMAKE_SOURCE_DIR}/tests/support/SaltoDeclarado.cpp")
    target_link_libraries(qvor_test_salto PRIVATE GTest::gtest GTest::gmock)
    if(QVOR_PCH_TESTES)
      target_precompile_headers(qvor_test_salto PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    endif()
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:qvor_test_salto>)
endfunction()

# qvor_test(NAME test-exe SOURCES ... LIBS ... [DATABASE] [GUI] [LABELS ...])
# A GoogleTest executable registered with CTest. DATABASE tests get the embedded Firebird
# environment and run one at a time per executable; GUI tests run under the offscreen platform.
function(qvor_test name)
  cmake_parse_arguments(ARG "DATABASE;GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qvor_test_salto(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # GoogleTest's headers, the heaviest part of most test units, parsed once for the whole suite; the header
  # is made as position-independent code, and a unit takes it only when made so too (as Qt's units are anyway).
  # GCC 12 no longer recognises the standard library's code read from a precompiled header as a system
  # header's, and warns of bounds, writes and reads inside its inlined string copies as it does not otherwise.
  if(QVOR_PCH_TESTES)
    target_precompile_headers(${name} REUSE_FROM qvor_test_salto)
    target_compile_options(${name} PRIVATE -fPIC -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE
    QVOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QVOR_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests"
    QVOR_DB_SCRIPTS_DIR="${CMAKE_SOURCE_DIR}/db"
    QVOR_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/../shared/testdata")
  set(env "")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(ARG_DATABASE)
    list(APPEND env "FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/fb-lock")
    # (the sanitized run keeps LeakSanitizer off for the tests on the Firebird engine)
    list(APPEND ARG_LABELS firebird)
  endif()
  # The variables pass through three list expansions on their way to each discovered test (the call below,
  # the discovery script, the test's properties): each ";" between them is escaped for all of them, or the
  # second variable and every property after ENVIRONMENT (the labels) would be lost.
  string(REPLACE ";" "\\\\\\\\\\\\\\;" env "${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES SKIP_REGULAR_EXPRESSION "QVOR_TESTE_SALTADO" ENVIRONMENT "${env}" LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()
