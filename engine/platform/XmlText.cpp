/*
 * Turns an XML document into indented text whose carriage returns and blank texts survive being
 * parsed again. The document walks itself through a printer subclass: Visit marks whether the text
 * at hand is blank, and the lowest output calls, Write and Putc, use that mark to swap characters
 * for numeric references.
 */
#include "engine/platform/XmlText.h"

#include <tinyxml2.h>

#include <cstdio>

namespace eng {

namespace {

// What the parser counts as whitespace (isspace for ASCII).
bool isSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool isBlank(const char* text)
{
    // Empty text has no character to protect, so it does not count as blank.
    if (!text || !*text)
        return false;
    for (const char* p = text; *p; ++p)
        if (!isSpace(*p))
            return false;
    return true;
}

class ExactTextPrinter : public tinyxml2::XMLPrinter
{
public:
    ExactTextPrinter() : tinyxml2::XMLPrinter(nullptr, false) {}

    bool Visit(const tinyxml2::XMLText& text) override
    {
        // The mark covers just this one text, so the indentation written between elements stays
        // plain whitespace.
        m_referenceWhitespace = isBlank(text.Value());
        const bool result = tinyxml2::XMLPrinter::Visit(text);
        m_referenceWhitespace = false;
        return result;
    }

protected:
    // Passes plain runs through whole and breaks them only at a character that needs a reference:
    // "a\rb" goes out as "a", "&#13;", "b".
    void Write(const char* data, size_t size) override
    {
        const char* run = data;
        for (const char* p = data; p < data + size; ++p)
        {
            if (!needsReference(*p))
                continue;
            if (p > run)
                tinyxml2::XMLPrinter::Write(run, static_cast<size_t>(p - run));
            writeReference(*p);
            run = p + 1;
        }
        if (data + size > run)
            tinyxml2::XMLPrinter::Write(run, static_cast<size_t>(data + size - run));
    }

    void Putc(char ch) override
    {
        if (needsReference(ch))
            writeReference(ch);
        else
            tinyxml2::XMLPrinter::Putc(ch);
    }

private:
    // The printer's own line breaks and indentation never pass here while a blank text
    // is printed, and it never writes a carriage return itself.
    bool needsReference(char ch) const
    {
        return ch == '\r' || (m_referenceWhitespace && isSpace(ch));
    }

    void writeReference(char ch)
    {
        // Eight bytes are enough: the longest result, "&#255;", takes seven with its terminator.
        // The cast keeps the number from being negative where char is signed.
        char reference[8];
        const int length = std::snprintf(reference, sizeof(reference), "&#%d;", static_cast<unsigned char>(ch));
        // Calls the base Write directly, so the reference is not examined again.
        tinyxml2::XMLPrinter::Write(reference, static_cast<size_t>(length));
    }

    bool m_referenceWhitespace = false;
};

} // namespace

std::string printXmlDocument(const tinyxml2::XMLDocument& document)
{
    ExactTextPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating null, which must not end up in the string.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

} // namespace eng
