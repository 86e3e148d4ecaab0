# Test registration for the native builds: unit tests, scenario files, packaging checks, benchmarks.

# ---- A minimal loadable module for the loader tests ------------------------
add_library(fenmarrow_probe MODULE tests/packaging/probe_plugin.cpp)
target_compile_options(fenmarrow_probe PRIVATE ${FENMARROW_NATIVE_PLUGIN_FLAGS})
target_link_libraries(fenmarrow_probe PRIVATE fenmarrow_platform)
target_link_options(fenmarrow_probe PRIVATE
    "-Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/plugin_exports.map")
set_target_properties(fenmarrow_probe PROPERTIES PREFIX "" SUFFIX ".asi")

# ---- fenmarrow-unit: GoogleTest unit tests (tests/*_test.cpp) -----------------
find_package(GTest REQUIRED)
add_executable(fenmarrow-unit ${FENMARROW_UNIT_SOURCES})
target_compile_options(fenmarrow-unit PRIVATE ${FENMARROW_TOOL_FLAGS})
fenmarrow_link_sim(fenmarrow-unit)
target_link_libraries(fenmarrow-unit PRIVATE GTest::gtest GTest::gtest_main)
# Tests that load the plug-in find it next to the test program.
add_dependencies(fenmarrow-unit Fenmarrow fenmarrow_probe)
include(GoogleTest)
gtest_discover_tests(fenmarrow-unit
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 LABELS unit)

# ---- Scenario files: one test each -----------------------------------------
# A first line "# exit: N" gives the exit code the run must end with (default 0).
# Returns the expected exit code of one scenario file.
function(fenmarrow_scenario_exit file out_var)
  file(STRINGS "${file}" first LIMIT_COUNT 1)
  set(code 0)
  if(first MATCHES "^#[ \t]*exit:[ \t]*([0-9]+)")
    set(code "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "${code}" PARENT_SCOPE)
endfunction()

# The scenarios that take longest (seconds under the sanitizers): ctest starts tests of
# higher COST first when it has no times of its own yet, as in a fresh clone.
set(fenmarrow_long_scenarios
    faults/load-unload-1000=4000 survival/session-30min=3500 soak/short-wrap=1500
    survival/drain-default=1200 demo/first-hunt=1200)

if(FENMARROW_HAVE_SIM)
  foreach(scenario IN LISTS FENMARROW_SCENARIOS)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/scenarios" "${scenario}")
    string(REGEX REPLACE "\\.txt$" "" name "${rel}")
    fenmarrow_scenario_exit("${scenario}" expected)
    add_test(NAME "scenario/${name}"
             COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/run_scenario.sh"
                     "$<TARGET_FILE:fenmarrow-sim>" "${scenario}"
                     "${CMAKE_BINARY_DIR}/scenario-out/${name}" "${expected}")
    set_tests_properties("scenario/${name}" PROPERTIES TIMEOUT 120 LABELS scenario)
    foreach(entry IN LISTS fenmarrow_long_scenarios)
      if(entry MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL name)
        set_tests_properties("scenario/${name}" PROPERTIES COST ${CMAKE_MATCH_2})
      endif()
    endforeach()
  endforeach()
endif()

# A minute of feeding, and one of drinking, beside 60 dead peds leaves less
# than 10 KB of log: once the carcass table is full it stops changing. So do
# two minutes of feeding on new carcasses within reach of a full table, at
# each frame length.
if(FENMARROW_HAVE_SIM)
  foreach(name feed-many-carcasses drink-many-carcasses
               feed-full-table-16ms feed-full-table-25ms feed-full-table-40ms
               feed-full-table-100ms)
    add_test(NAME "log-size/${name}"
             COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_log_size.sh"
                     "$<TARGET_FILE:fenmarrow-sim>" "${CMAKE_SOURCE_DIR}/scenarios/actions/${name}.txt"
                     "${CMAKE_BINARY_DIR}/log-size/${name}" 10000)
    set_tests_properties("log-size/${name}" PROPERTIES TIMEOUT 120 LABELS scenario)
  endforeach()
endif()

# ---- The hud command: picture sizes and the meters' unit --------------------
if(FENMARROW_HAVE_SIM)
  add_test(NAME sim/hud-command
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_hud_command.sh"
                   "$<TARGET_FILE:fenmarrow-sim>" "${CMAKE_BINARY_DIR}/hud-command")
  set_tests_properties(sim/hud-command PROPERTIES TIMEOUT 120 LABELS scenario)
  # The default panel drawn at 1280x720 is the checked-in picture, byte for byte.
  add_test(NAME sim/hud-golden-png
           COMMAND "${CMAKE_SOURCE_DIR}/tests/golden/compare_hud_png.sh"
                   "$<TARGET_FILE:fenmarrow-sim>" "${CMAKE_SOURCE_DIR}/tests/golden/default_panel.png"
                   "${CMAKE_BINARY_DIR}/hud-golden-png")
  set_tests_properties(sim/hud-golden-png PROPERTIES TIMEOUT 120 LABELS scenario)
  add_test(NAME demo/readable-transcript
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_readable_transcript.sh"
                   "$<TARGET_FILE:fenmarrow-sim>" "${CMAKE_BINARY_DIR}/readable-transcript")
  set_tests_properties(demo/readable-transcript PROPERTIES TIMEOUT 120 LABELS scenario)
endif()

# ---- Load and unload cycles of the real plug-in ----------------------------
# Written into the build folder, so the scenario folder holds only checked-in
# files: 1,000 cycles natively, 200 with sanitizers and 100 under Wine (where a
# cycle costs some 40 ms).
# Writes a scenario of `cycles` load, two frames, unload; then one full start.
function(fenmarrow_write_cycles file cycles)
  set(text "# ${cycles} load and unload cycles: each load starts fresh.\n")
  foreach(i RANGE 1 ${cycles})
    string(APPEND text "load\nrun 2 frames\nunload\n")
  endforeach()
  string(APPEND text "load\nrun 6s\n")
  string(APPEND text "expect shown \"Talmorine - Fenmarrow v${FENMARROW_VERSION} loaded - controller support ON\"\n")
  string(APPEND text "unload\n")
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}")
endfunction()

