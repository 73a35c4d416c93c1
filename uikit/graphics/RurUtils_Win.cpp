// The Win32 half of the toolbox: pictures, the image download, the shell, folders, DPI, fonts and
// forms.
#include "WinApiNames.h"

#include <shlobj.h>
#include <shellapi.h>
#include <wininet.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "GifImg.h"
#include "Graphics.h"
#include "Jpeg.h"
#include "PngImage.h"
#include "RurTypes.h"
#include "RurUtils.h"
#include "WideText.h"


// The framework's rounding (Math.h), declared alone: Math.h's MulDiv clashes with the system's.
Int64 Round(double value);

namespace {

// Closes a WinInet handle however the download ends.
class TInternetHandle {
public:
    // Takes over the handle, which may be null when the open call failed; the caller tests Get()
    // and the destructor then closes nothing.
    explicit TInternetHandle(HINTERNET AHandle) : FHandle(AHandle) {}
    ~TInternetHandle()
    {
        if (FHandle)
            InternetCloseHandle(FHandle);
    }
    // A copy would close the same handle a second time, so the owner can be neither copied nor
    // assigned.
    TInternetHandle(const TInternetHandle&) = delete;
    TInternetHandle& operator=(const TInternetHandle&) = delete;
    HINTERNET Get() const { return FHandle; }

private:
    HINTERNET FHandle;
};

// Copies the four bytes instead of casting the pointer, so the offset need not be aligned. The
// caller must have checked that AOffset + 4 bytes are there; FindGraphicClass tests the size
// before each call.
Cardinal ReadLongAt(const Byte* ABuffer, int AOffset)
{
    Cardinal value;
    std::memcpy(&value, ABuffer + AOffset, sizeof value);
    return value;
}

// The byte at the lower offset becomes the low half of the word: the file bytes 42 4D read as
// 0x4D42. The constants in FindGraphicClass are written in that swapped order.
Word ReadWordAt(const Byte* ABuffer, int AOffset)
{
    return MakeWord(ABuffer[AOffset], ABuffer[AOffset + 1]);
}

// The picture's saved data, or nothing for an empty picture. A kit graphic keeping a document it
// cannot draw is not empty here: the document travels as it is.
bool SavePictureData(TPicture& ABitmap, TMemoryStream& AData)
{
    // On false the stream stays untouched. The text savers turn that into an empty string, while
    // ConvertBitmapToJPEGStream and GetImageType ignore the answer and go on with an empty stream.
    if (!GraphicHasData(ABitmap.Graphic()))
        return false;
    ABitmap.Graphic()->SaveToStream(AData);
    return true;
}

// The folder part of a path, with its trailing separator; empty without one.
String FolderOf(const String& APath)
{
    // A drive colon counts as a separator, so "C:\a\b.png" gives "C:\a\" and "C:b.png" gives "C:".
    // The result is a prefix of the path, which lets SaveFile cut the name off by length.
    const std::size_t at = APath.find_last_of(u"\\/:");
    return at == String::npos ? String() : APath.substr(0, at + 1);
}

// The extension of a path's name, with its dot; empty without one.
String ExtensionOf(const String& APath)
{
    // Separators are searched for along with the dot, so a dot in a folder name is not taken for
    // an extension: "C:\a.b\c" stops at the last backslash and gives an empty string.
    const std::size_t dot = APath.find_last_of(u".\\/:");
    return dot == String::npos || APath[dot] != u'.' ? String() : APath.substr(dot);
}

// Called by the system once for each font it reports; AList carries the address of the vector in
// GetFonts. A family can come once per character set, so a name equal to the one just added,
// whatever its case, is skipped. Returning 1 keeps the enumeration going, where 0 would stop it.
int CALLBACK AddFontFamily(const LOGFONTW* ALogFont, const TEXTMETRICW*, DWORD, LPARAM AList)
{
    auto& names = *reinterpret_cast<std::vector<String>*>(AList);
    const String name = FromWidePtr(ALogFont->lfFaceName);
    if (names.empty() || !SameText(names.back(), name))
        names.push_back(name);
    return 1;
}

} // namespace

String TRurUtils::SaveBitmapToBase64(TPicture& ABitmap, bool AURL)
{
    TMemoryStream data;
    return SavePictureData(ABitmap, data) ? SaveStreamToBase64(data, AURL) : String();
}

