# quorel_flex_lexer(TARGET <target> SOURCE <file.l>)
# Generates a C++ scanner (a FlexLexer subclass) from <file.l> into the build tree and compiles
# it into <target>. Each .l file names its own class with %option prefix="..." and its action
# class with %option yyclass="...", so several scanners live in one program. The generated code
# is flex's, so its warnings are not ours.
find_package(FLEX 2.6 REQUIRED)

function(quorel_flex_lexer)
  cmake_parse_arguments(L "" "TARGET;SOURCE" "" ${ARGN})
  get_filename_component(stem ${L_SOURCE} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${stem}.yy.cpp)
  flex_target(${L_TARGET}_${stem} ${CMAKE_CURRENT_SOURCE_DIR}/${L_SOURCE} ${out})
  target_sources(${L_TARGET} PRIVATE ${FLEX_${L_TARGET}_${stem}_OUTPUTS})
  set_source_files_properties(${out} PROPERTIES
    COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function;-Wno-unused-parameter;-Wno-misleading-indentation;-Wno-implicit-fallthrough")
  target_include_directories(${L_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
