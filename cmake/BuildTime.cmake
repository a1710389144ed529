# What keeps the build short: each target's sources compiled in batches (a header is read once a
# batch, not once a file), the common headers precompiled once and shared by the targets of their
# kind, the test programs' own code compiled without optimisation, and the faster linker when
# there is one.

option(SPARVO_UNITY "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${SPARVO_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
# Sources that give a helper the name another source of their target gives one in its unnamed
# namespace, or whose classes hold types of that namespace: compiled on their own.
# (src/CMakeLists.txt compiles the tree load's and the writers' libraries file by file anyway.)
set(SPARVO_UNITY_APART
  src/area/GetAreaForm.cpp
  src/i18n/FontTables.cpp
  src/pages/AgiePages.cpp src/pages/CharmillesDpcPages.cpp src/pages/CommonPages.cpp
  src/pages/IngersollFields.cpp src/pages/IngersollPages.cpp src/pages/MakinoPages.cpp
  src/pages/PositionFields.cpp src/pages/Trajectory.cpp
  src/pages/MitsubishiPages.cpp
  src/pages/inventory/MainEdmControls.cpp
  src/ui/dialogs/EditCombo.cpp
  src/ui/main/IngersollWiring.cpp src/ui/main/MainEDM.cpp src/ui/main/NodeSwitch.cpp
  src/ui/report/MainReport.cpp
  standin/GeometryObjects.cpp
  tests/standin/HostObjectsTest.cpp tests/standin/ToolObjectsTest.cpp
  tests/output/IngersollTest.cpp tests/output/MakinoTest.cpp)
function(sparvo_unity_apart)
  list(TRANSFORM SPARVO_UNITY_APART PREPEND ${PROJECT_SOURCE_DIR}/)
  set_source_files_properties(${SPARVO_UNITY_APART} DIRECTORY ${PROJECT_SOURCE_DIR}/src
    ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/standin PROPERTIES
    SKIP_UNITY_BUILD_INCLUSION ON)
  # With the precompiled headers the compiler takes a string concatenation of this source for an
  # access out of bounds.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/pages/CharmillesDpcPages.cpp DIRECTORY
    ${PROJECT_SOURCE_DIR}/src PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL sparvo_unity_apart)

# The test programs' own code only drives the libraries, which keep the build type's
# optimisation; unoptimised it compiles in half the time and debugs better.
set(SPARVO_TEST_CXX_FLAGS -O0 CACHE STRING "Extra compiler flags of the test programs' own code")

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld SPARVO_HAVE_LLD)
if(SPARVO_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The headers of each kind: the standard library's that most sources include, and with them the
# test framework's for the test programs (the window tests compiled position-independent as the
# toolkit wants). The toolkit's are left out: in batches a window source reads them once a batch,
# and their precompiled form took longer to build than it saved.
set(SPARVO_PCH_LIB
  <algorithm> <array> <cmath> <cstdint> <exception> <filesystem> <functional> <map> <memory>
  <optional> <set> <span> <stdexcept> <string> <string_view> <utility> <vector>)
set(SPARVO_PCH_TEST ${SPARVO_PCH_LIB} <gtest/gtest.h> <gmock/gmock.h>)
set(SPARVO_PCH_LIBS_LIB)
set(SPARVO_PCH_LIBS_TEST GTest::gtest GTest::gmock)
set(SPARVO_PCH_GUITEST ${SPARVO_PCH_TEST})
set(SPARVO_PCH_LIBS_GUITEST Qt6::Core GTest::gtest GTest::gmock)

# sparvo_precompile(KIND TARGET...): the targets reuse the kind's headers, compiled once by a
# target of their own (it builds nothing else, so no target waits for more than the headers).
# The owner is compiled with the flags of the kind's targets: the libraries (LIB) are static ones
# of hidden symbols, the test programs (TEST, GUITEST) executables of unoptimised code.
function(sparvo_precompile kind)
  set(owner sparvo_pch_${kind})
  if(NOT TARGET ${owner})
    set(source ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
    file(WRITE ${source} "// The precompiled headers' own source: nothing.\n")
    add_library(${owner} OBJECT ${source})
    target_link_libraries(${owner} PRIVATE ${SPARVO_PCH_LIBS_${kind}})
    target_precompile_headers(${owner} PRIVATE ${SPARVO_PCH_${kind}})
    if(kind STREQUAL "TEST")
      set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${owner} PRIVATE -fPIE ${SPARVO_TEST_CXX_FLAGS})
    elseif(kind STREQUAL "GUITEST")
      target_compile_options(${owner} PRIVATE ${SPARVO_TEST_CXX_FLAGS})
    else()
      set_target_properties(${owner} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                VISIBILITY_INLINES_HIDDEN ON)
    endif()
  endif()
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_precompile_headers(${target} REUSE_FROM ${owner})
      if(kind MATCHES "TEST$")
        target_compile_options(${target} PRIVATE ${SPARVO_TEST_CXX_FLAGS})
      endif()
    endif()
  endforeach()
endfunction()
