/*
 * Checks how XmlFile parses, edits and saves documents. Most tests feed text through ParseDocument
 * and compare the exact bytes from SaveToString, because the writer has a fixed layout that must
 * load again unchanged. Others build documents through node handles, which belong to one document
 * and are filled in by calls such as FirstChild. The rest cover refusals: nesting and attribute
 * counts over the limits, names the reader would not take, a file of impossible size and failing
 * writes. In those the captured log or the error text is compared as well.
 */
#include "Core/xml/XmlFile.h"

#include "Core/stringtkx.h"
#include "Core/xml/XmlNesting.h"
#include "support/BreakRecorder.h"
#include "support/LogCapture.h"
#include "support/StringFile.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <string>

using namespace tkx::cmn;
using test::NewDocument;
using test::NewHandle;
using test::ParseDocument;
using test::SaveToString;

namespace {

// Ends without a line break, since what follows decides whether one comes: an element starts on a
// new line, a comment does not.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>";

// Loads the text and saves it again. Applying it to its own result shows whether the layout is
// stable.
std::string Resaved(const std::string& text)
{
    bool loaded = false;
    auto document = ParseDocument(text, &loaded);
    EXPECT_TRUE(loaded) << document->GetErrorText();
    return SaveToString(*document);
}

}  // namespace

TEST(XmlFile, EmptyDocumentSavesDeclarationOnly)
{
    auto document = test::NewDocument();
    EXPECT_EQ(SaveToString(*document), kDeclaration);
}

TEST(XmlFile, DeclarationComesFirst)
{
    auto document = test::NewDocument();
    auto root = NewHandle(*document, XML_ELEMENT, "Root");
    document->AppendChild(root.get());
    EXPECT_EQ(SaveToString(*document), kDeclaration + "\n<Root />\n");
    auto first = NewHandle(*document);
    ASSERT_TRUE(document->FirstChild(first.get()));
    // Only the root was appended, yet after the save the first child is the declaration.
    EXPECT_TRUE(first->IsType(XML_DECLARATION));
}

