# Shared CMake helpers of the velmora project.

# The folder that holds the program's assets ("assets/…", "configuration/…") beside the executable.
set(VELMORA_ASSET_ROOT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
# Where the stand-ins note every token, one-time password and credential they issue or check;
# the secret scan (tests/scan) looks for each in the logs of the run.
set(VELMORA_ISSUED_SECRETS ${CMAKE_BINARY_DIR}/tests/artifacts/issued-secrets.txt)

# Test programs compile without the optimiser and with line tables only (-g1: a failing test's
# stack still names files and lines; a debugger sees no local variables, so build a test with
# -g for that): what they test lives in the libraries, which keep the build's optimisation and
# full debug information, and the test code only drives and checks it. A test then compiles in
# under half the time. tests/CMakeLists.txt gives them to everything built there, the tests'
# precompiled header too, which the compiler could not use if it were made with other options.
set(VELMORA_TEST_COMPILE_OPTIONS -O0 -g1)

# velmora_add_test(<name> SOURCES <files…> [LIBS <targets…>] [ENV <VAR=value…>] [LABELS <labels…>]
#                  [TIMEOUT <seconds>] [RUN_WITH <command…>])
# One Qt Test executable linked with the core library, run by CTest headless and against the
# staged assets, with a private temporary home so no test touches a real profile. RUN_WITH names
# a command that runs the test program (given as its last arguments) in a world of its own.
function(velmora_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS;RUN_WITH" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_app velmora_testsupport Qt6::Test ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name} velmora_assets velmora_plugins)
  velmora_precompile_reuse(${name} velmora_test_pch)
  velmora_add_test_run(${name} TARGET ${name} RUN_WITH ${ARG_RUN_WITH} ENV ${ARG_ENV} LABELS ${ARG_LABELS}
    TIMEOUT ${ARG_TIMEOUT})
endfunction()

# velmora_add_test_run(<name> TARGET <test executable> [RUN_WITH <command…>] [ENV <VAR=value…>]
#                      [LABELS <labels…>] [TIMEOUT <seconds>])
# One run of a test executable of velmora_add_test under the CTest name <name>: the same
# environment, through RUN_WITH when given. One executable may run several times this way.
function(velmora_add_test_run name)
  cmake_parse_arguments(ARG "" "TARGET;TIMEOUT" "RUN_WITH;ENV;LABELS" ${ARGN})
  add_test(NAME ${name} COMMAND ${ARG_RUN_WITH} $<TARGET_FILE:${ARG_TARGET}>)
  set(env
    QT_QPA_PLATFORM=offscreen
    VELMORA_ASSET_DIR=${VELMORA_ASSET_ROOT}
    VELMORA_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/tests
    VELMORA_TOOLS_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    # The program's plugins (util/LazyPlugin.h) lie beside the program, not beside the tests.
    QT_PLUGIN_PATH=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    QTWEBENGINE_DISABLE_SANDBOX=1
    GST_PLUGIN_FEATURE_RANK=fakeaudiosink:MAX
    VELMORA_ISSUED_SECRETS=${VELMORA_ISSUED_SECRETS}
    # A session bus that is not there: the pupils' tokens a test signs in with stay in memory
    # instead of reaching the keyring of whoever runs the tests.
    DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/tests/no-session-bus
    ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
