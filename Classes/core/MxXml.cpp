/*
 * Keeps settings as child elements of an XML root and converts values to and from their text.
 * setFileName has to come first, since it sets the path that the reads and writes use. The getters
 * go through ReadValue, which parses the file and looks up the key, and they return the caller's
 * default when that fails. The setters turn their value into text and meet in WriteValues, which
 * parses the file, changes the tree and writes it out as a fresh document. Binary data passes
 * through the Base64 pair on the way.
 */
#include "core/MxXml.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/XmlText.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Keys become element names, so only a valid XML name may be written.
bool IsElementName(const char* key)
{
    if (!key || !*key)
        return false;
    for (const char* p = key; *p; ++p)
    {
        const unsigned char ch = static_cast<unsigned char>(*p);
        const bool start = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch == ':' || ch >= 0x80;
        const bool inner = (ch >= '0' && ch <= '9') || ch == '-' || ch == '.';
        // Digits, '-' and '.' may not come first: "a1" passes, "1a" does not.
        if (!start && !(inner && p != key))
            return false;
    }
    return true;
}

tinyxml2::XMLElement* FindKey(tinyxml2::XMLElement* root, const char* key)
{
    // The first match counts, so a second element with the same name is neither read nor changed.
    for (tinyxml2::XMLElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
        if (std::strcmp(child->Name(), key) == 0)
            return child;
    return nullptr;
}

} // namespace

MxXml* MxXml::GetInstance()
{
    static MxXml g_MxXml;
    return &g_MxXml;
}

bool MxXml::setFileName(const char* name, bool create)
{
    if (!name || !*name)
        return false;
    // The path changes before the file is looked at, so it stays set even when creating the file
    // fails.
    m_filePath = eng::FileUtils::instance().getWritablePath() + name;
    if (!create)
        return true;
    if (isXMLFileValid())
        return true;
    return createXMLFile();
}

bool MxXml::isXMLFileExist() const
{
    return !m_filePath.empty() && eng::FileUtils::instance().isFileExist(m_filePath);
}

bool MxXml::createXMLFile()
{
    if (m_filePath.empty())
        return false;
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    document.InsertEndChild(document.NewElement("root"));
    return eng::FileUtils::instance().writeStringToFile(eng::printXmlDocument(document), m_filePath);
}

bool MxXml::LoadDocument(tinyxml2::XMLDocument& document) const
{
    if (m_filePath.empty())
        return false;
    const std::string text = eng::FileUtils::instance().getStringFromFile(m_filePath);
    // The root's name is not checked; a file with any root element is accepted.
    return !text.empty() && document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS &&
           document.RootElement();
}

bool MxXml::isXMLFileValid() const
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    return LoadDocument(document);
}

bool MxXml::ReadValue(const char* key, std::string& value) const
{
    if (!key)
        return false;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!LoadDocument(document))
        return false;
    const tinyxml2::XMLElement* element = FindKey(document.RootElement(), key);
    // The text must be the first child. An empty element counts as a missing key, and `value` is
    // then left unchanged.
    if (!element || !element->FirstChild() || !element->FirstChild()->ToText())
        return false;
    value = element->FirstChild()->Value();
    return true;
}

bool MxXml::WriteValues(const Texts& texts, bool replaceUnusable)
{
    if (m_filePath.empty())
        return false;
    // All keys are checked before the file is read, so one bad name among several leaves the file
    // as it was.
    for (const auto& entry : texts)
        if (!IsElementName(entry.first.c_str()))
            return false;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // A damaged file is left as it is unless the caller replaces it, and without a root there
    // is nowhere to put the key.
    if (!LoadDocument(document))
    {
        if (!replaceUnusable)
        {
            eng::Log::info("settings", "%s is missing or damaged; nothing is written", m_filePath.c_str());
            return false;
        }
        // Clears what the unsuccessful load left in the document, its error state included, before
        // the new root goes in.
        document.Clear();
        document.InsertEndChild(document.NewElement("root"));
    }
    tinyxml2::XMLElement* root = document.RootElement();
    // New text goes in as the first child because ReadValue looks nowhere else. A key listed twice
    // ends with its later text.
    for (const auto& [key, value] : texts)
    {
        tinyxml2::XMLElement* element = FindKey(root, key.c_str());
        if (!element)
        {
            element = document.NewElement(key.c_str());
            root->InsertEndChild(element);
        }
        // Only a text node is replaced; anything else stays behind the new text.
        if (element->FirstChild() && element->FirstChild()->ToText())
            element->FirstChild()->SetValue(value.c_str());
        else
            element->InsertFirstChild(document.NewText(value.c_str()));
    }

    // The store is the declaration and the root; stray text or nodes around the root are not
    // kept, since the parser accepts some that it cannot read back once printed.
    tinyxml2::XMLDocument output;
    output.InsertEndChild(output.NewDeclaration());
    // A tinyxml2 node belongs to the document that made it, so the root is cloned into the output
    // instead of being moved.
    output.InsertEndChild(root->DeepClone(&output));
    return eng::FileUtils::instance().writeStringToFile(eng::printXmlDocument(output), m_filePath);
}

