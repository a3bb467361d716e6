# What every GL display shares (the offscreen and window ones here, the browser's too):
# installing the GL renderer into the render service, and the screenshots of a run.
target_sources(platform_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/gl_display.cpp)
target_link_libraries(platform_app PUBLIC platform_render)
