#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

// The XML key-value store: one current file in the writable folder, one element per key under
// the root, the value as the element's text. Every call reads (and a setter rewrites) the
// whole file; nothing is cached between calls. A batch of keys is one rewrite.
class MxXml
{
public:
    using Data = std::vector<unsigned char>;
    // Keys and their texts, written in this order.
    using Texts = std::vector<std::pair<std::string, std::string>>;

    static MxXml* GetInstance();

    // The current path becomes the writable folder followed by `name`. With `create` the file
    // must exist as a usable store or be created (a file without a root element is created
    // anew). A missing name fails and keeps the previous path.
    bool setFileName(const char* name, bool create);
    const std::string& getFileName() const { return m_filePath; }

    bool isXMLFileExist() const;
    // The current file exists, parses and has a root element.
    bool isXMLFileValid() const;
    // A new file holding only the declaration and an empty "root".
    bool createXMLFile();

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;
    Data getDataForKey(const char* key, const Data& defaultValue = Data()) const;

    // A missing key, or one that cannot be an element name, does nothing. True only when the
    // file was rewritten with the value; a failed write is logged.
    bool setBoolForKey(const char* key, bool value);
    bool setIntegerForKey(const char* key, int value);
    bool setFloatForKey(const char* key, float value);
    bool setDoubleForKey(const char* key, double value);
    bool setStringForKey(const char* key, const std::string& value);
    bool setDataForKey(const char* key, const Data& value);
    // Every key in one rewrite; nothing is written when a key cannot be an element name.
    // With `replaceUnusable` a missing or damaged file is replaced by one holding only these
    // keys, in the same single write; without it such a file is left alone and false returned.
    bool setTextsForKeys(const Texts& texts, bool replaceUnusable = false);

    static std::string BoolText(bool value) { return value ? "true" : "false"; }
    static std::string DoubleText(double value);

    static std::string EncodeBase64(const Data& data);
    // False on a character outside the standard alphabet (line breaks and spaces are skipped).
    static bool DecodeBase64(const std::string& text, Data& out);

private:
    MxXml() = default;

    // The text of the key's element; false when the file, the root, the key or its text is missing.
    bool ReadValue(const char* key, std::string& value) const;
    bool WriteValues(const Texts& texts, bool replaceUnusable);
    // The current file parsed; false when it is missing, empty, damaged or without a root.
    bool LoadDocument(tinyxml2::XMLDocument& document) const;

    std::string m_filePath;
};
