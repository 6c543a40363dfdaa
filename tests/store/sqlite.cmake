# The SQLite store's test watches the statements the store runs through SQLite's own interface
# (its authorizer and trace), on the library Qt's SQLite driver is linked with.
find_package(SQLite3 REQUIRED)
target_link_libraries(tst_sqlitestore PRIVATE SQLite::SQLite3)
