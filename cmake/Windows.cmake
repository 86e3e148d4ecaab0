# Windows cross build: Fenmarrow.asi, the stand-in ScriptHookRDR2.dll and fenmarrow-sim.exe.
#
# Everything links the runtime statically, so the folder runs under Wine (or on a
# player's machine) without MinGW's DLLs; the plug-in imports only KERNEL32.dll,
# ScriptHookRDR2.dll and msvcrt.dll.

set(FENMARROW_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
add_link_options(${FENMARROW_STATIC_RUNTIME})
if(CMAKE_BUILD_TYPE STREQUAL "Release" OR CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
  add_link_options(-s)
endif()

# ---- The hook's import library, made from the hook's .def -------------------
set(FENMARROW_HOOK_IMPLIB "${CMAKE_BINARY_DIR}/lib/libScriptHookRDR2_imports.a")
add_custom_command(
    OUTPUT "${FENMARROW_HOOK_IMPLIB}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/lib"
    COMMAND "${CMAKE_DLLTOOL}" --input-def "${FENMARROW_HOOK_DEF}"
            --output-lib "${FENMARROW_HOOK_IMPLIB}" --machine i386:x86-64
    DEPENDS "${FENMARROW_HOOK_DEF}"
    COMMENT "Making the hook's import library from ScriptHookRDR2.def")
add_custom_target(fenmarrow_hook_implib DEPENDS "${FENMARROW_HOOK_IMPLIB}")

# ---- fenmarrow_core and fenmarrow_platform ---------------------------------
add_library(fenmarrow_core STATIC ${FENMARROW_PLUGIN_SOURCES})
target_compile_options(fenmarrow_core PRIVATE ${FENMARROW_PLUGIN_FLAGS})

add_library(fenmarrow_platform STATIC platform/platform_windows.cpp)
target_compile_options(fenmarrow_platform PRIVATE ${FENMARROW_PLUGIN_FLAGS})

# ---- Fenmarrow.asi: the plug-in DLL, exporting nothing ---------------------
# mingw's DllMainCRTStartup calls the plug-in's DllMain.
add_library(Fenmarrow MODULE ${FENMARROW_EMPTY_SOURCE})
target_compile_options(Fenmarrow PRIVATE ${FENMARROW_PLUGIN_FLAGS})
target_link_libraries(Fenmarrow PRIVATE fenmarrow_core fenmarrow_platform
                      "${FENMARROW_HOOK_IMPLIB}")
target_link_options(Fenmarrow PRIVATE -Wl,--exclude-all-symbols)
add_dependencies(Fenmarrow fenmarrow_hook_implib)
set_target_properties(Fenmarrow PROPERTIES
    PREFIX "" SUFFIX ".asi" OUTPUT_NAME "Fenmarrow"
    LINK_DEPENDS "${FENMARROW_HOOK_IMPLIB}")

# The version resource (product name, version, description) shown in the file's
# properties; an object library of its own, so the C++ flags stay off windres.
enable_language(RC)
# Writes a version resource for one shipped file from packaging/version.rc.in.
function(fenmarrow_version_rc out filetype name file description)
  set(FENMARROW_RC_FILETYPE "${filetype}")
  set(FENMARROW_RC_NAME "${name}")
  set(FENMARROW_RC_FILE "${file}")
  set(FENMARROW_RC_DESCRIPTION "${description}")
  configure_file("${CMAKE_SOURCE_DIR}/packaging/version.rc.in" "${out}" @ONLY)
endfunction()
fenmarrow_version_rc("${CMAKE_BINARY_DIR}/version/Fenmarrow.rc" VFT_DLL Fenmarrow Fenmarrow.asi
    "Fenmarrow - wolf survival plug-in for Red Dead Redemption 2 (ScriptHookRDR2)")
add_library(fenmarrow_version OBJECT "${CMAKE_BINARY_DIR}/version/Fenmarrow.rc")
target_sources(Fenmarrow PRIVATE $<TARGET_OBJECTS:fenmarrow_version>)

# ---- The load test's minimal hook and driver ---------------------------------
include(cmake/RealHookLoad.cmake)

# ---- Fenmarrow-check.exe: the players' INI checker ---------------------------
# A program of its own: the checker, its platform part (wide arguments, console and files)
# and the plug-in's settings code, without the script hook or anything of the simulator (the
# settings code needs none of the hook's functions), so it imports only the system's DLLs.
# -municode: the entry point is wmain, with the arguments as wide text.
add_library(fenmarrow_checker STATIC ${FENMARROW_CHECKER_SOURCES} platform/checker_os_windows.cpp)
target_compile_options(fenmarrow_checker PRIVATE ${FENMARROW_TOOL_FLAGS} -Wno-restrict)
add_executable(Fenmarrow-check tools/fenmarrow_check_exe.cpp platform/checker_main_windows.cpp)
target_compile_options(Fenmarrow-check PRIVATE ${FENMARROW_TOOL_FLAGS} -municode -Wno-restrict)
target_link_options(Fenmarrow-check PRIVATE -municode)
target_link_libraries(Fenmarrow-check PRIVATE
    "$<LINK_GROUP:RESCAN,fenmarrow_checker,fenmarrow_core,fenmarrow_platform>")
set_target_properties(Fenmarrow-check PROPERTIES SUFFIX ".exe" OUTPUT_NAME "Fenmarrow-check")
fenmarrow_version_rc("${CMAKE_BINARY_DIR}/version/Fenmarrow-check.rc" VFT_APP Fenmarrow-check
    Fenmarrow-check.exe "Fenmarrow - checks a Fenmarrow.ini the way the plug-in reads it")
add_library(fenmarrow_check_version OBJECT "${CMAKE_BINARY_DIR}/version/Fenmarrow-check.rc")
target_sources(Fenmarrow-check PRIVATE $<TARGET_OBJECTS:fenmarrow_check_version>)

# ---- fenmarrow-sim.exe and the stand-in ScriptHookRDR2.dll -------------------
# The simulator's printf family follows C99 as glibc's does, so both builds
# format numbers alike. -Wno-restrict: GCC 12 reports a false overlap inside
# libstdc++'s std::string at -O3 (GCC bug 105329).
set(FENMARROW_WINDOWS_TOOL_FLAGS ${FENMARROW_TOOL_FLAGS} -D__USE_MINGW_ANSI_STDIO=1 -Wno-restrict)

add_library(fenmarrow_simcore STATIC ${FENMARROW_SIM_SOURCES} platform/sim_os_windows.cpp)
target_compile_options(fenmarrow_simcore PRIVATE ${FENMARROW_WINDOWS_TOOL_FLAGS})
if(FENMARROW_STB_DIR)
  target_include_directories(fenmarrow_simcore SYSTEM PUBLIC "${FENMARROW_STB_DIR}")
endif()

# fenmarrow-sim.exe holds the simulated world, as the native fenmarrow-sim does,
# and exports the hook's functions under their plain names for the stand-in
# hook to pass calls on to. The plug-in's code is linked in for the hud and
# check commands; an executable never runs its DllMain.
set(FENMARROW_SIM_EXE_DEF "${CMAKE_BINARY_DIR}/fenmarrow-sim.def")
set(fenmarrow_sim_exe_text "; Made from game/ScriptHookRDR2.def at configure time.\nEXPORTS\n")
set(fenmarrow_hook_undefined)
foreach(name IN LISTS FENMARROW_HOOK_EXPORTS)
  string(APPEND fenmarrow_sim_exe_text "    ${name}\n")
  list(APPEND fenmarrow_hook_undefined "-Wl,--undefined=${name}")
endforeach()
file(CONFIGURE OUTPUT "${FENMARROW_SIM_EXE_DEF}" CONTENT "${fenmarrow_sim_exe_text}")

add_executable(fenmarrow-sim tools/fenmarrow_sim.cpp)
target_compile_options(fenmarrow-sim PRIVATE ${FENMARROW_WINDOWS_TOOL_FLAGS})
target_link_libraries(fenmarrow-sim PRIVATE
    "$<LINK_GROUP:RESCAN,fenmarrow_simcore,fenmarrow_checker,fenmarrow_core,fenmarrow_platform>")
target_link_options(fenmarrow-sim PRIVATE "${FENMARROW_SIM_EXE_DEF}" ${fenmarrow_hook_undefined})
set_target_properties(fenmarrow-sim PROPERTIES SUFFIX ".exe" LINK_DEPENDS "${FENMARROW_SIM_EXE_DEF}")

# The stand-in hook exports exactly what the real hook's DLL exports for the
# plug-in: the decorated names of game/ScriptHookRDR2.def, each bound to the
# function of its plain name, which passes the call on to fenmarrow-sim.exe.
# So every run of the simulator under Wine loads the plug-in as the game would.
set(FENMARROW_STANDIN_DEF "${CMAKE_BINARY_DIR}/ScriptHookRDR2_standin.def")
set(fenmarrow_standin_text "; Made from game/ScriptHookRDR2.def at configure time.\nLIBRARY ScriptHookRDR2.dll\nEXPORTS\n")
foreach(name decorated IN ZIP_LISTS FENMARROW_HOOK_EXPORTS FENMARROW_HOOK_DECORATED_EXPORTS)
  string(APPEND fenmarrow_standin_text "    ${decorated} = ${name}\n")
endforeach()
# The text goes in through one @-reference, so the decorations' "@" are not read as references.
file(CONFIGURE OUTPUT "${FENMARROW_STANDIN_DEF}" CONTENT "@fenmarrow_standin_text@" @ONLY)

add_library(ScriptHookRDR2 SHARED tools/hook_dll_main.cpp)
target_compile_options(ScriptHookRDR2 PRIVATE ${FENMARROW_WINDOWS_TOOL_FLAGS})
target_link_options(ScriptHookRDR2 PRIVATE "${FENMARROW_STANDIN_DEF}")
set_target_properties(ScriptHookRDR2 PROPERTIES
    PREFIX "" OUTPUT_NAME "ScriptHookRDR2" IMPORT_PREFIX "lib" IMPORT_SUFFIX ".dll.a"
    ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib" LINK_DEPENDS "${FENMARROW_STANDIN_DEF}")

# The simulator loads the Fenmarrow.asi built next to it, which imports the stand-in.
add_dependencies(fenmarrow-sim Fenmarrow ScriptHookRDR2)

# settings-dump.exe: the settings that the plug-in's load makes of an INI file through
# Windows' profile functions (a test tool; the archive check runs it under Wine).
add_executable(settings-dump tests/packaging/settings_dump.cpp)
target_compile_options(settings-dump PRIVATE ${FENMARROW_WINDOWS_TOOL_FLAGS})
target_link_libraries(settings-dump PRIVATE fenmarrow_core fenmarrow_platform)
set_target_properties(settings-dump PROPERTIES SUFFIX ".exe")
