# Links every data file of FROM into the folder TO (made when missing); the build's own files
# and the engine's run files are left out.
file(MAKE_DIRECTORY "${TO}")
file(GLOB entries LIST_DIRECTORIES false "${FROM}/*")
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  if(name MATCHES "^(CMakeCache|CTestTestfile|cmake_install|Makefile)|\\.(tre|cmake|ninja)$")
    continue()
  endif()
  if(NOT EXISTS "${TO}/${name}")
    file(CREATE_LINK "${entry}" "${TO}/${name}" SYMBOLIC)
  endif()
endforeach()
