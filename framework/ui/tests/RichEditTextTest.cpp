// PersianWithJoiner text through every way a user or a program moves text into and out of a rich edit:
// typed and pasted for real, set and read, its lines, the control's own messages in UTF-16 and
// UTF-8, a replaced selection, a search, streams of plain and rich text, the lines saved and loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <richedit.h>

#include "Clipbrd.h"
#include "ComCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "support/GuiTestSupport.h"
#include "Streams.h"
#include "WideText.h"

namespace {

// Eight characters: four Arabic letters, the zero width non-joiner U+200C, the Persian yeh U+06CC
// and two Persian digits. The yeh and the digits are not in the Arabic code page 1256, so a detour
// through it would lose them, and the invisible joiner is easily dropped.
const String PersianWithJoiner = u"\u0633\u0644\u0627\u0645\u200C\u06CC\u06F1\u06F2";

// The bytes a stream message hands out, and those it is to read.
DWORD CALLBACK StreamOutTo(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written)
{
    // The cookie is the address of the string that collects the output. Appending by count keeps
    // the zero bytes that UTF-16 text can contain.
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
    *written = count;
    // Zero lets the control go on; any other value stops the streaming.
    return 0;
}

// The control asks for the bytes in several calls, and Read remembers between them how many it has
// had. It must not exceed the size of Bytes, or the unsigned subtraction in StreamInFrom would
// wrap.
struct TStreamSource {
    std::string Bytes;
    size_t Read = 0;
};

DWORD CALLBACK StreamInFrom(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* read)
{
    auto* source = reinterpret_cast<TStreamSource*>(cookie);
    // With 16 bytes and a request for 4096, the first call hands out 16 and the next one 0. A
    // count of 0 tells the control that the stream has ended.
    const size_t n = std::min(static_cast<size_t>(count), source->Bytes.size() - source->Read);
    std::copy_n(source->Bytes.data() + source->Read, n, buffer);
    source->Read += n;
    *read = static_cast<LONG>(n);
    return 0;
}

std::string StreamOut(TCustomRichEdit* edit, WPARAM format)
{
    // SendMessageW returns only when the streaming is over, so a local string can serve as the
    // target of the callbacks.
    std::string bytes;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&bytes), 0, StreamOutTo};
    SendMessageW(edit->Handle(), EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
    return bytes;
}

