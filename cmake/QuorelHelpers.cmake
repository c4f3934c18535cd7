# Build helpers shared by every module.

# Adds every immediate child directory of the current source directory that has a CMakeLists.txt.
# Modules nest (platform/text, engine/dictionary/model, ...): each level calls this.
function(quorel_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(child MATCHES "^(build|\\.)")
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# quorel_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>])
# One GoogleTest program per module, run by ctest as one test.
function(quorel_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(env "QUOREL_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "QUOREL_BINARY_DIR=${CMAKE_BINARY_DIR}" ${T_ENV})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()

# quorel_bench(NAME <name> SOURCES <files...> [LIBS <targets...>])
# A Google Benchmark program; never run as a test.
function(quorel_bench)
  if(NOT QUOREL_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# quorel_fuzz(NAME <name> SOURCES <files...> [LIBS <targets...>] [CORPUS <dir>])
# A fuzz target defining LLVMFuzzerTestOneInput. With clang and QUOREL_LIBFUZZER it is a libFuzzer
# program; otherwise it links the replay driver, and ctest replays the seed corpus and a fixed set
# of mutations of it, so every build exercises the reader on damaged input.
function(quorel_fuzz)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  if(QUOREL_LIBFUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${F_NAME} PRIVATE quorel_fuzz_replay)
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR})
    if(F_CORPUS)
      set(corpus ${F_CORPUS})
    endif()
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} -mutations=2000 ${corpus}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${F_NAME} PROPERTIES TIMEOUT 900)
  endif()
endfunction()

# quorel_inproc_server(NAME <name> SOURCES <files...> [LIBS <targets...>])
# An in-process server library: shared, linked with platform_com, its own sources compiled with
# hidden visibility (only what they mark, the entry points, is exported from them, so servers
# loaded into one process do not bind to each other's classes), installed with the suite.
function(quorel_inproc_server)
  cmake_parse_arguments(S "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${S_NAME} SHARED ${S_SOURCES})
  target_link_libraries(${S_NAME} PRIVATE ${S_LIBS} platform_com)
  set_target_properties(${S_NAME} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  install(TARGETS ${S_NAME} LIBRARY DESTINATION lib/quorel)
endfunction()

# quorel_inproc_server_test(NAME <name> SERVER <server> SOURCES <files...> [LIBS <targets...>])
# The test program of an in-process server: a quorel_test that knows the server library's file as
# <SERVER>_PATH (upper case) and the registration tool's as REGSVR_PATH, both built before it,
# with the registry and server test support linked.
function(quorel_inproc_server_test)
  cmake_parse_arguments(T "" "NAME;SERVER" "SOURCES;LIBS" ${ARGN})
  quorel_test(NAME ${T_NAME} SOURCES ${T_SOURCES}
              LIBS ${T_LIBS} platform_com platform_registry platform_registry_testing
                   platform_com_testing)
  string(TOUPPER ${T_SERVER} server)
  target_compile_definitions(${T_NAME} PRIVATE ${server}_PATH="$<TARGET_FILE:${T_SERVER}>"
                                               REGSVR_PATH="$<TARGET_FILE:regsvr>")
  add_dependencies(${T_NAME} ${T_SERVER} regsvr)
endfunction()
include(QuorelQt)
