# Shared CMake helpers of the velmora project.

# The folder that holds the program's assets ("assets/…", "configuration/…") beside the executable.
set(VELMORA_ASSET_ROOT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
# Where the stand-ins note every token, one-time password and credential they issue or check;
# the secret scan (tests/scan) looks for each in the logs of the run.
set(VELMORA_ISSUED_SECRETS ${CMAKE_BINARY_DIR}/tests/artifacts/issued-secrets.txt)

# velmora_add_test(<name> SOURCES <files…> [LIBS <targets…>] [ENV <VAR=value…>] [LABELS <labels…>])
# One Qt Test executable linked with the core library, run by CTest headless and against the
# staged assets, with a private temporary home so no test touches a real profile.
function(velmora_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_app velmora_testsupport Qt6::Test ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name} velmora_assets)
  add_test(NAME ${name} COMMAND ${name})
  set(env
    QT_QPA_PLATFORM=offscreen
    VELMORA_ASSET_DIR=${VELMORA_ASSET_ROOT}
    VELMORA_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/tests
    VELMORA_TOOLS_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    QTWEBENGINE_DISABLE_SANDBOX=1
    GST_PLUGIN_FEATURE_RANK=fakeaudiosink:MAX
    VELMORA_ISSUED_SECRETS=${VELMORA_ISSUED_SECRETS}
    ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
