# The headless display: no drawing, but the screen has the size --size asks for, so that screen
# points, canvases and scripted touches agree with a run that draws.
if(NOT EMSCRIPTEN)
  target_sources(platform_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/headless_driver.cpp)
  target_link_libraries(platform_app PUBLIC platform_render)
  list(APPEND FACETTA_APP_DRIVERS Headless)
endif()
