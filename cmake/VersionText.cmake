# The release's version, written in one place: the file VERSION ("MAJOR.MINOR").
# Sets FENMARROW_VERSION, FENMARROW_VERSION_MAJOR and FENMARROW_VERSION_MINOR, and writes
# host/version_text.h into the build folder's generated/ (added to the include path), from
# which the plug-in's messages name the version. Included by the main build and by the fuzz
# project, which compile the same plug-in sources.
get_filename_component(fenmarrow_version_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(STRINGS "${fenmarrow_version_root}/VERSION" FENMARROW_VERSION LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${fenmarrow_version_root}/VERSION")
if(NOT FENMARROW_VERSION MATCHES "^([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "VERSION must hold MAJOR.MINOR, not '${FENMARROW_VERSION}'")
endif()
set(FENMARROW_VERSION_MAJOR "${CMAKE_MATCH_1}")
set(FENMARROW_VERSION_MINOR "${CMAKE_MATCH_2}")

set(FENMARROW_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${fenmarrow_version_root}/host/version_text.h.in"
               "${FENMARROW_GENERATED_DIR}/host/version_text.h" @ONLY)
include_directories("${FENMARROW_GENERATED_DIR}")
