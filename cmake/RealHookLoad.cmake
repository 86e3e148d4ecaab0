# The load test's own hook and driver (tests/real_hook/), built into real-hook/.
#
# The hook exports only the real ScriptHookRDR2.dll's names from its own .def,
# and shares nothing with game/ScriptHookRDR2.def or the simulator, so a wrong
# binding of the plug-in fails to load here as it would in the game.
set(FENMARROW_REAL_HOOK_DIR "${CMAKE_BINARY_DIR}/real-hook")

add_library(fenmarrow_real_hook SHARED tests/real_hook/hook.cpp)
target_compile_options(fenmarrow_real_hook PRIVATE ${FENMARROW_TOOL_FLAGS})
target_link_options(fenmarrow_real_hook PRIVATE
    "${CMAKE_SOURCE_DIR}/tests/real_hook/ScriptHookRDR2.def")
set_target_properties(fenmarrow_real_hook PROPERTIES
    PREFIX "" OUTPUT_NAME "ScriptHookRDR2"
    RUNTIME_OUTPUT_DIRECTORY "${FENMARROW_REAL_HOOK_DIR}"
    ARCHIVE_OUTPUT_DIRECTORY "${FENMARROW_REAL_HOOK_DIR}/lib"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tests/real_hook/ScriptHookRDR2.def")

add_executable(fenmarrow-load-test tests/real_hook/driver.cpp)
target_compile_options(fenmarrow-load-test PRIVATE ${FENMARROW_TOOL_FLAGS})
set_target_properties(fenmarrow-load-test PROPERTIES
    SUFFIX ".exe" RUNTIME_OUTPUT_DIRECTORY "${FENMARROW_REAL_HOOK_DIR}")
add_dependencies(fenmarrow-load-test fenmarrow_real_hook Fenmarrow)
