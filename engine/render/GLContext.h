#pragma once

#include <cstdint>

namespace eng::gl {

// Which GL context is current. GL objects remember the context they were made in (its id),
// so they are deleted only while that context is current, and rebuilt when drawn in another
// one: a texture never calls into a dead context, and several windows (tests) can coexist.
uint32_t contextGeneration(); // id of the current context; 0 when none
bool hasContext();
// A new context was made current; returns its id.
uint32_t contextCreated();
void contextMadeCurrent(uint32_t id);
void contextDestroyed(uint32_t id);

} // namespace eng::gl
