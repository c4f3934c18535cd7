# Qt 6 for the suite's GUI programs: one find, the compile settings every GUI target shares,
# and the functions that make GUI libraries, programs and their tests.
#
# The Qt headers cost several seconds of parsing per source file, and CI builds everything twice
# on two cores: GUI targets compile their sources in batches (a unity build), and can reuse one
# precompiled header (REUSE_FROM needs the same flags on both sides: the helpers below give
# every GUI target the same ones, -fPIC included).

find_package(Qt6 6.2 REQUIRED COMPONENTS Core Gui Widgets Svg SvgWidgets PrintSupport Test)

# QtTest as GUI tests use it, without the per-folder test-data macros Qt6::Test defines (they
# differ from folder to folder and would make the shared header unusable; QFINDTESTDATA is not
# used here).
get_target_property(quorelQtTestIncludes Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(quorelQtTestLinks Qt6::Test INTERFACE_LINK_LIBRARIES)
add_library(quorel_qt_test INTERFACE)
target_include_directories(quorel_qt_test SYSTEM INTERFACE ${quorelQtTestIncludes})
target_link_libraries(quorel_qt_test INTERFACE $<TARGET_LINKER_FILE:Qt6::Test> ${quorelQtTestLinks})
target_compile_definitions(quorel_qt_test INTERFACE QT_TESTLIB_LIB)

set(QUOREL_GUI_TEST_RUNNER ${CMAKE_SOURCE_DIR}/scripts/gui-test)

option(QUOREL_QT_PCH "Compile GUI sources against a shared precompiled Qt header" OFF)
option(QUOREL_QT_UNITY "Compile the sources of a GUI target in batches (unity build)" ON)

# The header set shared by GUI sources, and the one for GUI tests (which adds GoogleTest and
# QtTest), each built once by a small object library of its own. Off by default: with g++ 12 a
# Qt header set of this size loads from its 150 MB precompiled form barely faster than it
# parses, building the two costs more than they save at the tree's size, and ccache does not
# cache what uses them; batching the sources (QUOREL_QT_UNITY) is what pays. See
# /work/notes/issue-37.md for the figures.
if(QUOREL_QT_PCH)
  add_library(quorel_qt_pch OBJECT ${CMAKE_SOURCE_DIR}/platform/ui/pch/pch.cpp)
  target_link_libraries(quorel_qt_pch PRIVATE Qt6::Widgets Qt6::Svg Qt6::SvgWidgets Qt6::PrintSupport)
  target_precompile_headers(quorel_qt_pch PRIVATE ${CMAKE_SOURCE_DIR}/platform/ui/pch/qt_pch.h)
  add_library(quorel_qt_test_pch OBJECT ${CMAKE_SOURCE_DIR}/platform/ui/pch/pch.cpp)
  target_link_libraries(quorel_qt_test_pch PRIVATE Qt6::Widgets Qt6::Svg Qt6::SvgWidgets Qt6::PrintSupport
                                                   quorel_qt_test GTest::gtest)
  target_precompile_headers(quorel_qt_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/platform/ui/pch/qt_test_pch.h)
  foreach(pch quorel_qt_pch quorel_qt_test_pch)
    # Executables and libraries alike compile as -fPIC, so one header serves both.
    set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${pch} PRIVATE -fPIC)
    target_include_directories(${pch} PRIVATE ${CMAKE_SOURCE_DIR})
  endforeach()
endif()

# Makes `target` a GUI target: moc and uic run on its sources, it links the Qt modules the
# layer uses, and with QUOREL_QT_PCH it compiles against the shared precompiled header `pch`
# (quorel_qt_pch, or quorel_qt_test_pch for tests). Its sources compile in batches of eight (one
# parse of the Qt headers per batch) unless `unity` is false: names at file scope, anonymous
# namespaces included, must then differ between the target's sources.
function(quorel_gui_target target pch)
  set(unity ON)
  if(ARGC GREATER 2)
    set(unity ${ARGV2})
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Svg Qt6::SvgWidgets Qt6::PrintSupport)
  target_compile_options(${target} PRIVATE -fPIC)
  if(QUOREL_QT_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
  if(QUOREL_QT_UNITY AND unity)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# quorel_add_gui_library(NAME <name> [SHARED|STATIC] SOURCES <files...> [LIBS <targets...>]
#                        [NO_UNITY])
# A library of widgets or GUI logic; its public include root is the repository's.
function(quorel_add_gui_library)
  cmake_parse_arguments(L "SHARED;STATIC;NO_UNITY" "NAME" "SOURCES;LIBS" ${ARGN})
  set(kind STATIC)
  if(L_SHARED)
    set(kind SHARED)
  endif()
  add_library(${L_NAME} ${kind} ${L_SOURCES})
  target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${L_NAME} PUBLIC ${L_LIBS})
  set(unity ON)
  if(L_NO_UNITY)
    set(unity OFF)
  endif()
  quorel_gui_target(${L_NAME} quorel_qt_pch ${unity})
endfunction()

# Adds a ctest test that runs `command...` through scripts/gui-test: a fresh QUOREL_HOME and
# session folder, QT_QPA_PLATFORM=offscreen, or with X11 a private Xvfb with openbox.
function(quorel_gui_ctest name x11)
  set(mode --offscreen)
  if(x11)
    set(mode --x11)
  endif()
  add_test(NAME ${name} COMMAND ${QUOREL_GUI_TEST_RUNNER} ${mode} -- ${ARGN}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QUOREL_SOURCE_DIR=${CMAKE_SOURCE_DIR};QUOREL_BINARY_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT 900 SKIP_RETURN_CODE 77)
endfunction()

# quorel_add_gui_program(NAME <name> SOURCES <files...> [LIBS <targets...>] [SELF_TEST]
#                        [X11_SELF_TEST] [NO_UNITY])
# A GUI program. SELF_TEST adds the test `<name>_self_test`: `<name> --self-test` offscreen
# (X11_SELF_TEST: under Xvfb) against a fresh QUOREL_HOME.
function(quorel_add_gui_program)
  cmake_parse_arguments(P "SELF_TEST;X11_SELF_TEST;NO_UNITY" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${P_NAME} ${P_SOURCES})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS} platform_ui)
  set(unity ON)
  if(P_NO_UNITY)
    set(unity OFF)
  endif()
  quorel_gui_target(${P_NAME} quorel_qt_pch ${unity})
  if(P_SELF_TEST OR P_X11_SELF_TEST)
    quorel_gui_ctest(${P_NAME}_self_test "${P_X11_SELF_TEST}" $<TARGET_FILE:${P_NAME}> --self-test)
  endif()
endfunction()

# quorel_add_gui_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [X11] [ARGS <args...>]
#                     [NO_UNITY])
# A GoogleTest program of GUI code (gtest_main is platform/ui's: it makes the QApplication).
# Runs offscreen, or with X11 under Xvfb and openbox; a test that needs X and finds no server
# skips itself (QUOREL_X11_UNAVAILABLE tells why).
function(quorel_add_gui_test)
  cmake_parse_arguments(T "X11;NO_UNITY" "NAME" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} platform_ui platform_ui_test_main quorel_qt_test
                                          GTest::gtest Threads::Threads)
  set(unity ON)
  if(T_NO_UNITY)
    set(unity OFF)
  endif()
  quorel_gui_target(${T_NAME} quorel_qt_test_pch ${unity})
  quorel_gui_ctest(${T_NAME} "${T_X11}" $<TARGET_FILE:${T_NAME}> --gtest_brief=1 ${T_ARGS})
endfunction()
