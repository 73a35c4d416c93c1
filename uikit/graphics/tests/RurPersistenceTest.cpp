/*
 * Saves sample objects to JSON text, loads text back into objects, and compares both with exact
 * expected values. Save and Load go through the static TRurPersistence interface, while some tests
 * drive a TRurReader or TRurWriter directly to reach steps such as SolveReferences. The class name
 * key, root object, IO reference, exclude list and custom hooks are shared static state, so the
 * fixture sets the start-up values before a test and clears them after it. Small classes between
 * the tests implement the hook interfaces and count or steer what the reader and writer ask of
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PersistenceSamples.h"
#include "RurGraphicsPath.h"
#include "RurJSONWriter.h"
#include "RurObjectJSON.h"
#include "RurPersistence.h"
#ifdef _WIN32
#include "GuardHeap.h"
#endif

namespace {

// Each test starts from the settings the unit's start-up gives.
class RurPersistence : public ::testing::Test {
protected:
    // Sample classes are registered after the start-up so that a class name found in the text,
    // such as TSamplePointItem, can be turned into a class.
    void SetUp() override
    {
        RurPersistenceInitialize();
        RegisterPersistenceSamples();
    }
    // The root object and IO reference usually point at locals of the test body, which are gone by
    // now. Left set, they and the hooks would reach into the next test, because the settings are
    // static.
    void TearDown() override
    {
        RurPersistenceFinalize();
        TRurPersistence::SetRootObject(nullptr);
        TRurPersistence::SetIOReference(nullptr);
        TRurPersistence::SetOnCustomWriteProperty(nullptr);
        TRurPersistence::SetOnCustomReadProperty(nullptr);
        TRurPersistence::SetExcludeProperties({});
    }
};

// Collects the text in a UTF-16 string stream and converts it to UTF-8, so that tests can compare
// it with plain literals.
std::string Save(TObject* object)
{
    TStringStream stream;
    TRurPersistence::SaveSettingsToStream(object, stream);
    return ToUtf8(stream.DataString());
}

// Loads into an object that already exists. What the text doesn't mention keeps its value, which
// several tests rely on.
void Load(TObject* object, const std::string& text)
{
    TStringStream stream(FromUtf8(text));
    TRurPersistence::LoadSettingsFromStream(object, stream);
}

// Passes when the action throws E with exactly this message. An exception of another type isn't
// caught here and fails the test through the framework, while no exception at all is reported by
// ADD_FAILURE.
template <class E>
void ExpectRaises(const std::function<void()>& action, const String& message)
{
    try {
        action();
        ADD_FAILURE() << "no exception, expected " << ToUtf8(message);
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

// Adjacent raw literals join without a break, so this is one line of JSON. The shape's own
// properties come in alphabetical order, and the class name stands first.
const char ExampleText[] =
    R"({"$type":"TSampleShape","Caption":"Hi","Color":"#FF0000","Enabled":true,)"
    R"("Font":{"$type":"TFont","Charset":1,"Color":"#000000","Height":-11,"Name":"Tahoma","Orientation":0,)"
    R"("Pitch":0,"Quality":0,"Size":8,"IsFMX":false,"Style":0},)"
    R"("Lines":["a","b"],"Margin":4,"OnClick":"ButtonClick","Opacity":0.5})";

} // namespace

TEST_F(RurPersistence, WritesTheExampleExactlyAndReadsItBack)
{
    TSampleForm form(nullptr);
    // The handler is written as the name "ButtonClick" only with the form as root; without a root
    // it would be null.
    TRurPersistence::SetRootObject(&form);
    TSampleShape shape;
    shape.SetCaption(u"Hi");
    // A TColor keeps red in its lowest byte, so 0x0000FF is written as "#FF0000".
    shape.SetColor(0x0000FF);
    shape.SetEnabled(true);
    shape.Lines()->Add(u"a");
    shape.Lines()->Add(u"b");
    shape.SetMargin(4);
    shape.SetOnClick(MakeHandler<&TSampleForm::ButtonClick>(&form));
    shape.SetOpacity(0.5);
    EXPECT_EQ(Save(&shape), ExampleText);

    TSampleShape copy;
    // The copy's font starts with another size, so the second comparison holds only if loading
    // really brings it back to 8.
    copy.Font()->SetSize(20);
    Load(&copy, ExampleText);
    EXPECT_EQ(Save(&copy), ExampleText);
    // The name is looked up on the same form, which gives a handler equal to the one that was
    // saved.
    EXPECT_EQ(copy.OnClick(), shape.OnClick());
}

TEST_F(RurPersistence, RoundTripsEveryKindAndContainer)
{
    TSampleAll all;
    // 2 to the power of 40 is 1099511627776, too large for 32 bits, so a narrowing on the way
    // would show.
    all.SetBig(Int64(1) << 40);
    all.SetStyles({sfsItalic, sfsStrikeOut});
    all.SetPitch(spFixed);
    // The fraction .25 is exact in binary, so the value can travel through decimal text and give
    // the same text again.
    all.SetWhen(45000.25);
    all.SetBack(-1);
    // Holds a character outside ASCII and a quote, which has to be escaped inside a JSON string.
    all.Words()->Add(u"\u00E9\"x");
    all.Numbers()->Add(-7);
    all.Ratios()->Add(1.5);
    auto* point = new TSamplePoint;
    point->SetX(3);
    all.Points()->Add(point);
    auto* named = new TSamplePoint;
    named->SetX(9);
    // A list of names with objects is written as an array of one-member objects, here
    // [{"nine":{...}}].
    all.Named()->Add(u"nine", named);
    static_cast<TSamplePointItem*>(all.Items()->Add())->SetX(5);
    all.Origin()->SetX(2);
    const std::string text = Save(&all);
    EXPECT_NE(text.find(R"("Back":"gcNull","Big":1099511627776,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Initial":"","Items":[{"$type":"TSamplePointItem","X":5}],)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Named":[{"nine":{"$type":"TSamplePoint","X":9}}],)"), std::string::npos) << text;

    TSampleAll copy;
    // The copy is filled beforehand to show that loading replaces the contents of lists and
    // collections. If it appended, there would be three items instead of one, and the old word
    // would turn up in the second text.
    copy.Words()->Add(u"old");
    static_cast<TSamplePointItem*>(copy.Items()->Add())->SetX(1);
    static_cast<TSamplePointItem*>(copy.Items()->Add())->SetX(1);
    Load(&copy, text);
    EXPECT_EQ(Save(&copy), text);
    EXPECT_EQ(copy.Big(), Int64(1) << 40);
    EXPECT_EQ(copy.Items()->Count(), 1);
    // The text carries an empty Initial, and reading it leaves the character as it was.
    EXPECT_EQ(copy.Initial(), u'x');
}

TEST_F(RurPersistence, RootListsBareObjectsAndEmptyValues)
{
    TStringList lines;
    lines.Add(u"a");
    // A string list as the root is written as a bare array, with no object around it and no class
    // name.
    EXPECT_EQ(Save(&lines), R"(["a"])");
    TSamplePointItem item(nullptr);
    // An empty key switches the class name member off, so the object starts directly with its
    // properties. The key is set back two lines on, since the rest of the test expects it.
    TRurPersistence::SetClassNameKey(String());
    EXPECT_EQ(Save(&item), R"({"X":0})");
    TRurPersistence::SetClassNameKey(u"$type");
    TPersistent bare;
    EXPECT_EQ(Save(&bare), R"({"$type":"TPersistent"})");

    // Without a root object events are null; a class property holding none is the empty name.
    TSampleShape shape;
    // A lambda belongs to no named method, and there is no root object either, so the event has no
    // name to write.
    shape.SetOnClick([](TObject*) {});
    EXPECT_NE(Save(&shape).find(R"("OnClick":null)"), std::string::npos);
    TSampleAll all;
    EXPECT_NE(Save(&all).find(R"("Buddy":"")"), std::string::npos);
}

// Special values are written by name and others as "#RRGGBB" with the bytes turned round: 0x123456
// has 56 as red, 34 as green and 12 as blue, which gives "#563412".
TEST_F(RurPersistence, ColoursReadBackAsThemselves)
{
    const struct {
        TColor Color;
        const char* Text;
    } cases[] = {
        {-1, "gcNull"}, {0x1FFFFFFF, "clNone"}, {0x20000000, "clDefault"}, {0x00FF00, "#00FF00"}, {0x123456, "#563412"},
    };
    for (const auto& c : cases) {
        TSampleShape shape;
        shape.SetColor(c.Color);
        const std::string text = Save(&shape);
        EXPECT_NE(text.find(std::string(R"("Color":")") + c.Text + "\""), std::string::npos) << text;
        TSampleShape copy;
        Load(&copy, text);
        EXPECT_EQ(copy.Color(), c.Color) << c.Text;
    }
    TSampleShape shape;
    // Five digits instead of six are refused, not padded. The "$type" member must be present, but
    // may be empty when the object to fill already exists.
    ExpectRaises<ERurReaderException>([&] { Load(&shape, R"({"$type":"","Color":"#12345"})"); },
                                      u"Invalid colour \"#12345\"");
}

// Numbers for enumerations and sets are checked before they are stored. Pitch refuses 3 and -1;
// for Styles, taken as a bit mask, 16 is bit 4 alone and -1 would set all bits.
TEST_F(RurPersistence, RefusesOrdinalsOutOfRange)
{
    const struct {
        const char* Text;
        const char16_t* Message;
    } cases[] = {
        {R"({"$type":"","Pitch":3})", u"Value 3 out of range for property Pitch"},
        {R"({"$type":"","Pitch":-1})", u"Value -1 out of range for property Pitch"},
        {R"({"$type":"","Styles":16})", u"Value 16 out of range for property Styles"},
        {R"({"$type":"","Styles":-1})", u"Value -1 out of range for property Styles"},
    };
    for (const auto& c : cases) {
        // A fresh object for each case keeps one refused load from influencing the next.
        TSampleAll all;
        ExpectRaises<ERurReaderException>([&] { Load(&all, c.Text); }, c.Message);
    }
}

TEST_F(RurPersistence, ReaderErrorsAndSkips)
{
    TSampleAll all;
    // The class name member is missing altogether, which is an error, unlike an empty or unknown
    // name.
    ExpectRaises<ERurReaderException>([&] { Load(&all, R"({"Big":1})"); },
                                      u"\"$type\" property not found in Object descriptor.");
    // Unknown names are skipped whatever their value; nulls leave values unchanged.
    all.SetBig(5);
    all.Origin()->SetX(4);
    // The class "x" doesn't exist, yet the load works because the object is given. Nope holds
    // nested arrays and objects that must be consumed to their end, or the reader would take Big
    // from the wrong place. Origin names no X, so its 4 stays.
    Load(&all, R"({"$type":"x","Nope":{"a":[1,{}]},"Big":null,"Origin":{"$type":"TSamplePoint"},"Initial":"q"})");
    EXPECT_EQ(all.Big(), 5);
    EXPECT_EQ(all.Origin()->X(), 4);
    EXPECT_EQ(all.Initial(), u'x');
    // A value of the wrong JSON type isn't converted: true for an integer stops the load.
    EXPECT_THROW(Load(&all, R"({"$type":"x","Big":true})"), TRurJSONReader::EInvalidStateException);

    // Here the reader has to create the object itself, so the name in the text must be a
    // registered class and must descend from the requested base.
    const struct {
        const char* Text;
        TClass Base;
        const char16_t* Message;
    } creations[] = {
        {R"({"$type":"TNoSuchClass"})", TObject::StaticClass(), u"Type \"TNoSuchClass\" not found"},
        {R"({"$type":"TSamplePoint"})", TComponent::StaticClass(), u"Type \"TSamplePoint\" does not inherit from TComponent"},
    };
    for (const auto& c : creations) {
        TStringStream stream(FromUtf8(c.Text));
        TRurReader reader(stream);
        ExpectRaises<ERurReaderException>([&] { reader.Read(c.Base); }, c.Message);
    }
    // Once the list class is registered, the lookup succeeds and creation fails for its own
    // reason, with "not supported" instead of "not found". It is taken out again below, since
    // registration outlasts the test.
    RegisterClass(TList<int>::StaticClass());
    ExpectRaises<ERurReaderException>([] { TRurPersistence::CreateObject(u"TList<Integer>", nullptr); },
                                      u"Type \"TList<Integer>\" not supported");
    UnRegisterClass(TList<int>::StaticClass());
}

// One root object is the whole text. Plain garbage, a second object and a stray bracket after it
// all raise the same exception.
TEST_F(RurPersistence, RefusesTextAfterTheRootObject)
{
    TSampleAll all;
    for (const char* text : {R"({"$type":"x","Big":1} garbage)", R"({"$type":"x"}{"$type":"x"})", R"({"$type":"x"}])"})
        EXPECT_THROW(Load(&all, text), TRurJSONReader::EMultipleRootNotAllowed) << text;
    // Blanks and line ends after the root are no second value, so this loads.
    Load(&all, "{\"$type\":\"x\",\"Big\":7} \r\n");
    EXPECT_EQ(all.Big(), 7);
}

// U+1F600 lies beyond 16 bits and is kept as two units: 0x1F600 less 0x10000 is 0xF600, whose
// upper ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00. The text must show that
// pair as escapes, and reading must join it again.
TEST_F(RurPersistence, KeepsCharactersBeyondTheBasicPlane)
{
    TSampleShape shape;
    shape.SetCaption(u"\U0001F600 \u0633\u0644\u0627\u0645 \U00020000");
    const std::string text = Save(&shape);
    EXPECT_NE(text.find(R"(\uD83D\uDE00)"), std::string::npos) << text;
    TSampleShape read;
    Load(&read, text);
    EXPECT_EQ(read.Caption(), shape.Caption());
}

// A method name can be resolved only against a root object. Without one the reader accepts nothing
// but null for an event, which the exception reports as the expected token.
TEST_F(RurPersistence, EventsNeedTheRootObjectWhenRead)
{
    TSampleForm form(nullptr);
    TSampleShape shape;
    try {
        Load(&shape, R"({"$type":"","OnClick":"ButtonClick"})");
        ADD_FAILURE() << "a name read without a root object";
    } catch (const TRurJSONReader::EInvalidStateException& e) {
        EXPECT_EQ(e.Expected(), TRurJSONReader::jstNull);
    }
    TRurPersistence::SetRootObject(&form);
    Load(&shape, R"({"$type":"","OnClick":"ButtonClick"})");
    EXPECT_EQ(shape.OnClick(), MakeHandler<&TSampleForm::ButtonClick>(&form));
    // The handler was set by the load before, so an empty one here shows that an unknown name
    // clears the event and raises nothing.
    Load(&shape, R"({"$type":"","OnClick":"Missing"})");
    EXPECT_FALSE(shape.OnClick());
}

// A component property is saved as the component's name, not as a nested object. Saving needs no
// root object here; loading does, because the name "Buddy1" has to be found from the form.
TEST_F(RurPersistence, ComponentPropertiesAreNamesResolvedAgainstTheRoot)
{
    TSampleForm form(nullptr);
    // Created under the form, so that the lookup from the root can find it by name.
    auto* buddy = new TSampleAll(&form);
    buddy->SetName(u"Buddy1");
    TSampleAll all;
    all.SetBuddy(buddy);
    const std::string text = Save(&all);
    EXPECT_NE(text.find(R"("Buddy":"Buddy1")"), std::string::npos);
    TSampleAll copy;
    TRurPersistence::SetRootObject(&form);
    Load(&copy, text);
    EXPECT_EQ(copy.Buddy(), buddy);
}

TEST_F(RurPersistence, ExcludedPropertiesAndHooks)
{
    TSampleShape shape;
    // The names differ in case from Margin and Font on purpose: the list is matched without regard
    // to case.
    TRurPersistence::SetExcludeProperties({u"margin", u"FONT"});
    std::string text = Save(&shape);
    EXPECT_EQ(text.find("Margin"), std::string::npos);
    EXPECT_EQ(text.find("Font"), std::string::npos);
    shape.SetMargin(3);
    // The exclusion also holds when loading: the 9 is skipped and the 3 stays.
    Load(&shape, R"({"$type":"","Margin":9})");
    EXPECT_EQ(shape.Margin(), 3);
    TRurPersistence::SetExcludeProperties({});

    TRurPersistence::SetOnCustomWriteProperty(
        [](TObject*, const String& name, TTypeKind, TRurJSONWriter& writer, bool& canWrite) {
            // The hook runs in Caption's place in the order, so its own member lands just before
            // Color. Clearing canWrite stops the normal output; without that, Caption would follow
            // as well.
            if (name == u"Caption") {
                writer.WriteName(u"Custom").WriteInteger(1);
                canWrite = false;
            }
        });
    text = Save(&shape);
    EXPECT_NE(text.find(R"("Custom":1,"Color")"), std::string::npos) << text;
    EXPECT_EQ(text.find("Caption"), std::string::npos);
}

TEST_F(RurPersistence, FailedSaveLeavesTheStreamAndSeparatorsAlone)
{
    // A comma as decimal separator would make invalid JSON. Saving and loading must therefore work
    // with a point and put the comma back, also when they end by an exception.
    FormatSettings.DecimalSeparator = u',';
    // Margin comes after Caption, Color, Enabled, Font and Lines, so part of the text has already
    // been produced when this throws.
    TRurPersistence::SetOnCustomWriteProperty([](TObject*, const String& name, TTypeKind, TRurJSONWriter&, bool&) {
        if (name == u"Margin")
            throw EAbort(u"stop");
    });
    TSampleShape shape;
    TStringStream stream(u"keep");
    // Stands behind the four characters of "keep", where the saved text is to begin.
    stream.SetPosition(4);
    EXPECT_THROW(TRurPersistence::SaveSettingsToStream(&shape, stream), EAbort);
    EXPECT_EQ(stream.DataString(), u"keep");
    EXPECT_EQ(FormatSettings.DecimalSeparator, u',');

    TRurPersistence::SetOnCustomWriteProperty(nullptr);
    shape.SetOpacity(0.25);
    TRurPersistence::SaveSettingsToStream(&shape, stream);
    EXPECT_NE(ToUtf8(stream.DataString()).find(R"("Opacity":0.25)"), std::string::npos);
    // The fifth character is the opening brace: the text was added at the stream's position and
    // what stood before it is untouched.
    EXPECT_EQ(stream.DataString().substr(0, 5), u"keep{");
    // A load that fails on Margin must restore the separator too.
    EXPECT_THROW(Load(&shape, R"({"$type":"","Margin":"x"})"), EConvertError);
    EXPECT_EQ(FormatSettings.DecimalSeparator, u',');
    // The separator is global and isn't reset by the fixture, so the test gives the point back
    // itself.
    FormatSettings.DecimalSeparator = u'.';
}

namespace {

// Writes points as "#x" references and finds them again.
class TPointDirectory : public TObject, public IRurPersistenceIO {
public:
    TSamplePoint Point;
    TObject* CreateObject(const String& name, TClass base) override
    {
        // Gives the new object up to the caller, since the interface passes a raw pointer.
        return TRurPersistence::CreateObject(name, base).release();
    }
    bool NeedsObjectReference(TClass cls) override { return cls->InheritsFrom(TSamplePoint::StaticClass()); }
    String GetObjectReference(TObject*) override { return u"#x"; }
    // Points into the directory itself, so the directory must outlive the objects whose references
    // were resolved through it. An unknown reference gives null.
    TObject* FindObject(const String& reference) override { return reference == u"#x" ? &Point : nullptr; }
    // Counts the calls only; the owners aren't touched.
    void FixOwners(TObject*, TObject*) override { ++Fixed; }
    int Fixed = 0;
};

class TPointHolder : public TPersistent {
    TAVIN_PUBLISHED_CLASS(TPointHolder, TPersistent)
public:
    TSamplePoint* Target() const { return FTarget; }
    void SetTarget(TSamplePoint* v) { FTarget = v; }

private:
    // Refers to a point held elsewhere and never deletes it.
    TSamplePoint* FTarget = nullptr;
};

TAVIN_PUBLISHED(TPointHolder)
{
    TAVIN_PROPERTY(TSamplePoint*, Target);
}

} // namespace

TEST_F(RurPersistence, ReferencesAreResolvedThroughTheIOReference)
{
    TPointDirectory directory;
    // This setting serves Save and Load. A reader built by hand gets the directory through its own
    // SetIOReference.
    TRurPersistence::SetIOReference(&directory);
    TPointHolder holder;
    holder.SetTarget(&directory.Point);
    EXPECT_EQ(Save(&holder), R"({"$type":"TPointHolder","Target":"#x"})");

    TPointHolder copy;
    TStringStream stream(u"{\"$type\":\"\",\"Target\":\"#x\"}");
    TRurReader reader(stream);
    reader.SetIOReference(&directory);
    reader.Read(&copy);
    // References are resolved in two steps: Read only notes "#x" for Target, and SolveReferences
    // looks it up and sets the property. In between the property is still null.
    EXPECT_EQ(copy.Target(), nullptr);
    reader.SolveReferences();
    EXPECT_EQ(copy.Target(), &directory.Point);

    TSampleAll all;
    // Null in the array adds no entry, so three elements give two points, and FixOwners is called
    // once for each point made.
    Load(&all, R"({"$type":"","Points":[{"$type":"TSamplePoint","X":1},null,{"$type":"TSamplePoint","X":2}]})");
    EXPECT_EQ(all.Points()->Count(), 2);
    EXPECT_EQ(directory.Fixed, 2);
}

namespace {

// A collection item that refers to a point: read into a temporary item, then copied into the
// collection's own.
class TPointRefItem : public TCollectionItem {
    TAVIN_PUBLISHED_CLASS(TPointRefItem, TCollectionItem)
public:
    explicit TPointRefItem(TCollection* collection) : TCollectionItem(collection) {}
    TSamplePoint* Target() const { return FTarget; }
    void SetTarget(TSamplePoint* v) { FTarget = v; }
    // The cast isn't checked, so the source must be a TPointRefItem. Only the pointer is copied;
    // both items then refer to the same point.
    void Assign(const TPersistent* source) override
    {
        FTarget = static_cast<const TPointRefItem*>(source)->FTarget;
    }

private:
    TSamplePoint* FTarget = nullptr;
};

TAVIN_PUBLISHED(TPointRefItem)
{
    TAVIN_PROPERTY(TSamplePoint*, Target);
}

} // namespace

TEST_F(RurPersistence, ReferencesOfCollectionItemsReachTheItems)
{
    // The class stays registered after the test, so a repeated run in the same process must not
    // register it twice.
    if (!GetClass(u"TPointRefItem"))
        RegisterClass(TPointRefItem::StaticClass());
    TPointDirectory directory;
#ifdef _WIN32
    TGuardHeap guard; // watches the temporary item the reader frees
#endif
    TCollection items(TPointRefItem::StaticClass());
    TStringStream stream(u"[{\"$type\":\"TPointRefItem\",\"Target\":\"#x\"}]");
    TRurReader reader(stream);
    reader.SetIOReference(&directory);
    reader.Read(&items);
    ASSERT_EQ(items.Count(), 1);
    // The temporary the text was read into is gone: its reference is the item's now.
    reader.SolveReferences();
    EXPECT_EQ(static_cast<TPointRefItem*>(items.Items(0))->Target(), &directory.Point);

    // An item whose text breaks off is freed with its reference, which resolves nothing after it.
    TStringStream broken(u"[{\"$type\":\"TPointRefItem\",\"Target\":\"#x\" \"X\":1}]");
    // The comma between Target and X is missing. By then the reference "#x" has been noted for an
    // item that is about to be freed.
    TRurReader failed(broken);
    failed.SetIOReference(&directory);
    EXPECT_THROW(failed.Read(&items), TRurJSONReader::EUnterminatedObject);
    // Must find nothing left to resolve; a reference still noted would write into the freed item.
    failed.SolveReferences();
}

namespace {

// Saves only Caption and Margin, loads only Margin, whatever the exclude list says.
class TPickyShape : public TSampleShape, public IRurPersistence {
    TAVIN_CLASS(TPickyShape, TSampleShape)
public:
    // The object's own answer replaces the exclude list, so Margin is saved even while that list
    // names it.
    bool CanSaveProperty(TObject*, const String& name, TTypeKind) override { return name == u"Caption" || name == u"Margin"; }
    bool CanLoadProperty(TObject*, const String& name, TTypeKind) override { return name == u"Margin"; }
};

// Items are created from the collection's item class and added through the hook.
class TPointCollection : public TCollection, public IRurBaseListIO, public IRurBaseCollectionIO {
public:
    TPointCollection() : TCollection(TSamplePointItem::StaticClass()) {}
    TClass GetItemClass() override { return TSamplePointItem::StaticClass(); }
    // The argument is ignored: Add creates the item from the collection's own item class. Added
    // shows whether the reader came through this hook.
    TCollectionItem* AddItem(TObject*) override
    {
        ++Added;
        return Add();
    }
    int Added = 0;
};

class TPointsHolder : public TPersistent {
    TAVIN_PUBLISHED_CLASS(TPointsHolder, TPersistent)
public:
    TPointCollection* Points() const { return FPoints.get(); }
    // Does nothing, since the holder keeps the one collection it was made with and the reader
    // fills that one in place.
    void SetPoints(TPointCollection*) {}

private:
    std::unique_ptr<TPointCollection> FPoints = std::make_unique<TPointCollection>();
};

TAVIN_PUBLISHED(TPointsHolder)
{
    TAVIN_PROPERTY(TPointCollection*, Points);
}

// Answers both creation hooks; the reader must prefer IRurObjectCreator.
class TCountingCreator : public TPointDirectory, public IRurObjectCreator {
public:
    // Counts and passes on to the directory, so Created rises by one for each object made through
    // this hook.
    TObject* CreateObject(const String& name, TClass base) override
    {
        ++Created;
        return TPointDirectory::CreateObject(name, base);
    }
    int Created = 0;
};

} // namespace

TEST_F(RurPersistence, ObjectAndContainerHooks)
{
    TPickyShape picky;
    picky.SetMargin(2);
    TRurPersistence::SetExcludeProperties({u"Margin"});
    EXPECT_EQ(Save(&picky), R"({"$type":"TPickyShape","Caption":"","Margin":2})");
    // Caption is in the text but refused by CanLoadProperty, so it stays empty; Margin takes the 5
    // in spite of the exclude list.
    Load(&picky, R"({"$type":"","Caption":"no","Margin":5})");
    EXPECT_EQ(picky.Margin(), 5);
    EXPECT_EQ(picky.Caption(), u"");
    TRurPersistence::SetExcludeProperties({});

    // The collection's own item class serves when the text names none.
    TRurPersistence::SetClassNameKey(String());
    TPointsHolder holder;
    // With an empty class name key the items carry no class, so GetItemClass has to supply it. The
    // null is passed over, which leaves two items and two calls of AddItem.
    Load(&holder, R"({"Points":[{"X":4},null,{"X":5}]})");
    ASSERT_EQ(holder.Points()->Count(), 2);
    EXPECT_EQ(static_cast<TSamplePointItem*>(holder.Points()->Items(1))->X(), 5);
    EXPECT_EQ(holder.Points()->Added, 2);
    TRurPersistence::SetClassNameKey(u"$type");

    TCountingCreator creator;
    TRurPersistence::SetIOReference(&creator);
    TSampleAll all;
    Load(&all, R"({"$type":"","Items":[{"$type":"TSamplePointItem","X":1}]})");
    EXPECT_EQ(creator.Created, 1);
    TRurPersistence::SetIOReference(nullptr);

    TRurPersistence::SetOnCustomReadProperty(
        [](TObject* object, const String& name, TTypeKind, TRurJSONReader& reader, bool& canRead) {
            if (name == u"Margin") {
                // The hook reads the value from the reader itself and must consume exactly that
                // value, because Caption follows it. The 4 becomes 8, and canRead tells the reader
                // not to read the value again.
                static_cast<TSampleShape*>(object)->SetMargin(reader.ReadInteger() * 2);
                canRead = false;
            }
        });
    TSampleShape shape;
    Load(&shape, R"({"$type":"","Margin":4,"Caption":"c"})");
    TRurPersistence::SetOnCustomReadProperty(nullptr);
    EXPECT_EQ(shape.Margin(), 8);
    EXPECT_EQ(shape.Caption(), u"c");

    // The inner block ends the writer before the text is taken from the stream.
    TMemoryStream stream;
    {
        TRurWriter writer(stream);
        // Keeps an earlier yes and adds Origin. Treated as assignable, Origin is written as a
        // reference, here the empty one, instead of a nested object.
        writer.SetOnCustomIsAssignableProperty([](TObject*, const String& name, bool& assignable) {
            assignable = assignable || name == u"Origin";
        });
        writer.Write(&all);
    }
    // The memory of the stream has no closing zero, so the length is passed along.
    const std::string text(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
    EXPECT_NE(text.find(R"("Origin":"")"), std::string::npos) << text;
}

TEST_F(RurPersistence, ReadArrayAndWriteArray)
{
    TSamplePoint a, b;
    a.SetX(1);
    b.SetX(2);
    TMemoryStream stream;
    {
        TRurWriter writer(stream);
        writer.WriteArray(u"Points", {&a, &b});
    }
    // Writing left the position at the end; reading has to start at the front.
    stream.SetPosition(0);
    TRurReader reader(stream);
    TRurObjectArray points = reader.ReadArray(u"Points");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(static_cast<TSamplePoint*>(points[1])->X(), 2);
    // The array holds plain pointers, so the objects that ReadArray created are deleted here.
    for (TObject* p : points)
        delete p;
}

TEST_F(RurPersistence, ObjectJSONHelpers)
{
    TSampleShape shape;
    shape.SetMargin(7);
    shape.Lines()->Add(u"z");
    const String json = RurObjectToJSON(shape);
    TSampleShape copy;
    // Text without a class name is accepted although the key is "$type". The checks on
    // ClassNameKey make sure the key is unchanged after the call.
    RurObjectFromJSON(copy, u"{\"Margin\":7,\"Lines\":[\"z\"]}");
    EXPECT_EQ(RurObjectToJSON(copy), json);
    EXPECT_EQ(TRurPersistence::ClassNameKey(), u"$type");
    // The key has to be as before after a failed load as well.
    EXPECT_THROW(RurObjectFromJSON(copy, u"{\"Margin\":\"x\"}"), EConvertError);
    EXPECT_EQ(TRurPersistence::ClassNameKey(), u"$type");

    // Names given here are left out for this one call: the next call writes Margin again.
    EXPECT_EQ(RurObjectToJSON(shape, {u"Margin"}).find(u"Margin"), String::npos);
    EXPECT_NE(RurObjectToJSON(shape).find(u"Margin"), String::npos);
}

TEST_F(RurPersistence, ObjectJSONTextKeepsEveryCharacter)
{
    // Text past the code page, written as itself or escaped, in a property and in a list.
    const String persian = u"\u0648\u0632\u06CC\u0631 \u00E9\U0001F600";
    const String texts[] = {
        u"{\"Caption\":\"" + persian + u"\",\"Lines\":[\"" + persian + u"\"]}",
        u"{\"Caption\":\"\\u0648\u0632\u06CC\u0631 \u00E9\\uD83D\\uDE00\",\"Lines\":[\"" + persian + u"\"]}",
    };
    for (const String& text : texts) {
        TSampleShape shape;
        RurObjectFromJSON(shape, text);
        EXPECT_EQ(shape.Caption(), persian);
        ASSERT_EQ(shape.Lines()->Count(), 1);
        EXPECT_EQ(shape.Lines()->Strings(0), persian);
        // The second trip goes through the text the writer makes itself, whatever mix of plain and
        // escaped characters that is.
        TSampleShape copy;
        RurObjectFromJSON(copy, RurObjectToJSON(shape));
        EXPECT_EQ(copy.Caption(), persian);
    }
    // Such a character is no escape and no part of the structure, not even one that the code page
    // would take for a quote or a digit.
    const String refused[] = {
        u"{\"Caption\":\"\\\u0648\"}",
        u"{\"Caption\":\"a\"\u0648}",
        u"{\uFF02Margin\uFF02:3}",
        u"{\"Caption\":\uFF02xy\uFF02}",
        u"{\"Margin\":\uFF13}",
    };
    for (const String& text : refused) {
        TSampleShape shape;
        // The cases fail at different points of the reader, so only the common base class is asked
        // for.
        EXPECT_THROW(RurObjectFromJSON(shape, text), Exception) << ToUtf8(text);
        EXPECT_EQ(shape.Margin(), 0);
    }
}

namespace {

// The mix-in takes the class itself as its argument and adds SetJSON, JSON and the file methods to
// the sample point.
class TJSONPoint : public TSamplePoint, public TRurJSONObject<TJSONPoint> {
    TAVIN_CLASS(TJSONPoint, TSamplePoint)
};

} // namespace

TEST_F(RurPersistence, MixInAndFiles)
{
    TJSONPoint point;
    point.SetJSON(u"{\"X\":6}");
    EXPECT_EQ(point.X(), 6);
    EXPECT_EQ(point.JSON(), u"{\"$type\":\"TJSONPoint\",\"X\":6}");
    // Both object arguments are null; its JSON holds nothing but the class name.
    TRurObjectReference reference(nullptr, nullptr, u"id");
    EXPECT_EQ(reference.ToJSON(), u"{\"$type\":\"TRurObjectReference\"}");

    // The kit's JSON and path classes carry the members too, under their own class names.
    TBytesStream input(TBytes{'[', ']'});
    TRurJSONStreamReader streamReader(input);
    // Both readers take the same stream, so it is put back to its start before the second one is
    // built.
    input.SetPosition(0);
    TRurJSONReader reader(input);
    TBytesStream output;
    TRurJSONStreamWriter streamWriter(output);
    TRurJSONWriter writer(output);
    TRurGraphicsPath path;
    // Pairs the text a carrier gives with the class name expected in it.
    const std::pair<String, String> carriers[] = {
        {streamReader.ToJSON(), u"TRurJSONStreamReader"},
        {reader.ToJSON(), u"TRurJSONReader"},
        {streamWriter.ToJSON(), u"TRurJSONStreamWriter"},
        {writer.ToJSON(), u"TRurJSONWriter"},
        {path.JSON(), u"TRurGraphicsPath"},
    };
    for (const auto& [json, name] : carriers)
        EXPECT_EQ(json, u"{\"$type\":\"" + name + u"\"}");

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "rur_persistence_point.json";
    point.SaveToJSONFile(file.u16string());
    TJSONPoint copy;
    copy.LoadFromJSONFile(file.u16string());
    std::filesystem::remove(file);
    EXPECT_EQ(copy.X(), 6);
}

namespace {

// Takes the sample point for a list as well: a refinement its type tests must all see.
class TPointListPersistence : public TRurPersistenceDescendant<TPointListPersistence> {
public:
    // Answers yes for TSamplePoint when "TList" is among the names asked for, and otherwise leaves
    // the question to the base class. The type tests of the descendant must ask this version, not
    // the base's.
    static bool IsDescendingClass(TClass AClass, std::initializer_list<const Char*> AClassParentList)
    {
        for (const Char* parent : AClassParentList)
            if (String(parent) == u"TList" && AClass == TSamplePoint::StaticClass())
                return true;
        return TRurPersistence::IsDescendingClass(AClass, AClassParentList);
    }
};

} // namespace

TEST(RurPersistenceTypeTests, DescendantRefinesThem)
{
    EXPECT_TRUE(TPointListPersistence::IsList(TSamplePoint::StaticClass()));
    // The base class still says no, so the refinement stays within the descendant.
    EXPECT_FALSE(TRurPersistence::IsList(TSamplePoint::StaticClass()));
    EXPECT_TRUE(TPointListPersistence::IsStrings(TStringList::StaticClass()));
    EXPECT_TRUE(TPointListPersistence::IsComponent(TSampleForm::StaticClass()));
    // Asking for a collection doesn't bring up the name "TList", so the refinement has no effect
    // here.
    EXPECT_FALSE(TPointListPersistence::IsCollection(TSamplePoint::StaticClass()));
}

// Uses no fixture, since the start-up and the release are themselves what is tested.
TEST(RurPersistenceStartup, SetsAndReleasesTheClassNameKey)
{
    RurPersistenceInitialize();
    EXPECT_EQ(TRurPersistence::ClassNameKey(), u"$type");
    // Puts a name in the list so that its being empty afterwards proves something.
    TRurPersistence::SetExcludeProperties({u"A"});
    RurPersistenceFinalize();
    EXPECT_TRUE(TRurPersistence::ClassNameKey().empty());
    EXPECT_TRUE(TRurPersistence::ExcludeProperties().empty());
}
