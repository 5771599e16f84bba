# The JNI test runs our exports inside a real JVM against a stand-in activity class.
if(TARGET test_core AND JNI_FOUND AND Java_JAVAC_EXECUTABLE)
  set(MX_JNI_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/core-java)
  set(MX_JNI_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/core/java/org/boardgames/app/AppActivity.java)
  add_custom_command(
    OUTPUT ${MX_JNI_CLASSES}/org/boardgames/app/AppActivity.class
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 11 -d ${MX_JNI_CLASSES} ${MX_JNI_SOURCE}
    DEPENDS ${MX_JNI_SOURCE}
    COMMENT "Compiling the stand-in activity class")
  add_custom_target(test_core_java DEPENDS ${MX_JNI_CLASSES}/org/boardgames/app/AppActivity.class)
  add_dependencies(test_core test_core_java)
  target_link_libraries(test_core PRIVATE JNI::JNI JNI::JVM)
  target_compile_definitions(test_core PRIVATE MX_JNI_TEST_CLASSES="${MX_JNI_CLASSES}")
endif()