std::string MxXml::DoubleText(double value)
{
    // The largest double prints as 309 digits, a point and six decimals, 317 characters with a
    // sign, so it fits. Anything finer than six decimals is lost: 0.0000001 is stored as 0.000000.
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%f", value);
    return buffer;
}

bool MxXml::getBoolForKey(const char* key, bool defaultValue) const
{
    std::string text;
    if (!ReadValue(key, text))
        return defaultValue;
    // A stored text other than "true" gives false, not the default.
    return text == "true";
}

int MxXml::getIntegerForKey(const char* key, int defaultValue) const
{
    std::string text;
    if (!ReadValue(key, text))
        return defaultValue;
    // atoi's rules, without its undefined result on overflow.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // The cast keeps the low 32 bits: "4294967297" gives 1. Text that does not start with a number
    // gives 0, not the default.
    return static_cast<int>(static_cast<unsigned long long>(value));
}

float MxXml::getFloatForKey(const char* key, float defaultValue) const
{
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double MxXml::getDoubleForKey(const char* key, double defaultValue) const
{
    std::string text;
    if (!ReadValue(key, text))
        return defaultValue;
    return std::strtod(text.c_str(), nullptr);
}

std::string MxXml::getStringForKey(const char* key, const std::string& defaultValue) const
{
    std::string text;
    if (!ReadValue(key, text))
        return defaultValue;
    return text;
}

MxXml::Data MxXml::getDataForKey(const char* key, const Data& defaultValue) const
{
    std::string text;
    Data data;
    // Decoding goes into a local, so the bytes of a text that fails halfway are not returned.
    if (!ReadValue(key, text) || !DecodeBase64(text, data))
        return defaultValue;
    return data;
}

bool MxXml::setBoolForKey(const char* key, bool value)
{
    return setStringForKey(key, BoolText(value));
}

bool MxXml::setIntegerForKey(const char* key, int value)
{
    return setStringForKey(key, std::to_string(value));
}

bool MxXml::setFloatForKey(const char* key, float value)
{
    return setDoubleForKey(key, static_cast<double>(value));
}

bool MxXml::setDoubleForKey(const char* key, double value)
{
    return setStringForKey(key, DoubleText(value));
}

bool MxXml::setStringForKey(const char* key, const std::string& value)
{
    // The null test comes first because a std::string cannot be built from null; the other
    // single-value setters end here and share it. Passing false makes the call fail on a missing
    // or damaged file.
    return key && WriteValues({{key, value}}, false);
}

bool MxXml::setDataForKey(const char* key, const Data& value)
{
    return setStringForKey(key, EncodeBase64(value));
}

bool MxXml::setTextsForKeys(const Texts& texts, bool replaceUnusable)
{
    return WriteValues(texts, replaceUnusable);
}

std::string MxXml::EncodeBase64(const Data& data)
{
    std::string text;
    // Every group of three bytes, full or not, takes four characters: 4 bytes give (4 + 2) / 3 * 4
    // = 8.
    text.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3)
    {
        const size_t left = data.size() - i;
        // Missing bytes count as zero. A single byte 0x4D becomes 0x4D0000; its upper six-bit
        // groups, 19 and 16, are T and Q, and two pads complete "TQ==".
        const unsigned value = (data[i] << 16) | (left > 1 ? data[i + 1] << 8 : 0) | (left > 2 ? data[i + 2] : 0);
        text += kBase64Alphabet[(value >> 18) & 63];
        text += kBase64Alphabet[(value >> 12) & 63];
        text += left > 1 ? kBase64Alphabet[(value >> 6) & 63] : '=';
        text += left > 2 ? kBase64Alphabet[value & 63] : '=';
    }
    return text;
}

bool MxXml::DecodeBase64(const std::string& text, Data& out)
{
    out.clear();
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char ch : text)
    {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')
            continue;
        if (ch == '=')
        {
            padding = true;
            continue;
        }
        // strchr also finds the alphabet's terminator, so a zero character has to be ruled out
        // first.
        const char* found = ch ? std::strchr(kBase64Alphabet, ch) : nullptr;
        // After the first '=' just more pads and whitespace are accepted. On failure `out` may
        // already hold some bytes.
        if (!found || padding)
            return false;
        buffer = (buffer << 6) | static_cast<unsigned>(found - kBase64Alphabet);
        bits += 6;
        if (bits >= 8)
        {
            // For "TQ==" the 12 bits collected are 1232; shifting out the 4 surplus bits gives 77,
            // which is 0x4D. Bits left over at the end are dropped.
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}
