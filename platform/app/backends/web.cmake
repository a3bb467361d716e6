# The browser display: a WebGL2 context on the page's canvas, the browser's animation-frame loop,
# the same GL renderer as the desktop displays.
if(EMSCRIPTEN)
  target_sources(platform_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web_driver.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/gl_display.cpp)
  target_link_libraries(platform_app PUBLIC platform_render platform_input platform_audio platform_storage)
  list(APPEND FACETTA_APP_DRIVERS Web)
endif()
