# The offscreen display: EGL (Mesa surfaceless) and the GL renderer; not in the browser build.
if(NOT EMSCRIPTEN)
  target_sources(platform_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/offscreen_egl.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/gl_display.cpp)
  target_link_libraries(platform_app PUBLIC platform_render)
  list(APPEND FACETTA_APP_DRIVERS Offscreen)
endif()