TEST(XmlFile, Layout)
{
    // Each attribute takes its own line, one tab deeper than its element, and sibling elements are
    // parted by an empty line. Comments and processing instructions stay on the current line, and
    // an element holding only text keeps that text unbroken between its tags.
    const struct {
        const char* input;
        std::string saved;
    } cases[] = {
        {"<a><b/><c/></a>", "\n<a>\n\t<b />\n\n\t<c />\n</a>\n"},
        {"<a x=\"1\" y=\"\"><b z=\"2\">text</b></a>", "\n<a\n\tx=\"1\"\n\ty=\"\">\n\t<b\n\t\tz=\"2\">text</b>\n</a>\n"},
        {"<a><!--note--><?pi?><b/></a>", "\n<a><!--note--><?pi?>\n\t<b />\n</a>\n"},
        {"<!--before--><a/><!--after-->", "<!--before-->\n<a />\n"},
        {"<a>  blanks  </a>", "\n<a>  blanks  </a>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resaved(c.input), kDeclaration + c.saved) << c.input;
}

TEST(XmlFile, EscapingKeepsValuesReadable)
{
    // The quote depends on the value: double quotes normally, single quotes if it contains only
    // double ones, and &quot; inside double quotes if it contains both kinds. Text needs no quote
    // escaping. An ampersand is escaped even in front of "#x", otherwise the value "&#x41;" would
    // come back as "A".
    const struct {
        const char* value;
        const char* attribute;  // as printed
        const char* text;
    } cases[] = {
        {"say \"hi\"", "'say \"hi\"'", "say \"hi\""},
        {"it's \"both\"", "\"it's &quot;both&quot;\"", "it's \"both\""},
        {"a<b & c>d", "\"a&lt;b &amp; c&gt;d\"", "a&lt;b &amp; c&gt;d"},
        {"&#x41;", "\"&amp;#x41;\"", "&amp;#x41;"},
        {"&#x", "\"&amp;#x\"", "&amp;#x"},
        {"a &#xZZ b", "\"a &amp;#xZZ b\"", "a &amp;#xZZ b"},
    };
    for (const auto& c : cases) {
        auto document = test::NewDocument();
        auto root = NewHandle(*document, XML_ELEMENT, "a");
        root->SetAttribute("v", c.value);
        root->AppendChild(NewHandle(*document, XML_TEXT, c.value).get());
        document->AppendChild(root.get());
        const std::string saved = SaveToString(*document);
        EXPECT_EQ(saved, kDeclaration + "\n<a\n\tv=" + c.attribute + ">" + c.text + "</a>\n") << c.value;

        // Reads the saved text back, so the escaping is proved by the recovered value and not only
        // by how it looks.
        auto loaded = ParseDocument(saved);
        auto node = NewHandle(*loaded);
        ASSERT_TRUE(loaded->FirstChild(node.get(), "a")) << c.value;
        EXPECT_EQ(node->GetAttribute("v"), std::string(c.value));
        // The handle serves as both source and result: it moves from the element to its own first
        // child.
        ASSERT_TRUE(node->FirstChild(node.get()));
        EXPECT_EQ(node->GetValue(), std::string(c.value));
    }
}

TEST(XmlFile, EveryNodeKindSurvivesARoundTrip)
{
    // The input brings its own declaration, without standalone, and the save keeps it that way
    // instead of writing the default one. Blanks inside "  text  " are content and stay.
    const std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\" ?><!DOCTYPE root>"
                             "<root a=\"x &amp; y\"><!-- a & b --><item\n\tq='\"'>  text  </item><empty/></root>";
    const std::string first = Resaved(text);
    EXPECT_EQ(first, "<?xml version=\"1.0\" encoding=\"windows-1251\" ?><!DOCTYPE root>\n<root\n\ta=\"x &amp; y\">"
                     "<!-- a & b -->\n\t<item\n\t\tq='\"'>  text  </item>\n\n\t<empty />\n</root>\n");
    // The first save may change the layout; a second one must change nothing.
    EXPECT_EQ(Resaved(first), first);
}

TEST(XmlFile, SaveLoadSaveIsAFixedPoint)
{
    // Where an element has text among its children, no line break is added between them, since the
    // next load would read it as part of the text. The rule goes by element: in the second case a
    // contains text and stays on one line, while its child b has none and is indented inside.
    const struct {
        const char* input;
        std::string saved;
    } cases[] = {
        {"<a>text<b/>more</a>", "\n<a>text<b />more</a>\n"},
        {"<a>lead<b x=\"1\"><c/></b></a>", "\n<a>lead<b\n\t\tx=\"1\">\n\t\t<c />\n\t</b></a>\n"},
        {"<a><b/>tail</a>", "\n<a><b />tail</a>\n"},
        {"<r><a>x<b>y<c/></b></a></r>", "\n<r>\n\t<a>x<b>y<c /></b></a>\n</r>\n"},
    };
    for (const auto& c : cases) {
        const std::string first = Resaved(c.input);
        EXPECT_EQ(first, kDeclaration + c.saved) << c.input;
        const std::string second = Resaved(first);
        EXPECT_EQ(second, first) << c.input;
        EXPECT_EQ(Resaved(second), first) << c.input;
    }
}

TEST(XmlFile, LoadKeepsTextWhiteSpace)
{
    auto document = ParseDocument("<a> lead and trail\t</a>");
    auto node = NewHandle(*document);
    ASSERT_TRUE(document->FirstChild(node.get(), "a"));
    ASSERT_TRUE(node->FirstChild(node.get()));
    // Blanks and the tab at both ends are kept; trimming would change values on every load.
    EXPECT_STREQ(node->GetValue(), " lead and trail\t");
}

TEST(XmlFile, LoadResults)
{
    // No text at all is an error, while white space alone loads as an empty document.
    const struct {
        const char* text;
        bool loaded;
    } cases[] = {
        {"", false},
        {" \r\n\t ", true},
        {"<a>", false},
        {"plain words", false},
        {"<a/>", true},
    };
    for (const auto& c : cases) {
        bool loaded = false;
        auto document = ParseDocument(c.text, &loaded);
        EXPECT_EQ(loaded, c.loaded) << '"' << c.text << '"';
        // The error text is null exactly when the load succeeded, so either can be used as the
        // test.
        EXPECT_EQ(document->GetErrorText() == nullptr, c.loaded) << '"' << c.text << '"';
    }
    auto blank = ParseDocument("   ");
    auto node = NewHandle(*blank);
    // A loaded blank document has no children at all, not even a declaration.
    EXPECT_FALSE(blank->FirstChild(node.get()));
}

TEST(XmlFile, FileOfTheLargestSizeIsRefusedBeforeAnyRead)
{
    // Claims the largest size a file can have, then serves far fewer bytes.
    struct HugeFile : test::StringFile {
        using StringFile::StringFile;
        // 0xFFFFFFFF leaves no room for even one more byte in 32 bits, as the sum would wrap to 0.
        // The size has to be refused as it stands, before a buffer is asked for.
        uint32_t GetSize() override { return 0xFFFFFFFFu; }
    };
    HugeFile file("<a>" + std::string(200, 'x') + "</a>");
    test::BreakRecorder breaks;
    test::LogCapture log;
    auto document = NewDocument();
    EXPECT_FALSE(document->Load(&file));
    // No break may be raised: the refusal is an ordinary failed load with one log line.
    EXPECT_TRUE(breaks.reasons().empty());
    EXPECT_EQ(log.texts(), std::vector<std::string> {"XmlFile: cannot take 4294967295 bytes for the text"});
}

TEST(XmlFile, DocumentsNestedTooDeeplyAreRefusedBeforeParsing)
{
    // Builds depth nested elements around inner. The attribute holds a quoted '>', so a scan that
    // ends a tag at the first '>' would go wrong on every level.
    const auto nested = [](int depth, const std::string& inner) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a v='x>y'>";
        text += inner;
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    const auto repeated = [](const std::string& piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    // Gives each attribute its own name, n0, n1 and so on, so the count is not reduced by repeats.
    const auto attributes = [](int count) {
        std::string text = "<a";
        for (int i = 0; i < count; ++i)
            text += " n" + std::to_string(i) + "=\"1\"";
        return text + "/>";
    };
    // Full of things that look like start tags inside a comment, a CDATA section and a processing
    // instruction. None of them may count as a level.
    const std::string noise = "<!--<b><b>--><![CDATA[<b><b>]]><?pi <b>?><c/>&#x<b x=\">x;<c/><1>< b>";
    const std::string tooDeep = "XmlFile: elements nest deeper than 2000 levels";
    // The first two cases sit on either side of the limit of 2000. nested gives 1999 levels, so a
    // <c/> in the noise is the 2000th and loads, while <c><d/></c> puts d on the 2001st and is
    // refused. The attribute limit is tested the same way, at the maximum and one above it. The
    // unclosed cases must report the depth and not the missing end tag, which shows that the check
    // comes first.
    const struct {
        std::string text;
        bool loaded;
        const char* line;
    } cases[] = {
        {nested(tkx::cmn::kMaxXmlNesting - 1, noise), true, nullptr},
        {nested(tkx::cmn::kMaxXmlNesting - 1, "<c><d/></c>"), false, tooDeep.c_str()},
        {nested(tkx::cmn::kMaxXmlNesting + 1, ""), false, tooDeep.c_str()},
        {nested(40000, ""), false, tooDeep.c_str()},
        // Markup ends where the parser ends it, whatever the scan would have guessed.
        {"<r><?p>" + repeated("<a>", 50000), false, tooDeep.c_str()},
        {"<r><?xml a='>'" + repeated("<a>", 3000) + "'>", false, tooDeep.c_str()},
        {"<r>&#x<a v=\">x;" + repeated("<a>", 3000) + "\"", false, tooDeep.c_str()},
        {"<r><a v=\"&#x1\"x;\" w='>'>" + repeated("<a>", 3000), false, tooDeep.c_str()},
        // End tags at the top level close nothing.
        {repeated("</a>", 5000) + nested(tkx::cmn::kMaxXmlNesting + 1, ""), false, tooDeep.c_str()},
        {"<r>" + attributes(tkx::cmn::kMaxXmlAttributes) + "</r>", true, nullptr},
        {"<r>" + attributes(tkx::cmn::kMaxXmlAttributes + 1) + "</r>", false,
         "XmlFile: an element has more than 4000 attributes"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the lines of one from being counted in the next.
        test::LogCapture log;
        bool loaded = false;
        auto document = ParseDocument(c.text, &loaded);
        EXPECT_EQ(loaded, c.loaded) << c.text.substr(0, 40);
        if (c.line) {
            EXPECT_EQ(log.texts(), std::vector<std::string> {c.line}) << c.text.substr(0, 40);
            // Callers see an ordinary parse error; the actual reason is only in the log.
            EXPECT_STREQ(document->GetErrorText(), "Error parsing Element.");
        } else {
            EXPECT_TRUE(log.texts().empty()) << c.text.substr(0, 40);
        }
    }
}

TEST(XmlFile, TextIsReadOneByteACharacter)
{
    // Without an encoding in the declaration the parser would take 0xC6 and 0xF0 as the start of
    // multi-byte sequences and swallow what follows them.
    const std::string first = Resaved("<?xml version=\"1.0\" ?><a v=\"\xC6&amp;x\">\xF0<b/></a>");
    // The save adds the encoding to the existing declaration but no standalone, and the two bytes
    // come out as they went in.
    EXPECT_EQ(first, "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<a\n\tv=\"\xC6&amp;x\">\xF0<b /></a>\n");
    EXPECT_EQ(Resaved(first), first);
    // A byte order mark is stepped over.
    EXPECT_EQ(Resaved("\xEF\xBB\xBF<a/>"), kDeclaration + "\n<a />\n");
}

TEST(XmlFile, SaveReportsAFailedWrite)
{
    auto document = ParseDocument("<a b=\"c\"/>");
    test::StringFile file;
    file.Open("", tkx::FILE_WRITE);
    // The declaration alone is longer than 10 bytes, so the write fails within it and Save must
    // pass that on.
    file.FailWritesAfter(10);
    EXPECT_FALSE(document->Save(&file));
    EXPECT_FALSE(document->Save(nullptr));
    EXPECT_FALSE(document->Load(nullptr));
}

// Names of elements and attributes, and shapes, that the reader would refuse are never
// written: the save fails with one line, and what it does write reads back.
TEST(XmlFile, SaveWritesNothingTheReaderRefuses)
{
    // Covers characters that would end or split a name, such as blank, tab, '=', '/', quotes and
    // angle brackets, as well as bad first characters and the empty name.
    const std::string badNames[] = {"my level", "1st", "a<b", "", "a&b", "-dash", ".dot", "a\"b", "a>b", "a/b",
                                    "a=b", "tab\there"};
    for (const std::string& name : badNames) {
        // Each name is tried as a child element and as an attribute, since both are written into
        // the tag.
        for (const bool asAttribute : {false, true}) {
            auto document = NewDocument();
            auto root = NewHandle(*document, XML_ELEMENT, "r");
            if (asAttribute) {
                root->SetAttribute(name.c_str(), "v");
            } else {
                auto child = NewHandle(*document, XML_ELEMENT, name.c_str());
                root->AppendChild(child.get());
            }
            document->AppendChild(root.get());
            test::LogCapture log;
            test::StringFile file;
            file.Open("", tkx::FILE_WRITE);
            EXPECT_FALSE(document->Save(&file)) << name;
            // Stops the test if the count is wrong, because the next line reads the first entry.
            ASSERT_EQ(log.texts().size(), 1u) << name;
            // rfind with position 0 matches only at the start, so this compares the prefix and
            // leaves the rest of the message free.
            EXPECT_EQ(log.texts()[0].rfind("XmlFile: the document is not written: the ", 0), 0u) << log.texts()[0];
        }
    }
    // The counterpart: names with digits, '_', '-', '.' and ':' after the start, and with bytes
    // from 0x7F up, must be written and found again by the same name.
    for (const std::string name : {"r1m1", "_x", "a-b.c:d", "\xEF\xF3\xF2\xFC", "x\x7F"}) {
        auto document = NewDocument();
        auto root = NewHandle(*document, XML_ELEMENT, name.c_str());
        root->SetAttribute(name.c_str(), "v");
        document->AppendChild(root.get());
        bool loaded = false;
        auto again = ParseDocument(SaveToString(*document), &loaded);
        EXPECT_TRUE(loaded) << name;
        auto element = NewHandle(*again);
        ASSERT_TRUE(again->FirstChild(element.get(), name.c_str())) << name;
        EXPECT_STREQ(element->GetAttribute(name.c_str()), "v");
    }

    auto deep = NewDocument();
    auto top = NewHandle(*deep, XML_ELEMENT, "a");
    deep->AppendChild(top.get());
    test::XmlHeld<XmlNode> deepest = std::move(top);
    // Starts at 1 because top is already the first level, so the loop ends with exactly
    // kMaxXmlNesting levels, which must still save and load.
    for (int depth = 1; depth < kMaxXmlNesting; ++depth) {
        auto child = NewHandle(*deep, XML_ELEMENT, "a");
        deepest->AppendChild(child.get());
        // Replacing the handle does not take the node out of the document, where it stays as part
        // of its parent.
        deepest = std::move(child);
    }
    bool loaded = false;
    ParseDocument(SaveToString(*deep), &loaded);
    EXPECT_TRUE(loaded);
    // One level more, and the same document can no longer be saved.
    auto tooDeep = NewHandle(*deep, XML_ELEMENT, "a");
    deepest->AppendChild(tooDeep.get());
    {
        test::LogCapture log;
        test::StringFile file;
        file.Open("", tkx::FILE_WRITE);
        EXPECT_FALSE(deep->Save(&file));
        EXPECT_EQ(log.texts(),
                  std::vector<std::string> {"XmlFile: the document is not written: elements nest deeper than 2000 levels"});
    }

    auto wide = NewDocument();
    auto element = NewHandle(*wide, XML_ELEMENT, "a");
    // The "<=" is meant: it makes one attribute more than the limit.
    for (int i = 0; i <= kMaxXmlAttributes; ++i)
        element->SetAttribute(("n" + std::to_string(i)).c_str(), "1");
    wide->AppendChild(element.get());
    test::StringFile file;
    file.Open("", tkx::FILE_WRITE);
    EXPECT_FALSE(wide->Save(&file));
}

TEST(XmlFile, Declaration)
{
    auto document = ParseDocument("<?xml version=\"1.1\"?><a/>");
    // The "-" marks show which results are written. The parsed declaration has a version only, so
    // the other two keep their mark.
    CStr version("-"), encoding("-"), standalone("-");
    document->GetDeclaration(&version, &encoding, &standalone);
    EXPECT_STREQ(version.c_str(), "1.1");
    EXPECT_STREQ(encoding.c_str(), "-");
    EXPECT_STREQ(standalone.c_str(), "-");

    // Null leaves a part as it is, so the version stays 1.1 while encoding and standalone are set.
    // When reading, null skips a part.
    document->SetDeclaration(nullptr, "windows-1251", "no");
    document->GetDeclaration(&version, &encoding, nullptr);
    EXPECT_STREQ(version.c_str(), "1.1");
    EXPECT_STREQ(encoding.c_str(), "windows-1251");
    EXPECT_EQ(SaveToString(*document), "<?xml version=\"1.1\" encoding=\"windows-1251\" standalone=\"no\" ?>\n<a />\n");

    auto fresh = test::NewDocument();
    // A new document already answers with the default values, before any save.
    fresh->GetDeclaration(&version, &encoding, &standalone);
    EXPECT_STREQ(version.c_str(), "1.0");
    EXPECT_STREQ(standalone.c_str(), "yes");
}

TEST(XmlFile, TopLevelEditing)
{
    auto document = ParseDocument("<!--c--><a/>");
    auto root = NewHandle(*document);
    // The last top-level node is <a/>, the place in front of which the new comment goes.
    ASSERT_TRUE(document->LastChild(root.get()));
    auto comment = NewHandle(*document, XML_COMMENT);
    comment->SetValue("first");
    ASSERT_TRUE(document->InsertBefore(root.get(), comment.get()));
    auto old = NewHandle(*document);
    // Finds the parsed comment "c", because no declaration node precedes it before the save.
    // Removing it leaves the new comment and the root, and the declaration then appears in the
    // saved text.
    ASSERT_TRUE(document->FirstChild(old.get()));
    ASSERT_TRUE(document->RemoveChild(old.get()));
    EXPECT_EQ(SaveToString(*document), kDeclaration + "<!--first-->\n<a />\n");
}
