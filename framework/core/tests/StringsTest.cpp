/*
 * Checks the string list: splitting and joining text, delimited forms, name and value pairs,
 * sorting, object ownership, change events, and loading and saving. Most tests fill a list,
 * perform one kind of edit and compare the whole content through LinesOf, so a stray or missing
 * line shows up as well as a wrong one. Several reuse one list over a table of cases, which works
 * because filling it or setting its text replaces the previous lines. The last two tests follow
 * text through a stream and back, where the encoding kept by the list affects the bytes written.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Classes.h"
#include "StringLines.h"

namespace {

using Lines = std::vector<String>;

// Goes through Clear and Add, so a list that is already sorted would reorder the lines or drop
// duplicates; callers here fill unsorted lists. The encoding remembered from an earlier load
// survives, which the last test depends on.
void Fill(TStrings& s, const Lines& lines)
{
    s.Clear();
    for (const String& l : lines)
        s.Add(l);
}

// Counts its live instances in an int owned by the test, so that a leak or a missed free shows as
// a wrong number. The int is held by reference and must outlive the objects.
class TCounted : public TObject {
    TAVIN_CLASS(TCounted, TObject)
public:
    explicit TCounted(int& alive) : FAlive(alive) { ++FAlive; }
    ~TCounted() override { --FAlive; }

private:
    int& FAlive;
};

} // namespace

TEST(StringList, TextSplitsAtAnyLineBreakAndJoinsWithCrLf)
{
    struct Case { String text; Lines lines; };
    // CR, LF and CR LF each count as one break. A break at the very end closes the last line and
    // adds no empty one, so "\r\n" is one empty line while empty text is no lines.
    const Case cases[] = {
        {u"a\r\nb\r\n", {u"a", u"b"}},
        {u"a\nb", {u"a", u"b"}},
        {u"a\rb\r\n\r\nc", {u"a", u"b", u"", u"c"}},
        {u"\r\n", {u""}},
        {u"", {}},
        {u"\u0633\u0644\u0627\u0645\n", {u"\u0633\u0644\u0627\u0645"}},
    };
    TStringList list;
    for (const auto& c : cases) {
        list.SetText(c.text);
        EXPECT_EQ(LinesOf(list), c.lines) << ToUtf8(c.text);
    }
    Fill(list, {u"a", u"", u"b"});
    EXPECT_EQ(list.Text(), u"a\r\n\r\nb\r\n");
}

TEST(StringList, CommaTextQuotesOnlyWhereNeeded)
{
    struct Case { Lines lines; String text; };
    // A single empty line is written as a quoted empty item, because empty text reads back as no
    // lines. Next to another item the comma already shows it, hence ",x". Blanks, tabs, commas and
    // quotes force quoting, and inner quotes are doubled.
    const Case cases[] = {
        {{u"a", u"b"}, u"a,b"},
        {{u"a b", u"c"}, u"\"a b\",c"},
        {{u"", u"x"}, u",x"},
        {{u""}, u"\"\""},
        {{u"say \"hi\""}, u"\"say \"\"hi\"\"\""},
        {{u"a,b"}, u"\"a,b\""},
        {{u"tab\there"}, u"\"tab\there\""},
        {{}, u""},
    };
    TStringList list;
    for (const auto& c : cases) {
        Fill(list, c.lines);
        EXPECT_EQ(list.CommaText(), c.text);
        // ...and reads back what it wrote.
        list.SetCommaText(c.text);
        EXPECT_EQ(LinesOf(list), c.lines) << ToUtf8(c.text);
    }
}

TEST(StringList, CommaTextReadingSplitsAtBlanksOutsideQuotes)
{
    struct Case { String text; Lines lines; };
    // Blanks around a comma belong to the separator, but a comma at either end still yields an
    // empty item. A closing quote ends its item even when text follows directly, so "ab"cd becomes
    // two, and an unclosed quote takes the rest.
    const Case cases[] = {
        {u"a b,c", {u"a", u"b", u"c"}},
        {u" a , b ", {u"a", u"b"}},
        {u"a,", {u"a", u""}},
        {u",a", {u"", u"a"}},
        {u"\"x\"\"y\"", {u"x\"y"}},
        {u"\"unclosed", {u"unclosed"}},
        {u"\"ab\"cd", {u"ab", u"cd"}},
        {u"\"a,b\" , c", {u"a,b", u"c"}},
    };
    TStringList list;
    for (const auto& c : cases) {
        list.SetCommaText(c.text);
        EXPECT_EQ(LinesOf(list), c.lines) << ToUtf8(c.text);
    }
}

TEST(StringList, DelimitedTextFollowsDelimiterQuoteAndStrictness)
{
    TStringList list;
    list.SetDelimiter(u';');
    // In strict mode only the delimiter separates, so blanks stay part of the items, including the
    // leading one in " c". Writing then quotes "d;e" for its delimiter but leaves "a b" bare.
    list.SetStrictDelimiter(true);
    list.SetDelimitedText(u"a b; c;\"d;e\"");
    EXPECT_EQ(LinesOf(list), (Lines{u"a b", u" c", u"d;e"}));
    EXPECT_EQ(list.DelimitedText(), u"a b; c;\"d;e\"");

    // Without strictness the blank after the closing quote separates as well, giving three lines
    // from text with one semicolon. The first line is quoted again on writing because it contains
    // the quote character.
    list.SetStrictDelimiter(false);
    list.SetQuoteChar(u'\'');
    list.SetDelimitedText(u"'it''s' x;y");
    EXPECT_EQ(LinesOf(list), (Lines{u"it's", u"x", u"y"}));
    EXPECT_EQ(list.DelimitedText(), u"'it''s';x;y");
    // CommaText keeps its own delimiter and quote.
    EXPECT_EQ(list.CommaText(), u"it's,x,y");
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    // The first separator splits the line, so the value of B is "2=3". A line without a separator
    // has neither name nor value, which is why IndexOfName does not find "c".
    Fill(list, {u"a=1", u"B=2=3", u"c"});
    EXPECT_EQ(list.Names(1), u"B");
    EXPECT_EQ(list.Names(2), u"");
    EXPECT_EQ(list.Values(u"b"), u"2=3");
    EXPECT_EQ(list.ValueFromIndex(0), u"1");
    EXPECT_EQ(list.ValueFromIndex(2), u"");
    EXPECT_EQ(list.IndexOfName(u"C"), -1);
    // No line is named "c" yet, so this appends "c=4" and leaves the plain "c" alone. Setting an
    // empty value then deletes the line "a=1", which moves "B" to index 0.
    list.SetValues(u"c", u"4");
    list.SetValues(u"a", String());
    EXPECT_EQ(LinesOf(list), (Lines{u"B=2=3", u"c", u"c=4"}));
    list.SetValueFromIndex(0, u"9");
    EXPECT_EQ(list.Strings(0), u"B=9");
    // Lines are split when asked, not when added: the new separator applies to the list from now
    // on. Names are matched without regard to case.
    list.SetNameValueSeparator(u':');
    list.Add(u"k:v");
    EXPECT_EQ(list.Values(u"K"), u"v");
}

TEST(StringList, SortedListsKeepOrderAndHandleDuplicates)
{
    TStringList list;
    Fill(list, {u"pear", u"Apple", u"fig"});
    list.SetSorted(true);
    EXPECT_EQ(LinesOf(list), (Lines{u"Apple", u"fig", u"pear"}));
    EXPECT_EQ(list.Add(u"banana"), 1);
    EXPECT_EQ(list.IndexOf(u"APPLE"), 0);
    // A failed Find still sets the index to where the text would go: after Apple and banana,
    // before fig.
    int index;
    EXPECT_FALSE(list.Find(u"cherry", index));
    EXPECT_EQ(index, 2);

    // An ignored duplicate returns the index of the line already there and leaves the count at 4.
    EXPECT_EQ(list.Add(u"apple"), 0); // dupIgnore
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add(u"FIG"), EStringListError);
    list.SetDuplicates(dupAccept);
    list.Add(u"FIG");
    EXPECT_EQ(list.Count(), 5);
    // Placing or replacing a line by index could break the order, so a sorted list refuses both.
    EXPECT_THROW(list.Insert(0, u"x"), EStringListError);
    EXPECT_THROW(list.SetStrings(0, u"x"), EStringListError);

    // Switching the comparison reorders the lines at once. Capitals now come before small letters,
    // so "FIG" moves ahead of "banana".
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(u"apple"), -1);
    EXPECT_EQ(LinesOf(list), (Lines{u"Apple", u"FIG", u"banana", u"fig", u"pear"}));
}

TEST(StringList, CustomSortAndUnsortedEditing)
{
    TStringList list;
    Fill(list, {u"ccc", u"a", u"bb"});
    // The comparer receives indexes, not strings, and must look the lines up itself. A negative
    // result puts the first one earlier, which sorts by length here.
    list.CustomSort([](TStringList& l, int a, int b) {
        return static_cast<int>(l.Strings(a).size()) - static_cast<int>(l.Strings(b).size());
    });
    EXPECT_EQ(LinesOf(list), (Lines{u"a", u"bb", u"ccc"}));
    // A comparer that is no order at all must not walk off the list.
    list.CustomSort([](TStringList&, int, int) { return -1; });
    list.CustomSort([](TStringList&, int, int) { return 1; });
    EXPECT_EQ(list.Count(), 3);
    // The expected result also requires both constant comparers to have left a, bb, ccc in place:
    // Move gives bb, ccc, a and Exchange then ccc, bb, a.
    list.Move(0, 2);
    list.Exchange(0, 1);
    EXPECT_EQ(LinesOf(list), (Lines{u"ccc", u"bb", u"a"}));
    EXPECT_THROW(list.Strings(3), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
}

TEST(StringList, OwnedObjectsAreFreedWithTheirLines)
{
    int alive = 0;
    {
        // The argument makes the list own its objects, so Delete and the destructor free them. The
        // counter is declared outside the scope because the destructor still writes to it.
        TStringList list(true);
        list.AddObject(u"a", new TCounted(alive));
        list.AddObject(u"b", new TCounted(alive));
        list.AddObject(u"c", new TCounted(alive));
        EXPECT_EQ(list.IndexOfObject(list.Objects(1)), 1);
        list.Delete(0);
        EXPECT_EQ(alive, 2);
        // Sorting makes the duplicate rule apply; an unsorted list would accept the second "b" and
        // take over the object.
        list.SetSorted(true);
        TCounted* extra = new TCounted(alive);
        list.AddObject(u"b", extra); // ignored duplicate: the caller keeps the object
        EXPECT_EQ(alive, 3);
        // The list did not take this object, so freeing it here is neither a double free nor
        // optional; without it the final count would be 1.
        delete extra;
    }
    EXPECT_EQ(alive, 0);
}

TEST(StringList, ChangeEventsAreHeldDuringAnUpdate)
{
    TStringList list;
    int changing = 0, changed = 0;
    list.SetOnChanging([&](TObject*) { ++changing; });
    list.SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        ++changed;
    });
    list.Add(u"a");
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
    // Two edits inside the update add a single event of each kind, and the changed event waits for
    // EndUpdate.
    list.BeginUpdate();
    list.Add(u"b");
    list.SetText(u"x\ny\nz");
    EXPECT_EQ(changed, 1);
    list.EndUpdate();
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(changed, 2);
}

TEST(StringList, LoadAndSaveWithEncodings)
{
    TStringList list;
    Fill(list, {u"\u0633\u0644\u0627\u0645", u"abc"});
    struct Case { const TEncoding* encoding; TBytes preamble; };
    const Case cases[] = {
        {&TEncoding::UTF8(), {0xEF, 0xBB, 0xBF}},
        {&TEncoding::Unicode(), {0xFF, 0xFE}},
        {&TEncoding::BigEndianUnicode(), {0xFE, 0xFF}},
    };
    for (const auto& c : cases) {
        TBytesStream stream;
        list.SaveToStream(stream, c.encoding);
        // Stops the test if the output is shorter than the preamble, since std::equal would
        // otherwise read past its end.
        ASSERT_GE(stream.Bytes().size(), c.preamble.size());
        EXPECT_TRUE(std::equal(c.preamble.begin(), c.preamble.end(), stream.Bytes().begin()));
        stream.SetPosition(0);
        TStringList loaded;
        // No encoding is passed, so it has to be found from the mark. The mark must not end up in
        // the first line, or the comparison below would fail.
        loaded.LoadFromStream(stream);
        EXPECT_EQ(LinesOf(loaded), LinesOf(list));
        EXPECT_EQ(loaded.Encoding(), c.encoding);
    }
    // Without a mark the text is ANSI, one byte per character.
    TBytesStream ansi(TBytes{'a', '\r', '\n', 0xE9});
    TStringList loaded;
    loaded.LoadFromStream(ansi);
    EXPECT_EQ(LinesOf(loaded), (Lines{u"a", u"\u00E9"}));

    const String file = FromUtf8(::testing::TempDir()) + u"strings.txt";
    list.SaveToFile(file, &TEncoding::UTF8());
    loaded.LoadFromFile(file);
    EXPECT_TRUE(loaded.Equals(list));
    std::remove(ToUtf8(file).c_str());
}

// Saved without an encoding, text the encoding the lines were read in (else the default one) holds
// stays in it; text it cannot hold (Persian, also typed into lines read from an ANSI file) is
// written as UTF-8 with its mark and reads back whole.
TEST(StringList, SavedWithoutAnEncodingEveryCharacterReadsBack)
{
    const String persian = u"\u0633\u0644\u0627\u0645\u200C\u06CC\u06F1\u06F2";
    // Just the start of the expected output: the UTF-8 mark and the two bytes of the first letter.
    // The rest is covered by reading the stream back.
    const TBytes utf8Persian{0xEF, 0xBB, 0xBF, 0xD8, 0xB3};
    // An empty readFrom means that nothing is loaded, so the list has no encoding from a file.
    struct Case { const char* name; TBytes readFrom; Lines lines; TBytes start; };
    const Case cases[] = {
        {"made in code, ANSI text", {}, {u"caf\u00E9", u"abc"}, {'c', 'a', 'f', 0xE9}},
        {"made in code, Persian", {}, {persian, u"abc"}, utf8Persian},
        {"read as ANSI, ANSI text", {'o', 'l', 'd'}, {u"caf\u00E9", u"abc"}, {'c', 'a', 'f', 0xE9}},
        {"read as ANSI, Persian", {'o', 'l', 'd'}, {persian, u"abc"}, utf8Persian},
        {"read as UTF-16, Persian", {0xFF, 0xFE, 'o', 0}, {persian, u"abc"}, {0xFF, 0xFE, 0x33, 0x06}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList list;
        if (!c.readFrom.empty()) {
            TBytesStream file(c.readFrom);
            list.LoadFromStream(file);
        }
        // Replaces the loaded lines but keeps their encoding, as if the user had edited an opened
        // file.
        Fill(list, c.lines);
        TBytesStream stream;
        list.SaveToStream(stream);
        ASSERT_GE(stream.Bytes().size(), c.start.size());
        EXPECT_TRUE(std::equal(c.start.begin(), c.start.end(), stream.Bytes().begin()));
        stream.SetPosition(0);
        TStringList loaded;
        loaded.LoadFromStream(stream);
        EXPECT_EQ(LinesOf(loaded), c.lines);
    }
}
