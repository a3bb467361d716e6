#pragma once
// What a browser test may ask of the page when its address says so (?touch-relay): the autoplay
// driver's touches are handed to the page for the test to make as trusted touches, and
// window.facettaObjectRect(name) gives the CSS rectangle of the first shown interface element of
// that name, window.facettaObjectText(name) what it reads. A plain visit has none of these.
namespace plat {
class Engine;
}

void InstallPageTestHooks(plat::Engine& engine);
