# The embedded JVM for tests of our JNI code (tests/support/jvm/TestJvm.h).
#
#   halvex_test_jar(<jar target> SOURCES <java files...> [INCLUDE_JARS <jar targets or files...>])
#     Compiles test Java classes into <current binary folder>/<jar target>.jar.
#   halvex_test_jvm(<test executable> [JARS <jar targets...>] [CLASSPATH <paths...>])
#     Links the executable with test_jvm and gives testjvm::vm() the jars'
#     classes (and the paths) as its class path; the jars are built before the
#     executable.
#
# For example, in tests/<subsystem>/<area>/CMakeLists.txt:
#   halvex_test(halvex_android_tests LABEL halvex SOURCES ${srcs} LIBS halvex)
#   halvex_test_jar(halvex_android_java SOURCES java/Probe.java INCLUDE_JARS halvex_jar)
#   halvex_test_jvm(halvex_android_tests JARS halvex_android_java halvex_jar)

find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)

add_library(test_jvm STATIC ${CMAKE_CURRENT_LIST_DIR}/TestJvm.cpp)
target_link_libraries(test_jvm PUBLIC test_support platform_host JNI::JVM GTest::gtest)

function(halvex_test_jar name)
  cmake_parse_arguments(J "" "" "SOURCES;INCLUDE_JARS" ${ARGN})
  if(J_INCLUDE_JARS)
    add_jar(${name} SOURCES ${J_SOURCES} INCLUDE_JARS ${J_INCLUDE_JARS}
            OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_jar(${name} SOURCES ${J_SOURCES} OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

function(halvex_test_jvm exe)
  cmake_parse_arguments(J "" "" "JARS;CLASSPATH" ${ARGN})
  set(cp ${J_CLASSPATH})
  foreach(jar IN LISTS J_JARS)
    # The compiled class folder rather than the jar: the JVM keeps a zlib
    # inflater per open jar for the process's life, which the leak checker
    # would report.
    get_target_property(classes ${jar} CLASSDIR)
    list(APPEND cp ${classes})
    add_dependencies(${exe} ${jar})
  endforeach()
  list(JOIN cp ":" cp)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${exe}_classpath.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT
       "extern \"C\" {\nconst char* halvex_test_jvm_classpath = \"@cp@\";\n}\n" @ONLY)
  target_sources(${exe} PRIVATE ${src})
  target_link_libraries(${exe} PRIVATE test_jvm)
endfunction()
