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