if(FENMARROW_HAVE_SIM)
  set(fenmarrow_cycles_dir "${CMAKE_BINARY_DIR}/generated-scenarios")
  if(FENMARROW_SANITIZE)
    set(fenmarrow_cycles 200)
  else()
    set(fenmarrow_cycles 1000)
  endif()
  fenmarrow_write_cycles("${fenmarrow_cycles_dir}/native/load-unload-${fenmarrow_cycles}.txt"
                         ${fenmarrow_cycles})
  fenmarrow_write_cycles("${fenmarrow_cycles_dir}/wine/load-unload-100.txt" 100)
  add_test(NAME sim/load-unload-${fenmarrow_cycles}
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/run_scenario.sh"
                   "$<TARGET_FILE:fenmarrow-sim>"
                   "${fenmarrow_cycles_dir}/native/load-unload-${fenmarrow_cycles}.txt"
                   "${CMAKE_BINARY_DIR}/scenario-out/load-unload-${fenmarrow_cycles}" 0)
  set_tests_properties(sim/load-unload-${fenmarrow_cycles} PROPERTIES
      TIMEOUT 300 LABELS scenario COST 5000)
endif()

# ---- Packaging checks (the plain native build runs them once) ---------------
if(FENMARROW_PACKAGING_TESTS)
  add_test(NAME format
           COMMAND "${CMAKE_SOURCE_DIR}/scripts/format.sh" --check
           WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
  set_tests_properties(format PROPERTIES LABELS packaging)

  # The scenario language's reference describes every command, check, option, key
  # and controller name that the scenario reader accepts: scenario-words prints the
  # reader's tables, and the check looks for each word in the reference.
  add_executable(scenario-words tests/packaging/scenario_words.cpp)
  target_compile_options(scenario-words PRIVATE ${FENMARROW_TOOL_FLAGS})
  fenmarrow_link_sim(scenario-words)
  add_test(NAME docs/scenario-language
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_scenario_doc.py"
                   "$<TARGET_FILE:scenario-words>"
                   "${CMAKE_SOURCE_DIR}/docs/scenario-language.md")
  set_tests_properties(docs/scenario-language PROPERTIES LABELS packaging)

  # --help on standard output with exit 0; a bad option or value named in one line, exit 2.
  add_test(NAME tools/command-lines
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_command_lines.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(tools/command-lines PROPERTIES LABELS packaging)

  # Every symbol the native plug-in leaves open must be the hook's or the C
  # runtime's: anything else is plug-in code that is declared but not defined.
  add_test(NAME native/plugin-symbols
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_plugin_symbols.sh"
                   "$<TARGET_FILE:Fenmarrow>" "${FENMARROW_HOOK_LIST}")
  set_tests_properties(native/plugin-symbols PROPERTIES LABELS packaging)

  # Exit code 77 means the Windows build folder is not there (ctest shows the
  # test as skipped); `make test` sets FENMARROW_REQUIRE_WINDOWS so it fails instead.
  add_test(NAME windows/imports
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_imports.sh"
                   "${FENMARROW_WINDOWS_DIR}/Fenmarrow.asi"
                   "${CMAKE_SOURCE_DIR}/tests/packaging/windows-imports.txt"
                   "${FENMARROW_WINDOWS_DIR}/ScriptHookRDR2.dll")
  set_tests_properties(windows/imports PROPERTIES LABELS packaging SKIP_RETURN_CODE 77)

  # The plug-in loaded under Wine beside a minimal hook that exports only the
  # real hook's names, apart from the simulator (tests/real_hook/).
  add_test(NAME windows/real-hook-load
           COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/real_hook_load.sh"
                   "${FENMARROW_WINDOWS_DIR}" "${CMAKE_BINARY_DIR}/real-hook-load")
  set_tests_properties(windows/real-hook-load PROPERTIES
      LABELS packaging SKIP_RETURN_CODE 77 TIMEOUT 300)

  # The profile functions against Wine's kernel32: the fixed case tables and 1,500 seeded
  # random cases, each side in one process.
  add_test(NAME windows/profile-differential
           COMMAND "${CMAKE_SOURCE_DIR}/tests/profile_cases/differential_wine.sh"
                   "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/profile-differential")
  set_tests_properties(windows/profile-differential PROPERTIES
      LABELS packaging SKIP_RETURN_CODE 77 TIMEOUT 600 COST 3000)

  # The plug-in's Windows profile layer (the wide functions) leaves the same results and
  # file bytes as kernel32's ...A functions, on the same cases.
  add_test(NAME windows/profile-wide-layer
           COMMAND "${CMAKE_SOURCE_DIR}/tests/profile_cases/wide_layer_wine.sh"
                   "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/profile-wide-layer")
  set_tests_properties(windows/profile-wide-layer PROPERTIES
      LABELS packaging SKIP_RETURN_CODE 77 TIMEOUT 600 COST 2000)

  if(FENMARROW_HAVE_SIM)
    add_test(NAME windows/wine-compare
             COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/compare_wine.sh"
                     "$<TARGET_FILE:fenmarrow-sim>" "${FENMARROW_WINDOWS_DIR}"
                     "${CMAKE_SOURCE_DIR}/scenarios" "${CMAKE_BINARY_DIR}/wine-compare")
    set_tests_properties(windows/wine-compare PROPERTIES
        LABELS packaging SKIP_RETURN_CODE 77 TIMEOUT 900 COST 10000)
    # The plug-in in a folder named in letters outside the ANSI code page.
    add_test(NAME windows/wide-folder
             COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/wide_folder_wine.sh"
                     "$<TARGET_FILE:fenmarrow-sim>" "${FENMARROW_WINDOWS_DIR}"
                     "${CMAKE_BINARY_DIR}/wide-folder"
                     "${CMAKE_SOURCE_DIR}/tests/wide_folder/wolf-in-folder.txt"
                     "${CMAKE_SOURCE_DIR}/tests/wide_folder/wolf-after-restart.txt")
    set_tests_properties(windows/wide-folder PROPERTIES
        LABELS packaging SKIP_RETURN_CODE 77 TIMEOUT 300)
    add_test(NAME windows/checker
             COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check_checker_wine.sh"
                     "$<TARGET_FILE:fenmarrow-sim>" "${FENMARROW_WINDOWS_DIR}"
                     "${CMAKE_BINARY_DIR}/checker-wine" "$<TARGET_FILE:fenmarrow-unit>")
    set_tests_properties(windows/checker PROPERTIES
        LABELS packaging SKIP_RETURN_CODE 77 TIMEOUT 600 COST 3000)
    add_test(NAME windows/wine-load-unload-100
             COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/compare_wine.sh"
                     "$<TARGET_FILE:fenmarrow-sim>" "${FENMARROW_WINDOWS_DIR}"
                     "${fenmarrow_cycles_dir}/wine" "${CMAKE_BINARY_DIR}/wine-compare-cycles")
    set_tests_properties(windows/wine-load-unload-100 PROPERTIES
        LABELS packaging SKIP_RETURN_CODE 77 TIMEOUT 900 COST 9000)
  endif()
endif()

# ---- Benchmarks (benchmarks/*.cpp, Google Benchmark) -----------------------
if(NOT FENMARROW_UNIT_ONLY AND NOT FENMARROW_SANITIZE)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(fenmarrow-bench ${FENMARROW_BENCH_SOURCES})
    target_compile_options(fenmarrow-bench PRIVATE ${FENMARROW_TOOL_FLAGS})
    fenmarrow_link_sim(fenmarrow-bench)
    target_link_libraries(fenmarrow-bench PRIVATE benchmark::benchmark benchmark::benchmark_main)
    # The idle frame with the panel may not grow more than 10 % past 252 natives and
    # 15,100 of the plug-in's own instructions (callgrind counts, a short run).
    find_program(FENMARROW_VALGRIND valgrind)
    if(FENMARROW_VALGRIND)
      add_test(NAME bench/idle-frame-cost
               COMMAND "${CMAKE_SOURCE_DIR}/benchmarks/check_cost.sh" "${CMAKE_BINARY_DIR}"
                       252 15100 10)
      set_tests_properties(bench/idle-frame-cost PROPERTIES LABELS bench TIMEOUT 120)
    else()
      message(STATUS "valgrind not found: the idle frame's cost is not checked")
    endif()
  else()
    message(STATUS "Google Benchmark not found: benchmarks are not built")
  endif()
endif()
