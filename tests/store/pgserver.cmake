# The private PostgreSQL server of the team-store tests (scripts/pgtest.sh): started before the
# first test that needs it and stopped after the last, whatever their results. A test needs it
# by podbor_needs_pgserver(<test name>); it finds the server through PODBOR_TEST_PG_DIR/env.
set(PODBOR_PG_DIR ${CMAKE_BINARY_DIR}/pgtest)
add_test(NAME store.pgserver.start COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/pgtest.sh start ${PODBOR_PG_DIR} --fresh)
add_test(NAME store.pgserver.stop COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/pgtest.sh stop ${PODBOR_PG_DIR})
set_tests_properties(store.pgserver.start PROPERTIES FIXTURES_SETUP pgserver TIMEOUT 60)
set_tests_properties(store.pgserver.stop PROPERTIES FIXTURES_CLEANUP pgserver TIMEOUT 60)

function(podbor_needs_pgserver test)
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED pgserver)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "PODBOR_TEST_PG_DIR=${PODBOR_PG_DIR}")
endfunction()

# The tests that use it: the store's behaviours against every backend, the server's own, the windows on it.
podbor_needs_pgserver(store.tst_objectstore)
podbor_needs_pgserver(store.tst_pgstore)
podbor_needs_pgserver(app.tst_teamstore)