void TRurUtils::LoadBitmapFromBase64(const String& ABase64, TPicture& ABitmap, bool AURL)
{
    // Accepts both bare Base64 and a data URI: in "data:image/png;base64,iVBO" everything up to
    // and including the eight marker characters is cut, leaving "iVBO". Without the marker the
    // whole text is decoded.
    static const String marker = u";base64,";
    const std::size_t at = ABase64.find(marker);
    TMemoryStream data;
    LoadStreamFromBase64(at == String::npos ? ABase64 : ABase64.substr(at + marker.size()), data, AURL);
    // The picture loads from the current position, so the stream has to be back at its start after
    // the decoder has written to it.
    data.SetPosition(0);
    ABitmap.LoadFromStream(data);
}

std::unique_ptr<TRurBitmap> TRurUtils::CreateBitmapFromBase64(const String& ABase64, bool AURL)
{
    auto bitmap = std::make_unique<TRurBitmap>();
    LoadBitmapFromBase64(ABase64, *bitmap, AURL);
    return bitmap;
}

String TRurUtils::SaveBitmapToHexStr(TPicture& ABitmap)
{
    TMemoryStream data;
    return SavePictureData(ABitmap, data) ? SaveStreamToHexStr(data) : String();
}

void TRurUtils::LoadBitmapFromHexStr(const String& AHexStr, TPicture& ABitmap)
{
    const TBytes bytes = HexStrToBytes(AHexStr);
    static const char marker[] = ";base64,";
    // Bytes that contain this marker are data URI text and not image data, so the picture is left
    // as it is. The length leaves out the literal's closing zero byte.
    if (std::search(bytes.begin(), bytes.end(), marker, marker + sizeof marker - 1) != bytes.end())
        return;
    TClass graphicClass;
    TBytesStream data(bytes);
    // The signature is looked up in the byte array and not through the stream, so the stream is
    // still at its start for whichever load follows.
    if (!FindGraphicClass(bytes.data(), Int64(bytes.size()), graphicClass)) {
        // No raster format: the kit's picture takes it as its document, as it does from Base64,
        // so a document saved as hexadecimal comes back.
        if (dynamic_cast<TRurBitmap*>(&ABitmap))
            ABitmap.LoadFromStream(data);
        return;
    }
    // The bytes are loaded into a separate graphic first. If that load throws, ABitmap has not
    // been touched and still holds its old picture.
    std::unique_ptr<TGraphic> graphic = CreateGraphic(graphicClass);
    graphic->LoadFromStream(data);
    ABitmap.SetGraphic(graphic.get());
}

// Works from the picture's saved bytes: their signature decides whether they are copied or redrawn
// through a bitmap and compressed. Gives null for an empty picture and for data of no known raster
// format, such as an SVG document, so callers must test the result.
std::unique_ptr<TMemoryStream> TRurUtils::ConvertBitmapToJPEGStream(TPicture& ABitmap, float AQuality,
                                                                     int ABackgroundColor)
{
    TMemoryStream data;
    // An empty picture leaves the stream at size 0. FindGraphicClass reads nothing from such a
    // buffer and finds no class, which leads to the null result below.
    SavePictureData(ABitmap, data);
    const Byte* bytes = static_cast<const Byte*>(data.Memory());
    TClass graphicClass;
    if (!FindGraphicClass(bytes, data.Size(), graphicClass))
        return nullptr;
    auto result = std::make_unique<TMemoryStream>();
    // Data that is already JPEG is passed on byte for byte, which avoids a second lossy
    // compression. AQuality and ABackgroundColor have no effect in this case.
    if (graphicClass == TJPEGImage::StaticClass()) {
        result->WriteBuffer(bytes, data.Size());
        return result;
    }
    // Saving left the position behind the last byte, and the graphic reads from the current
    // position.
    data.SetPosition(0);
    std::unique_ptr<TGraphic> graphic = CreateGraphic(graphicClass);
    graphic->LoadFromStream(data);
    TBitmap canvas;
    canvas.SetSize(graphic->Width(), graphic->Height());
    // JPEG has no transparency, so the background must be painted before the picture is drawn over
    // it; it shows wherever the picture is transparent. Both "no colour" values, clNone and -1,
    // give white.
    const bool noColor = ABackgroundColor == clNone || ABackgroundColor == -1;
    canvas.Canvas()->Brush()->SetColor(noColor ? clWhite : ABackgroundColor);
    canvas.Canvas()->FillRect(TRect{0, 0, graphic->Width(), graphic->Height()});
    canvas.Canvas()->Draw(0, 0, graphic.get());
    TJPEGImage jpeg;
    // AQuality is a fraction of 1, so 0.85 becomes 85. Rounding matters because 0.29f times 100 is
    // slightly below 29 and a plain cast would give 28.
    jpeg.SetCompressionQuality(int(Round(double(AQuality) * 100)));
    jpeg.Assign(&canvas);
    jpeg.SaveToStream(*result);
    return result;
}

