# Release tools and checks of the native build: the guide's generated parts, the version resource, the archive.

# guide-reference prints the guide's default keys and settings reference from
# the plug-in's settings table.
if(FENMARROW_HAVE_SIM)
  add_executable(guide-reference tools/guide_reference.cpp)
  target_compile_options(guide-reference PRIVATE ${FENMARROW_TOOL_FLAGS})
  fenmarrow_link_sim(guide-reference)
  # settings-dump prints the settings the plug-in's load makes of an INI file (the
  # archive check compares the commented INI's with the first-load file's).
  add_executable(settings-dump tests/packaging/settings_dump.cpp)
  target_compile_options(settings-dump PRIVATE ${FENMARROW_TOOL_FLAGS})
  target_link_libraries(settings-dump PRIVATE fenmarrow_core fenmarrow_platform)
endif()

if(FENMARROW_PACKAGING_TESTS)
  if(TARGET guide-reference)
    add_test(NAME guide/reference
             COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_guide.sh"
                     "$<TARGET_FILE:guide-reference>"
                     "${CMAKE_SOURCE_DIR}/docs/guide/Fenmarrow-guide.txt")
    set_tests_properties(guide/reference PROPERTIES LABELS packaging)
    # The demo played with the archive's commented INI leaves what it leaves with
    # the plug-in's own first-load file.
    add_test(NAME demo/commented-ini
             COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_demo_commented_ini.sh"
                     "$<TARGET_FILE:fenmarrow-sim>" "$<TARGET_FILE:guide-reference>"
                     "${CMAKE_SOURCE_DIR}/scenarios/demo/first-hunt.txt"
                     "${CMAKE_BINARY_DIR}/demo-commented-ini")
    set_tests_properties(demo/commented-ini PROPERTIES LABELS packaging TIMEOUT 300)
  endif()
  add_test(NAME guide/sections
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_guide_sections.sh"
                   "${CMAKE_SOURCE_DIR}/docs/guide/Fenmarrow-guide.txt")
  set_tests_properties(guide/sections PROPERTIES LABELS packaging)

  add_test(NAME release/version
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_version.sh" "${CMAKE_SOURCE_DIR}")
  set_tests_properties(release/version PROPERTIES LABELS packaging)

  add_test(NAME windows/version-resource
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_version_resource.py"
                   "${FENMARROW_WINDOWS_DIR}/Fenmarrow.asi" ${FENMARROW_VERSION})
  set_tests_properties(windows/version-resource PROPERTIES LABELS packaging SKIP_RETURN_CODE 77)

  # make test makes an archive of its own from this build and checks it, so the
  # release is proved on every run, whether or not `make dist` was run.
  add_test(NAME dist/archive
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/make_and_check_dist.sh"
                   "${FENMARROW_WINDOWS_DIR}" "${CMAKE_BINARY_DIR}" "${CMAKE_BINARY_DIR}/dist-check"
                   "$<$<TARGET_EXISTS:guide-reference>:$<TARGET_FILE:guide-reference>>")
  set_tests_properties(dist/archive PROPERTIES LABELS packaging SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
