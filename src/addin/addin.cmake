# The add-in library libZorSparvo.so: the C functions of AddIn.cpp over the static modules.
# Only those functions and the host interface classes are exported (ZorSparvo.map).
add_library(ZorSparvo SHARED ${CMAKE_CURRENT_LIST_DIR}/AddIn.cpp)
target_link_libraries(ZorSparvo PRIVATE sparvo_ui_main sparvo_output sparvo_host)
target_link_options(ZorSparvo PRIVATE -Wl,--no-undefined
  -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/ZorSparvo.map)
set_property(TARGET ZorSparvo APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ZorSparvo.map)
set_target_properties(ZorSparvo PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

# The host tests load the library through a registration. Their target is declared after src/,
# so the wiring runs once the whole project is read.
function(sparvo_wire_host_tests)
  if(TARGET host_tests)
    target_compile_definitions(host_tests PRIVATE SPARVO_ADDIN_FILE="$<TARGET_FILE:ZorSparvo>")
    add_dependencies(host_tests ZorSparvo)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL sparvo_wire_host_tests)