std::unique_ptr<TRurBitmap> TRurUtils::CreateBitmapFromHexStr(const String& AHexStr)
{
    auto bitmap = std::make_unique<TRurBitmap>();
    LoadBitmapFromHexStr(AHexStr, *bitmap);
    return bitmap;
}

String TRurUtils::GetImageType(TRurBitmap& ABitmap)
{
    TMemoryStream data;
    SavePictureData(ABitmap, data);
    return GetImageType(data, true);
}

// Chooses the graphic class from the leading bytes alone, never from a file name. Each read is
// preceded by a size test, so a short or empty buffer is allowed and simply matches less. On
// failure GraphicClass is null and the result false.
bool TRurUtils::FindGraphicClass(const Byte* Buffer, Int64 BufferSize, TClass& GraphicClass)
{
    GraphicClass = nullptr;
    static const Byte pngSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    // A word the buffer is too short for reads as 0, a value that none of the tests below looks
    // for.
    const Word first = BufferSize >= 2 ? ReadWordAt(Buffer, 0) : 0;
    const Word second = BufferSize >= 4 ? ReadWordAt(Buffer, 2) : 0;
    // The order matters. The icon test at the end looks only at the second word, so the formats
    // with a more specific signature must be tried before it. The bytes 49 49 2A 00 match here as
    // 0x4949 and 0x002A; the opposite byte order, 4D 4D 00 2A, has its own branch.
    if (first == 0x4949 && second == 0x002A)
        GraphicClass = TWICImage::StaticClass();
    else if (first == 0x4D42)
        GraphicClass = TBitmap::StaticClass();
    else if (first == 0x4D4D && second == 0x2A00)
        GraphicClass = TWICImage::StaticClass();
    else if (first == 0xD8FF)
        GraphicClass = TJPEGImage::StaticClass();
    else if (BufferSize >= 8 && std::memcmp(Buffer, pngSignature, sizeof pngSignature) == 0)
        GraphicClass = TPngImage::StaticClass();
    else if (BufferSize >= 4 && ReadLongAt(Buffer, 0) == 0x9AC6CDD7)
        GraphicClass = TMetafile::StaticClass();
    else if (BufferSize >= 44 && ReadLongAt(Buffer, 0) == 1 && ReadLongAt(Buffer, 40) == 0x464D4520)
        GraphicClass = TMetafile::StaticClass();
    else if (BufferSize >= 3 && std::memcmp(Buffer, "GIF", 3) == 0)
        GraphicClass = TGIFImage::StaticClass();
    else if (second == 1)
        GraphicClass = TIcon::StaticClass();
    return GraphicClass != nullptr;
}

std::unique_ptr<TResourceStream> TRurUtils::GetResourceStream(const String& AResourceName, NativeUInt AInstance)
{
    // Zero stands for the running program's own module.
    const NativeUInt instance = AInstance ? AInstance : GetHInstance();
    // Looks the resource up first, so a name that does not exist gives null and the stream's
    // constructor is not reached.
    if (!FindResourceW(reinterpret_cast<HMODULE>(instance), WidePtr(AResourceName), RT_RCDATA))
        return nullptr;
    return std::make_unique<TResourceStream>(instance, AResourceName, reinterpret_cast<const Char*>(RT_RCDATA));
}

NativeUInt TRurUtils::GetHInstance()
{
    // A null module name means the executable that started the process, even when this code is
    // linked into a DLL.
    return reinterpret_cast<NativeUInt>(GetModuleHandleW(nullptr));
}

