/*
 * Checks how a locale name is cut down to a language code and how device calls are diverted to
 * hooks. The tests install their own lambdas, call the device or the exported jni functions, and
 * compare what was recorded. Hooks are shared by the whole process, so the CoreTest fixture clears
 * them before and after a test.
 */
#include "CoreFixture.h"

#include "core/MxJniExport.h"

using mxtest::CoreTest;

namespace {

class DeviceTest : public CoreTest
{
};

TEST_F(DeviceTest, LanguageCodesFromLocaleNames)
{
    // The code is the leading run of letters in lower case: "zh-Hant-TW" stops at the dash and
    // gives "zh". "C" and "POSIX" name no language and give an empty code.
    const struct
    {
        const char* locale;
        const char* code;
    } cases[] = {{"ko_KR.UTF-8", "ko"}, {"it", "it"}, {"zh-Hant-TW", "zh"}, {"pt_BR@euro", "pt"}, {"fil_PH", "fil"},
                 {"EN_us", "en"},       {"de:en", "de"}, {"C", ""},           {"POSIX", ""},       {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(eng::Device::languageFromLocaleName(c.locale), c.code) << c.locale;
}

TEST_F(DeviceTest, TheLanguageHookReplacesTheDevice)
{
    eng::Device::setLanguageHook([] { return std::string("ja_JP.UTF-8"); });
    EXPECT_EQ(eng::Device::getLanguageCode(), "ja");
    eng::Device::setLanguageHook([] { return std::string("C"); });
    EXPECT_EQ(eng::Device::getLanguageCode(), "en") << "a locale without a language reads as English";
    eng::Device::setLanguageHook(nullptr);
    // With no hook the answer depends on the machine, so just its length is checked.
    EXPECT_EQ(eng::Device::getLanguageCode().size() >= 2, true);
}

TEST_F(DeviceTest, RecordableCallsReachTheirHooks)
{
    std::vector<std::string> calls;
    eng::Device::setAlertHook([&](const std::string& title, const std::string& text) { calls.push_back(title + "|" + text); });
    eng::Device::setOpenURLHook([&](const std::string& url) { calls.push_back("url " + url); });
    eng::Device::setKeepScreenHook([&](bool on) { calls.push_back(on ? "on" : "off"); });

    eng::Device::showAlert("ID_ERROR_SETTTING", "two seats");
    EXPECT_TRUE(eng::Device::openURL("http://localhost/"));
    // An empty address is refused before the hook runs, so calls gains no entry for it.
    EXPECT_FALSE(eng::Device::openURL(""));
    jni_setKeepScreenOn();
    jni_setKeepScreenOff();
    EXPECT_EQ(calls, (std::vector<std::string>{"ID_ERROR_SETTTING|two seats", "url http://localhost/", "on", "off"}));

    eng::Device::resetHooks();
    jni_setKeepScreenOn(); // without a JVM or hook only the desktop screen saver is held off
    jni_setKeepScreenOff();
}

} // namespace
