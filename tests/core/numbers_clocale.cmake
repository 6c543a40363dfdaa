# The number test once more under a C library locale with a decimal comma (tst_numbers.cpp).
add_test(NAME core.tst_numbers_clocale COMMAND tst_numbers)
set_tests_properties(core.tst_numbers_clocale PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=${PODBOR_TEST_PLATFORM};PODBOR_COMMA_C_LOCALE=1")
