# Native (Linux, g++) build: the plug-in as a loadable Fenmarrow.asi, the simulator, the tests.

if(FENMARROW_SANITIZE)
  list(JOIN FENMARROW_SANITIZE "," fenmarrow_sanitizers)
  add_compile_options(-fsanitize=${fenmarrow_sanitizers} -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${fenmarrow_sanitizers})
endif()

# -fno-gnu-unique keeps dlclose able to unload the plug-in (unique symbols would
# pin it in the process). The plug-in's code is compiled with hidden visibility, so
# its calls to its own functions are direct (no PLT) and may be inlined; only
# host/entry.cpp, which defines DllMain, keeps default visibility (plug-in code
# carries no OS attributes to mark it), and the module's version script makes every
# other symbol of that file local at link time, so the module exports DllMain alone.
# -fno-plt calls the hook's functions through the GOT, as the Windows DLL calls its
# imports through the import table.
#
# The optimised builds compile the plug-in's code at the level of the shipped DLL (the Windows
# preset's Release, -O3), so that the native plug-in and the benchmarks measure the same code;
# -g stays for the profiles.
set(FENMARROW_NATIVE_PLUGIN_FLAGS ${FENMARROW_PLUGIN_FLAGS} -fno-gnu-unique
    -fvisibility-inlines-hidden $<$<CONFIG:RelWithDebInfo>:-O3>)

# ---- fenmarrow_core: the plug-in's own code --------------------------------
set(fenmarrow_plugin_code_flags ${FENMARROW_NATIVE_PLUGIN_FLAGS} -fvisibility=hidden -fno-plt)
add_library(fenmarrow_core STATIC ${FENMARROW_PLUGIN_SOURCES})
set_target_properties(fenmarrow_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(fenmarrow_core PRIVATE ${fenmarrow_plugin_code_flags})
set_source_files_properties(host/entry.cpp PROPERTIES COMPILE_OPTIONS -fvisibility=default)

# ---- fenmarrow_platform: the portable operating-system layer ---------------
add_library(fenmarrow_platform STATIC ${FENMARROW_POSIX_PLATFORM_SOURCES})
set_target_properties(fenmarrow_platform PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(fenmarrow_platform PRIVATE ${fenmarrow_plugin_code_flags})
target_link_libraries(fenmarrow_platform PUBLIC ${CMAKE_DL_LIBS})

# ---- Fenmarrow.asi: the plug-in, loaded by the simulator with dlopen -------
# It exports only DllMain; the hook's functions stay undefined and bind at load
# time to those the simulator exports.
add_library(Fenmarrow MODULE ${FENMARROW_EMPTY_SOURCE})
target_compile_options(Fenmarrow PRIVATE ${FENMARROW_NATIVE_PLUGIN_FLAGS})
target_link_libraries(Fenmarrow PRIVATE fenmarrow_core fenmarrow_platform)
target_link_options(Fenmarrow PRIVATE
    "-Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/plugin_exports.map"
    "-Wl,--undefined=DllMain")
set_target_properties(Fenmarrow PROPERTIES
    PREFIX "" SUFFIX ".asi" OUTPUT_NAME "Fenmarrow"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/plugin_exports.map")

# ---- fenmarrow_simcore: the simulated world and hook ------------------------
add_library(fenmarrow_simcore STATIC ${FENMARROW_SIM_SOURCES} ${FENMARROW_POSIX_SIM_OS_SOURCES})
target_compile_options(fenmarrow_simcore PRIVATE ${FENMARROW_TOOL_FLAGS})
if(FENMARROW_STB_DIR)
  target_include_directories(fenmarrow_simcore SYSTEM PUBLIC "${FENMARROW_STB_DIR}")
endif()
find_package(Threads REQUIRED)
target_link_libraries(fenmarrow_simcore PUBLIC Threads::Threads ${CMAKE_DL_LIBS})

# ---- fenmarrow_checker: the players' INI checker and its platform part ------
add_library(fenmarrow_checker STATIC ${FENMARROW_CHECKER_SOURCES}
            ${FENMARROW_POSIX_CHECKER_OS_SOURCES})
target_compile_options(fenmarrow_checker PRIVATE ${FENMARROW_TOOL_FLAGS})

# Links the simulator and the plug-in's code into one program. The simulator
# defines the hook that the plug-in's code calls, and uses that code for its hud
# command; its check command is the checker, which uses the plug-in's settings
# code; so the libraries are searched as one group.
function(fenmarrow_link_sim target)
  target_link_libraries(${target} PRIVATE
      "$<LINK_GROUP:RESCAN,fenmarrow_simcore,fenmarrow_checker,fenmarrow_core,fenmarrow_platform>"
      Threads::Threads ${CMAKE_DL_LIBS})
endfunction()

# ---- fenmarrow-sim: the command-line simulator ------------------------------
# The program exports exactly the hook's functions (listed from the hook's .def),
# so that the loaded plug-in binds to them; -u keeps them in the link although
# nothing in the program calls them.
set(FENMARROW_HOOK_LIST "${CMAKE_BINARY_DIR}/hook_exports.list")
set(fenmarrow_hook_list_text "{\n")
set(fenmarrow_hook_undefined)
foreach(name IN LISTS FENMARROW_HOOK_EXPORTS)
  string(APPEND fenmarrow_hook_list_text "  ${name};\n")
  list(APPEND fenmarrow_hook_undefined "-Wl,--undefined=${name}")
endforeach()
string(APPEND fenmarrow_hook_list_text "};\n")
file(CONFIGURE OUTPUT "${FENMARROW_HOOK_LIST}" CONTENT "${fenmarrow_hook_list_text}")

if(NOT FENMARROW_UNIT_ONLY)
  add_executable(fenmarrow-sim tools/fenmarrow_sim.cpp)
  target_compile_options(fenmarrow-sim PRIVATE ${FENMARROW_TOOL_FLAGS})
  fenmarrow_link_sim(fenmarrow-sim)
  target_link_options(fenmarrow-sim PRIVATE "-Wl,--dynamic-list=${FENMARROW_HOOK_LIST}"
                      ${fenmarrow_hook_undefined})
  set_target_properties(fenmarrow-sim PROPERTIES LINK_DEPENDS "${FENMARROW_HOOK_LIST}")
  # The simulator loads the Fenmarrow.asi built next to it.
  add_dependencies(fenmarrow-sim Fenmarrow)
  set(FENMARROW_HAVE_SIM TRUE)
else()
  set(FENMARROW_HAVE_SIM FALSE)
endif()

include(CTest)
include(cmake/Tests.cmake)
include(packaging/release.cmake)
