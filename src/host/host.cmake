# The host loads its add-ins with dlopen (AddInLoader).
target_link_libraries(sparvo_host PUBLIC ${CMAKE_DL_LIBS})
