/*
 * Keeps a light registered with the engine's render service exactly while it is enabled.
 */
#include "platform/render/light.h"

#include "platform/render/render_service.h"

namespace plat {

void Light::OnEnable() { engine().Service<RenderService>().Add(this); }
void Light::OnDisable() { engine().Service<RenderService>().Remove(this); }

}  // namespace plat
