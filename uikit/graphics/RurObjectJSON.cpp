/*
 * Converts objects to and from JSON text, files and streams by handing the work to
 * TRurPersistence, whose settings are shared by the whole unit. The text functions go through a
 * memory stream, and some replace a setting for the length of the call. The file and stream
 * functions run under whatever settings are in force.
 */
#include "RurObjectJSON.h"

#include <utility>

#include "RurJSONEscape.h"
#include "RurPersistence.h"
#include "RurUtils.h"

namespace {

// Puts a unit-wide setting back when the call ends, also by an exception.
template <class T>
class TSettingScope {
public:
    // The old value is an argument, so it is read before ASet installs the new one. ASet is a
    // plain function pointer, so a lambda passed here cannot capture.
    TSettingScope(T AOld, void (*ASet)(T), T AValue) : FSet(ASet), FOld(std::move(AOld)) { FSet(std::move(AValue)); }
    ~TSettingScope() { FSet(FOld); }
    TSettingScope(const TSettingScope&) = delete;
    TSettingScope& operator=(const TSettingScope&) = delete;

private:
    void (*FSet)(T);
    T FOld;
};

} // namespace

String RurObjectToJSON(TObject& AObject)
{
    TStringStream stream;
    TRurPersistence::SaveSettingsToStream(&AObject, stream);
    return stream.DataString();
}

// The given list replaces the current exclusions for this call instead of adding to them.
String RurObjectToJSON(TObject& AObject, const TRurObjectExcludePropertyListArray& AExcludedProperties)
{
    TSettingScope<TRurExcludePropertyListArray> excluded(
        TRurPersistence::ExcludeProperties(), [](TRurExcludePropertyListArray v) { TRurPersistence::SetExcludeProperties(v); },
        AExcludedProperties);
    return RurObjectToJSON(AObject);
}

void RurObjectFromJSON(TObject& AObject, const String& AValue)
{
    TSettingScope<String> key(TRurPersistence::ClassNameKey(), [](String v) { TRurPersistence::SetClassNameKey(v); },
                              String());
    // The object becomes the IO reference only when it can create the nested objects: an IO
    // reference without the hooks would make the reader drop every list and collection item.
    IRurObjectCreator* creator;
    IRurPersistenceIO* io;
    const bool hooks = Supports(&AObject, IRurObjectCreator::IID, creator) || Supports(&AObject, IRurPersistenceIO::IID, io);
    // Without hooks the current reference is set again, so an IO reference the caller installed
    // stays in force during the load.
    TSettingScope<TObject*> target(TRurPersistence::IOReference(), TRurPersistence::SetIOReference,
                                   hooks ? &AObject : TRurPersistence::IOReference());
    const std::string bytes = RurJSONEscape::WriterBytes(AValue);
    TBytesStream stream(TBytes(bytes.begin(), bytes.end()));
    TRurPersistence::LoadSettingsFromStream(&AObject, stream);
}

void RurObjectLog(TObject& AObject)
{
    TRurUtils::Log(RurObjectToJSON(AObject));
}

void RurObjectSaveToJSONFile(TObject& AObject, const String& AFileName)
{
    TRurPersistence::SaveSettingsToFile(&AObject, AFileName);
}

void RurObjectLoadFromJSONFile(TObject& AObject, const String& AFileName)
{
    TRurPersistence::LoadSettingsFromFile(&AObject, AFileName);
}

void RurObjectSaveToJSONStream(TObject& AObject, TStream& AStream)
{
    TRurPersistence::SaveSettingsToStream(&AObject, AStream);
}

void RurObjectLoadFromJSONStream(TObject& AObject, TStream& AStream)
{
    // Unlike RurObjectFromJSON, this leaves the class name key and the IO reference as the caller
    // set them.
    TRurPersistence::LoadSettingsFromStream(&AObject, AStream);
}
