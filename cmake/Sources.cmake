# The source lists of the plug-in, the simulator, the checker and the portable platform
# layer, shared by the main build and the fuzz project (which compiles them again with
# its own sanitizers). Include it after setting FENMARROW_ROOT to the repository's root.
# A new folder of the plug-in is added here once.

file(GLOB FENMARROW_PLUGIN_SOURCES CONFIGURE_DEPENDS
     ${FENMARROW_ROOT}/host/*.cpp ${FENMARROW_ROOT}/game/*.cpp ${FENMARROW_ROOT}/config/*.cpp
     ${FENMARROW_ROOT}/survival/*.cpp ${FENMARROW_ROOT}/world/*.cpp
     ${FENMARROW_ROOT}/present/*.cpp)
# The simulated world and hook.
file(GLOB FENMARROW_SIM_SOURCES CONFIGURE_DEPENDS ${FENMARROW_ROOT}/sim/*.cpp)
# The players' INI checker (built on the plug-in's own settings code).
file(GLOB FENMARROW_CHECKER_SOURCES CONFIGURE_DEPENDS ${FENMARROW_ROOT}/checker/*.cpp)
# The plug-in's portable operating-system layer, and the POSIX parts of the simulator
# and the checker.
file(GLOB FENMARROW_POSIX_PROFILE_SOURCES CONFIGURE_DEPENDS
     ${FENMARROW_ROOT}/platform/profile_posix*.cpp)
set(FENMARROW_POSIX_PLATFORM_SOURCES ${FENMARROW_ROOT}/platform/platform_posix.cpp
                                     ${FENMARROW_POSIX_PROFILE_SOURCES})
set(FENMARROW_POSIX_SIM_OS_SOURCES ${FENMARROW_ROOT}/platform/sim_os_posix.cpp)
set(FENMARROW_POSIX_CHECKER_OS_SOURCES ${FENMARROW_ROOT}/platform/checker_os_posix.cpp)