// Fetches the address in one blocking call. Throws when the session or the address cannot be
// opened, but an answer that is not an image gives an empty stream and not null. A filled stream
// is left positioned at its end, so rewind it before reading.
std::unique_ptr<TMemoryStream> TRurUtils::DownloadImage(const String& AURL)
{
    auto result = std::make_unique<TMemoryStream>();
    // The session is declared before the URL handle, so the destructors close the URL handle first
    // and its parent session after it.
    TInternetHandle session(InternetOpenW(L"TRurUtils", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session.Get())
        throw Exception(u"Unable to initialize Wininet");
    // Together these flags go to the server on each call and keep the answer out of the local
    // cache.
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
    TInternetHandle url(InternetOpenUrlW(session.Get(), WidePtr(AURL), nullptr, 0, flags, 0));
    if (!url.Get())
        throw Exception(Format(u"Cannot open URL %s", {AURL}));
    wchar_t contentType[256] = {};
    // The size is in bytes. Holding back one character, 512 - 2 = 510, means the zeroed last
    // character still ends the text when the header fills the buffer.
    DWORD size = sizeof contentType - sizeof(wchar_t);
    if (!HttpQueryInfoW(url.Get(), HTTP_QUERY_CONTENT_TYPE, contentType, &size, nullptr))
        contentType[0] = 0;
    // The upper-case comparison lets "image/png" and "Image/PNG" both pass. A missing header was
    // turned into an empty text above and so counts as no image.
    if (UpperCase(FromWidePtr(contentType)).find(u"IMAGE") == String::npos)
        return result;
    Byte chunk[1025];
    DWORD read = 0;
    // A successful read of zero bytes marks the end of the data. Reads may return less than the
    // buffer holds, so only the reported count is written.
    while (InternetReadFile(url.Get(), chunk, sizeof chunk, &read) && read > 0)
        result->WriteBuffer(chunk, read);
    return result;
}

void TRurUtils::OpenFile(const String& AFile, TControl*)
{
    ShellExecuteW(nullptr, L"open", WidePtr(AFile), nullptr, nullptr, SW_SHOWNORMAL);
}

void TRurUtils::OpenURL(const String& AURL)
{
    OpenFile(AURL);
}

// AFileName changes only when the user confirms. The callback runs in both cases, after a cancel
// with the name as it was passed in and false.
bool TRurUtils::SelectFile(String& AFileName, const String& ADefaultFolder, const String& AFilter,
                           const TRurUtilsFileCallBackEvent& ACallBack)
{
    TOpenDialog dialog(nullptr);
    // Replaces the dialog's whole option set, whereas SaveFile adds to the options the dialog
    // starts with.
    dialog.SetOptions({ofFileMustExist});
    dialog.SetInitialDir(AddBackslash(ADefaultFolder.empty() ? GetDocumentsPath() : ADefaultFolder));
    dialog.SetFilter(AFilter);
    const bool result = dialog.Execute();
    if (result)
        AFileName = dialog.FileName();
    if (ACallBack)
        ACallBack(AFileName, result);
    return result;
}

bool TRurUtils::SaveFile(String& AFileName, const String& AFilter, const TRurUtilsFileCallBackEvent& ACallBack)
{
    TSaveDialog dialog(nullptr);
    dialog.SetOptions(dialog.Options() + TOpenOptions{ofOverwritePrompt});
    // Both parts are taken from the suggested name before the dialog's answer overwrites it. With
    // "C:\out\plan.pdf" the dialog opens in "C:\out\" proposing "plan.pdf", and an answer of
    // "C:\out\draft" becomes "C:\out\draft.pdf".
    const String extension = ExtensionOf(AFileName);
    const String folder = FolderOf(AFileName);
    dialog.SetInitialDir(AddBackslash(folder.empty() ? GetDocumentsPath() : folder));
    dialog.SetFileName(AFileName.substr(folder.size()));
    dialog.SetFilter(AFilter);
    const bool result = dialog.Execute();
    if (result) {
        AFileName = dialog.FileName();
        if (ExtensionOf(AFileName).empty())
            AFileName += extension;
    }
    if (ACallBack)
        ACallBack(AFileName, result);
    return result;
}

int TRurUtils::Message(const String& AMessage, TMsgDlgType ADialogType, TMsgDlgButtons AButtons, int AHelpContext)
{
    return MessageDlg(AMessage, ADialogType, AButtons, AHelpContext);
}

String TRurUtils::GetAppPath()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        // A truncated path is reported with a length equal to the buffer's size, so only a
        // strictly smaller value means that it fitted. Otherwise the buffer doubles, from 260 to
        // 520 and so on. A failed call returns 0 and ends the loop with an empty string.
        if (length < path.size()) {
            return FolderOf(FromWidePtr(path.data()));
        }
        path.resize(path.size() * 2);
    }
}

String TRurUtils::GetDocumentsPath()
{
    wchar_t path[MAX_PATH] = {};
    const HRESULT result = SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path);
    if (FAILED(result))
        throw EOleSysError(Format(u"Documents folder not available (error %x)", {Cardinal(result)}));
    return FromWidePtr(path);
}

