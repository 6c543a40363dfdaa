# The windows on small screens: a 1280 x 720 notebook and a 1024 x 600 netbook.
foreach(screen 1280x720 1024x600)
  add_test(NAME app.tst_screenfit_${screen} COMMAND tst_screenfit)
  set_tests_properties(app.tst_screenfit_${screen} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PODBOR_SCREENS}/${screen}.json")
endforeach()
