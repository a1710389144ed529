# The system's own English string table is compiled into sparvo_util; editing the table rebuilds.
set(SPARVO_OWN_TEXTS ${PROJECT_SOURCE_DIR}/data/strings/sparvo-en.txt)
set(SPARVO_OWN_TEXTS_CPP ${CMAKE_CURRENT_BINARY_DIR}/util/OwnTextsData.cpp)
add_custom_command(
  OUTPUT ${SPARVO_OWN_TEXTS_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${SPARVO_OWN_TEXTS} -DOUTPUT=${SPARVO_OWN_TEXTS_CPP}
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedStringTable.cmake
  DEPENDS ${SPARVO_OWN_TEXTS} ${CMAKE_CURRENT_LIST_DIR}/EmbedStringTable.cmake
  COMMENT "Embedding the own English string table"
  VERBATIM)
target_sources(sparvo_util PRIVATE ${SPARVO_OWN_TEXTS_CPP})
