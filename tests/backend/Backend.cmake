# The game's REST backend on loopback (tests/backend/backend.py).
#
# A ctest fixture makes one throwaway database cluster for the run; each test
# program made with halvex_backend_test() starts its own database and server
# in it (testsupport::BackendRig) and runs as one ctest test, so its cases
# share that server. A program run by hand makes a cluster of its own.
add_library(test_backend STATIC ${CMAKE_CURRENT_LIST_DIR}/../support/backend/BackendRig.cpp)
target_link_libraries(test_backend PUBLIC test_support PkgConfig::JSONCPP)

set(HALVEX_BACKEND_CLUSTER ${CMAKE_BINARY_DIR}/backend-cluster)
set(HALVEX_BACKEND_SCRIPT ${CMAKE_SOURCE_DIR}/tests/backend/backend.py)
add_test(NAME backend_cluster_start
         COMMAND ${HALVEX_PYTHON} ${HALVEX_BACKEND_SCRIPT} cluster-start ${HALVEX_BACKEND_CLUSTER}
                 --watch-parent)
set_tests_properties(backend_cluster_start PROPERTIES FIXTURES_SETUP backend_cluster LABELS backend)
add_test(NAME backend_cluster_stop
         COMMAND ${HALVEX_PYTHON} ${HALVEX_BACKEND_SCRIPT} cluster-stop ${HALVEX_BACKEND_CLUSTER})
set_tests_properties(backend_cluster_stop PROPERTIES FIXTURES_CLEANUP backend_cluster LABELS backend)

# halvex_backend_test(<name> LABEL <label> SOURCES ... [LIBS ...])
function(halvex_backend_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE test_backend ${T_LIBS} GTest::gmock GTest::gtest
                                        GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABEL};backend"
    FIXTURES_REQUIRED backend_cluster
    ENVIRONMENT HALVEX_BACKEND_CLUSTER=${HALVEX_BACKEND_CLUSTER}
    TIMEOUT 600)
endfunction()
