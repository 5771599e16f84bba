/*
 * Passes each keep-screen request on twice, first to the engine's device layer and then to a
 * static method of the Java activity.
 */
#include "core/MxJniExport.h"

#include "engine/platform/Device.h"
#include "engine/platform/Jni.h"

const char* const g_HostActivityClass = "org/boardgames/app/AppActivity";

extern "C" void jni_setKeepScreenOn()
{
    eng::Device::setKeepScreenOn(true);
    eng::Jni::callStaticVoidMethod(g_HostActivityClass, "setKeepScreenOn");
}

extern "C" void jni_setKeepScreenOff()
{
    eng::Device::setKeepScreenOn(false);
    eng::Jni::callStaticVoidMethod(g_HostActivityClass, "setKeepScreenOff");
}
