# The graph in docs/ARCHITECTURE.md (the block after "Library graph") is the one CMake builds
# (GRAPH, written at configure time).
file(READ ${GRAPH} built)
file(READ ${DOC} doc)
string(FIND "${doc}" "${built}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "docs/ARCHITECTURE.md does not show the library graph as built; it is:\n${built}")
endif()