void StreamIn(TCustomRichEdit* edit, WPARAM format, std::string bytes)
{
    TStreamSource source{std::move(bytes)};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, StreamInFrom};
    SendMessageW(edit->Handle(), EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

std::string Utf16Bytes(const String& text)
{
    // The terminator is left out, so the eight characters of PersianWithJoiner give 16 bytes.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(Char));
}

// Replaces the whole text. The text must be null-terminated and in the encoding codePage names:
// UTF-16 for 1200, bytes for CP_UTF8. The void pointer lets the compiler check neither.
void SetTextEx(TCustomRichEdit* edit, UINT codePage, const void* text)
{
    SETTEXTEX set{ST_DEFAULT, codePage};
    SendMessageW(edit->Handle(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(text));
}

String TextRange(TCustomRichEdit* edit, CHARRANGE range)
{
    // One more character than the range holds, for the terminator the control writes: a match from
    // 3 to 11 needs 9.
    std::wstring buffer(static_cast<size_t>(std::max<LONG>(range.cpMax - range.cpMin, 0)) + 1, L'\0');
    TEXTRANGEW text{range, buffer.data()};
    SendMessageW(edit->Handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&text));
    return FromWidePtr(buffer.c_str());
}

// One way in and out: the text the program gets back from the first rich edit, or from the second
// where the text goes from one to the other.
struct TPath {
    const char* Name;
    String (*RoundTrip)(TCustomRichEdit* edit, TCustomRichEdit* other);
};

// Typed or pasted into the focused edit.
String Entered(TCustomRichEdit* e, void (*enter)(const String&))
{
    // Real input goes to whichever window has the focus, so nothing is entered before the edit has
    // it. Otherwise the returned words fail the comparison in the test and say why.
    e->SetFocus();
    if (!PumpUntil([&] { return GetFocus() == e->Handle(); }))
        return u"not focused";
    enter(PersianWithJoiner);
    // The result of the wait is not checked: if the text never arrives, the caller gets what the
    // edit does hold, and the comparison shows it.
    PumpUntil([&] { return e->Text() == PersianWithJoiner; });
    return e->Text();
}

// The test runs these in order on the same two edits, both emptied before each row. The lambdas
// capture nothing, since RoundTrip is a plain function pointer.
const TPath Paths[] = {
    {"typed", [](TCustomRichEdit* e, TCustomRichEdit*) { return Entered(e, RealTypeText); }},
    {"pasted", [](TCustomRichEdit* e, TCustomRichEdit*) { return Entered(e, RealPasteText); }},
    {"Text", [](TCustomRichEdit* e, TCustomRichEdit*) {
         e->SetText(PersianWithJoiner);
         return e->Text();
     }},
    {"read as UTF-16 (EM_GETTEXTEX)", [](TCustomRichEdit* e, TCustomRichEdit*) {
         e->SetText(PersianWithJoiner);
         std::wstring buffer(64, L'\0');
         // The message takes the buffer size in bytes, not characters: 64 characters are 128
         // bytes. 1200 is the code page number of UTF-16.
         GETTEXTEX get{static_cast<DWORD>(buffer.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
         SendMessageW(e->Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(buffer.data()));
         return FromWidePtr(buffer.c_str());
     }},
    {"Lines", [](TCustomRichEdit* e, TCustomRichEdit*) {
         e->Lines()->Clear();
         e->Lines()->Add(u"abc");
         e->Lines()->Add(PersianWithJoiner);
         return e->Lines()->Strings(1);
     }},
    {"set as UTF-16 (EM_SETTEXTEX)", [](TCustomRichEdit* e, TCustomRichEdit*) {
         SetTextEx(e, 1200, WidePtr(PersianWithJoiner));
         return e->Text();
     }},
    {"set as UTF-8 (EM_SETTEXTEX)", [](TCustomRichEdit* e, TCustomRichEdit*) {
         const std::string utf8 = ToUtf8(PersianWithJoiner);
         SetTextEx(e, CP_UTF8, utf8.c_str());
         return e->Text();
     }},
    {"a selection replaced", [](TCustomRichEdit* e, TCustomRichEdit*) {
         e->SetText(u"ab");
         // From 0 to -1 selects everything, so "ab" must be gone from the result.
         SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
         SendMessageW(e->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(WidePtr(PersianWithJoiner)));
         return e->Text();
     }},
    {"found (EM_FINDTEXTEXW)", [](TCustomRichEdit* e, TCustomRichEdit*) {
         e->SetText(u"ab " + PersianWithJoiner + u" cd");
         // The search covers the whole text. The range for the result starts as -1, -1, so a
         // search that finds nothing cannot pass for a match.
         FINDTEXTEXW find{{0, -1}, WidePtr(PersianWithJoiner), {-1, -1}};
         SendMessageW(e->Handle(), EM_FINDTEXTEXW, FR_DOWN, reinterpret_cast<LPARAM>(&find));
         // "ab " takes positions 0 to 2, so the match must begin at 3. Its text is then read back
         // through the range the control reported.
         return find.chrgText.cpMin == 3 ? TextRange(e, find.chrgText) : String(u"not found at 3");
     }},
    {"streamed out as Unicode text", [](TCustomRichEdit* e, TCustomRichEdit*) {
         e->SetText(PersianWithJoiner);
         const std::string bytes = StreamOut(e, SF_TEXT | SF_UNICODE);
         // The stream delivers bytes, so the length is halved to count characters.
         return String(reinterpret_cast<const Char*>(bytes.data()), bytes.size() / sizeof(Char));
     }},
    {"streamed in as Unicode text", [](TCustomRichEdit* e, TCustomRichEdit*) {
         StreamIn(e, SF_TEXT | SF_UNICODE, Utf16Bytes(PersianWithJoiner));
         return e->Text();
     }},
    {"streamed out and in as rich text", [](TCustomRichEdit* e, TCustomRichEdit* other) {
         e->SetText(PersianWithJoiner);
         // The rich text goes into the second edit, so the result cannot be text left over in the
         // first.
         StreamIn(other, SF_RTF, StreamOut(e, SF_RTF));
         return other->Text();
     }},
    {"Lines saved and loaded", [](TCustomRichEdit* e, TCustomRichEdit* other) {
         e->Lines()->SetText(PersianWithJoiner);
         TBytesStream stream;
         e->Lines()->SaveToStream(stream);
         // Saving leaves the position at the end of the stream, and loading from there would read
         // nothing.
         stream.SetPosition(0);
         other->Lines()->LoadFromStream(stream);
         return other->Lines()->Strings(0);
     }},
    {"Lines saved and loaded as UTF-16", [](TCustomRichEdit* e, TCustomRichEdit* other) {
         e->Lines()->SetText(PersianWithJoiner);
         TBytesStream stream;
         e->Lines()->SaveToStream(stream, &TEncoding::Unicode());
         stream.SetPosition(0);
         // No encoding is passed here, though the text was saved as UTF-16: the loading side has
         // to recognise it from the stream.
         other->Lines()->LoadFromStream(stream);
         return other->Lines()->Strings(0);
     }},
};

// The clipboard the pasting filled is left empty, and its window goes.
struct TClipboardEmptied {
    ~TClipboardEmptied()
    {
        Clipboard()->Clear();
        FinalizeClipbrdUnit();
    }
};

TEST(RichEditText, PersianGoesInAndComesOutWhole)
{
    // Declared first and so destroyed last, after the form and its edits, and also when an ASSERT
    // leaves the test early.
    const TClipboardEmptied emptied;
    TForm form(nullptr);
    form.SetBounds(40, 40, 400, 300);
    auto* edit = new TRichEdit(&form);
    auto* other = new TRichEdit(&form);
    other->SetTop(150);
    for (TCustomRichEdit* e : {edit, other}) {
        e->SetParent(&form);
        e->SetPlainText(false);
    }
    ASSERT_TRUE(ShowActive(&form));
    for (const TPath& path : Paths) {
        SCOPED_TRACE(path.Name);
        // Emptying both edits keeps a path that does nothing from passing on the text of the path
        // before it.
        edit->SetText(String());
        other->SetText(String());
        // Compared as UTF-8, so that a failure prints the bytes as ordinary narrow strings.
        EXPECT_EQ(ToUtf8(path.RoundTrip(edit, other)), ToUtf8(PersianWithJoiner));
    }
}

// A memo, of the system's Unicode edit class, keeps the same text typed, also beyond the lines it
// shows.
TEST(RichEditText, AMemoKeepsPersianTyped)
{
    TForm form(nullptr);
    form.SetBounds(40, 40, 300, 200);
    auto* memo = new TMemo(&form);
    memo->SetBounds(8, 8, 24, 40);
    memo->SetParent(&form);
    ASSERT_TRUE(ShowActive(&form));
    memo->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == memo->Handle(); }));
    RealTypeText(PersianWithJoiner);
    // When the wait runs out, the message shows the text the memo really holds.
    EXPECT_TRUE(PumpUntil([&] { return memo->Text() == PersianWithJoiner; })) << ToUtf8(memo->Text());
}

} // namespace
