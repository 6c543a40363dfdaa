# The independent .xlsx reader of the tests checks itself on a workbook made by openpyxl.
find_program(PODBOR_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT PODBOR_SYSTEM_PYTHON)
  find_program(PODBOR_SYSTEM_PYTHON NAMES python3)
endif()
add_test(NAME spreadsheet.read_xlsx
         COMMAND ${PODBOR_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/test_read_xlsx.py)
