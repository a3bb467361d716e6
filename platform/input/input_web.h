#pragma once
// Browser backend of the input service (Emscripten builds only): real multi-touch through the
// html5.h touch callbacks (Emscripten's GLFW layer folds touches into one mouse pointer), the
// mouse, the Escape key and the browser's back gesture (a history entry we push and watch).
// Positions become canvas pixels with the origin at the lower-left.
namespace plat {

class InputSystem;

// `canvasSelector` is the CSS selector of the canvas, e.g. "#canvas". Call once, before frames;
// DetachWebInput before the engine (and its input service) goes away.
void AttachWebInput(const char* canvasSelector, InputSystem& input);
void DetachWebInput();

}  // namespace plat
