// The XML key-value store and the settings on any file content: reads give values or the
// defaults, and a key written into a usable store reads back.
#include "FuzzFolder.h"

#include "core/MxOption.h"
#include "core/MxXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile("store.xml", data, size);
    MxXml* xml = MxXml::GetInstance();
    FuzzCheck(xml->setFileName("store.xml", false));
    for (const char* key : {"Language", "Grid", "Scale", "root", "a"})
    {
        xml->getBoolForKey(key);
        xml->getIntegerForKey(key);
        xml->getFloatForKey(key);
        xml->getDoubleForKey(key);
        xml->getStringForKey(key);
        xml->getDataForKey(key);
    }
    const bool valid = xml->isXMLFileValid();
    xml->setStringForKey("Language", "  value <&> \r\n");
    if (valid)
        FuzzCheck(xml->getStringForKey("Language") == "  value <&> \r\n");

    WriteFuzzFile("user_setting.xml", data, size);
    MxOption* option = MxOption::GetInstance();
    option->Reset();
    FuzzCheck(option->Read());
    FuzzCheck(option->GetSoundVolume() >= 0.0f && option->GetSoundVolume() <= 1.0f);
    // Whatever was there, the settings file is usable afterwards.
    FuzzCheck(option->Save());
    FuzzCheck(xml->setFileName("user_setting.xml", false) && xml->isXMLFileValid());
    // Read back, the same settings are not written again.
    const unsigned long writes = eng::FileUtils::instance().getWriteCount();
    option->Reset();
    FuzzCheck(option->Read() && option->Save());
    FuzzCheck(eng::FileUtils::instance().getWriteCount() == writes);
    return 0;
}
