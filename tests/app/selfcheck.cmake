# The installation's check run as the package runs it, by the program's own option: it must end
# by itself (no window left waiting for a user) with every step passed. Each run starts in an
# empty folder, as an installation does (a database left by a build of another schema is not its).
add_test(NAME app.podbor_self_check
         COMMAND sh -c "rm -rf \"$1\" && exec \"$0\" --self-check \"$1\""
                 $<TARGET_FILE:podbor> ${CMAKE_CURRENT_BINARY_DIR}/self-check)
set_tests_properties(app.podbor_self_check PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=${PODBOR_TEST_PLATFORM}"
  FAIL_REGULAR_EXPRESSION "ОШИБКА"
  TIMEOUT 120)
