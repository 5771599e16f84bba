/*
 * Tracks the current GL context by an id counted up from 1, with 0 for none.
 */
#include "engine/render/GLContext.h"

namespace eng::gl {

namespace {
uint32_t g_lastId = 0;
uint32_t g_current = 0;
}

uint32_t contextGeneration()
{
    return g_current;
}

bool hasContext()
{
    return g_current != 0;
}

uint32_t contextCreated()
{
    g_current = ++g_lastId;
    return g_current;
}

void contextMadeCurrent(uint32_t id)
{
    g_current = id;
}

// Destroying a context that is not current leaves the current one alone.
void contextDestroyed(uint32_t id)
{
    if (g_current == id)
        g_current = 0;
}

} // namespace eng::gl