String TRurUtils::GetTempPath()
{
    wchar_t path[MAX_PATH + 1] = {};
    // The buffer is zeroed beforehand, so a failed call gives an empty string.
    GetTempPathW(MAX_PATH + 1, path);
    return FromWidePtr(path);
}

// Finds the form that AOwner belongs to and divides its monitor's resolution by a base resolution:
// 144 over 96 gives 1.5. Without a form, or on a form that does not scale, the factor is 1.
float TRurUtils::GetDPIScale(TComponent* AOwner, int ADefaultDPI)
{
    TCustomForm* form = nullptr;
    if (!AOwner)
        form = Application ? Application->MainForm() : nullptr;
    else if (auto* ownForm = dynamic_cast<TCustomForm*>(AOwner))
        form = ownForm;
    else {
        if (auto* control = dynamic_cast<TControl*>(AOwner))
            form = control->GetParentForm();
        // A control without a parent form, or a component that is no control at all, is traced
        // through its chain of owners instead.
        if (!form)
            form = GetOwnerForm(AOwner);
    }
    if (!form || !form->Scaled())
        return 1.0f;
    TMonitor* monitor = form->Monitor();
    const int monitorPPI = monitor ? monitor->PixelsPerInch() : 96;
    // Without a default the base is the form's present resolution, so a form already at its
    // monitor's resolution gives 1 and is not enlarged twice.
    const int basePPI = ADefaultDPI > 0 ? ADefaultDPI : form->PixelsPerInch();
    return float(monitorPPI) / float(basePPI);
}

bool TRurUtils::IsHighDPIScale(TComponent* AOwner, int ADefaultDPI)
{
    return GetDPIScale(AOwner, ADefaultDPI) > 1;
}

void TRurUtils::ScaleForDPI(TControl* AControl, int ADPI)
{
    if (AControl)
        AControl->ScaleForPPI(ADPI);
}

void TRurUtils::ScaleForCurrentDPI(TCustomForm* AForm)
{
    if (!AForm)
        return;
    // The form's own scaling takes its client area, its controls and their fonts from the
    // resolution they are at to the monitor's, once: a form already there stays as it is, and
    // sizing the form by the factor again would count it twice.
    TMonitor* monitor = AForm->Monitor();
    if (!monitor)
        return;
    AForm->ScaleForPPI(monitor->PixelsPerInch());
}

void TRurUtils::GetFonts(TStrings& FontList)
{
    std::vector<String> names;
    HDC dc = GetDC(nullptr);
    LOGFONTW filter = {};
    // This character set with an empty face name asks for all families in all their character
    // sets, which is why AddFontFamily has to drop repeats.
    filter.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &filter, reinterpret_cast<FONTENUMPROCW>(&AddFontFamily),
                        LParamOf(&names), 0);
    ReleaseDC(nullptr, dc);
    std::stable_sort(names.begin(), names.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    // The names are complete and sorted before the list is touched, and the update bracket groups
    // clearing and refilling into one change.
    FontList.BeginUpdate();
    FontList.Clear();
    for (const String& name : names)
        FontList.Add(name);
    FontList.EndUpdate();
}

void TRurUtils::SetFontSize(TFont& AFont, float ASize)
{
    // ASize is in pixels at 96 to the inch and is rounded to whole points: 16.2 becomes 12.15,
    // then 12 points, then a height of -16. The negative sign tells Windows that the height is
    // that of the characters, without the internal leading.
    const int points = int(Round(double(ASize) / 96 * 72));
    AFont.SetHeight(-MulDivInt(points, 96, 72));
}

TPointF TRurUtils::GetMousePos()
{
    // Screen coordinates; the zeroed point gives 0, 0 if the position cannot be read.
    POINT p = {};
    GetCursorPos(&p);
    return TPointF{float(p.x), float(p.y)};
}

TCustomForm* TRurUtils::GetOwnerForm(TComponent* AComponent)
{
    // The search starts at the owner, so a form passed in gives the form that owns it and not
    // itself. GetDPIScale therefore tests AOwner for being a form before it comes here.
    for (TComponent* owner = AComponent ? AComponent->Owner() : nullptr; owner; owner = owner->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(owner))
            return form;
    return nullptr;
}

TCustomForm* TRurUtils::GetParentForm(TControl* AControl)
{
    return AControl ? AControl->GetParentForm() : nullptr;
}
