#pragma once
// A relay for scripted steps in the browser (Emscripten builds only): each step goes to the page
// (window.facettaTouchRelay) in CSS pixels of the page, for a test to make as a trusted touch of
// the browser; the game then meets it through its ordinary touch callbacks. Steps count as made
// once the page has moved `made` past them; until then the scripts are busy.
namespace plat {

class ScriptedInput;

void RelayScriptedStepsToPage(ScriptedInput& input);

}  // namespace plat
