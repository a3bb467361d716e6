# The browser display: a WebGL2 context on the page's canvas, the browser's animation-frame loop.
if(EMSCRIPTEN)
  target_sources(platform_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web_driver.cpp)
  list(APPEND FACETTA_APP_DRIVERS Web)
endif()
