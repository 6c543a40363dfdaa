# The main window once more on a screen of twice the pixel density (a 4K screen scaled to
# 1920 x 1080): its pictures and captions keep clear of each other there too.
add_test(NAME app.tst_mainwindow_dpr2 COMMAND tst_mainwindow)
set_tests_properties(app.tst_mainwindow_dpr2 PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PODBOR_SCREENS}/desktop-4k.json;QT_SCALE_FACTOR=2")
