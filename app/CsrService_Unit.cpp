/*
 * Generates an RSA key pair and a signing request from the model, writes private key, request and
 * public key as three files, then opens their folder. The subject comes from a table of attributes
 * filtered by person type. GenerateCsr wraps WriteFiles, which keeps its library handles in
 * members of the service, so one run must end before another starts on the same object. A failed
 * step throws ECsrGenerationError with the step and the file concerned, and the cleanup runs after
 * success and failure alike.
 */
#include "CsrService_Unit.h"

#include <windows.h>

#include "Csr.h"
#include "FileAccess.h"
#include "FileSetReplacement.h"
#include "PrivateKey.h"
#include "PublicKey.h"
#include "Rsa.h"
#include "ShellLauncher.h"
#include "WideText.h"

namespace {

constexpr std::int32_t KeySizeInBits = 2048;

// The switch has no default; the text after it answers for a value outside the listed steps.
String StepText(TCsrStep step)
{
    switch (step) {
    case TCsrStep::CheckFileName:
        return u"The national identifier cannot be part of a file name";
    case TCsrStep::CreateRsa:
        return u"Creating the RSA object failed";
    case TCsrStep::GenerateKey:
        return u"Generating the RSA key pair failed";
    case TCsrStep::ExportPrivateKey:
        return u"Exporting the private key failed";
    case TCsrStep::CreateRequest:
        return u"Creating the request failed";
    case TCsrStep::SetSubjectField:
        return u"Setting a subject attribute of the request failed";
    case TCsrStep::SignRequest:
        return u"Signing the request failed";
    case TCsrStep::SavePrivateKey:
        return u"Saving the private key failed";
    case TCsrStep::CreateFileAccess:
        return u"Creating the file writer failed";
    case TCsrStep::WriteRequest:
        return u"Writing the request failed";
    case TCsrStep::ExportPublicKey:
        return u"Exporting the public key failed";
    case TCsrStep::CreatePublicKey:
        return u"Creating the public key object failed";
    case TCsrStep::LoadPublicKey:
        return u"Loading the public key failed";
    case TCsrStep::SavePublicKey:
        return u"Saving the public key failed";
    case TCsrStep::PrepareFiles:
        return u"Creating a file in the folder failed";
    case TCsrStep::ReplaceFiles:
        return u"Putting the new files in place failed";
    }
    return u"Generation failed";
}

// Person types as bits: bit n stands for type n.
constexpr unsigned TypesAll = 0b1111110;
// Types 1, 2, 3 and 6: bits 1, 2, 3 and 6 are set.
constexpr unsigned TypesWithEmail = 0b1001110;
// Types 1 to 5; type 6 gets neither the personal names nor province and city.
constexpr unsigned TypesWithName = 0b0111110;
// Types 2 and 3 only.
constexpr unsigned TypesWithTitle = 0b0001100;

const String Stamp = u"[Stamp]";

// Appends the stamp unless the name already contains it anywhere: "Acme" becomes "Acme [Stamp]",
// while "Acme [Stamp] 2" stays as it is. The search is case-sensitive.
String StampedCommonName(const TCsrModel& model)
{
    const String& name = model.CommonName();
    return name.find(Stamp) != String::npos ? name : name + u" " + Stamp;
}

// One row of the subject table: the attribute's OID, the function that reads its value from the
// model, and the mask of person types that carry it.
struct TSubjectAttribute {
    const char16_t* Oid;
    String (*Value)(const TCsrModel&);
    unsigned PersonTypes;
};

// In the order of insertion; the map decides the order in which the library receives them.
const TSubjectAttribute SubjectAttributes[] = {
    {u"2.5.4.6", [](const TCsrModel& m) { return m.Country(); }, TypesAll},
    {u"2.5.4.10", [](const TCsrModel& m) { return m.Organization(); }, TypesAll},
    {u"2.5.4.11", [](const TCsrModel& m) { return m.OrganizationUnit(); }, TypesAll},
    {u"2.5.4.3", StampedCommonName, TypesAll},
    {u"1.2.840.113549.1.9.1", [](const TCsrModel& m) { return m.EmailAddress(); }, TypesWithEmail},
    {u"2.5.4.5", [](const TCsrModel& m) { return m.SerialNumber(); }, TypesAll},
    {u"2.5.4.4", [](const TCsrModel& m) { return m.Surname(); }, TypesWithName},
    {u"2.5.4.42", [](const TCsrModel& m) { return m.GivenName(); }, TypesWithName},
    {u"2.5.4.8", [](const TCsrModel& m) { return m.Province(); }, TypesWithName},
    {u"2.5.4.7", [](const TCsrModel& m) { return m.City(); }, TypesWithName},
    {u"2.5.4.12", [](const TCsrModel& m) { return m.SubjectRole(); }, TypesWithTitle},
    {u"2.5.4.97", [](const TCsrModel& m) { return m.OrganizationIdentifier(); }, TypesWithTitle},
};

} // namespace

// The message joins step and file, as in "Signing the request failed: C:\Keys\123_csr_key.txt".
// The base class is initialised first, so the name is still intact there when it is moved into the
// field afterwards.
ECsrGenerationError::ECsrGenerationError(TCsrStep step, String fileName)
    : Exception(StepText(step) + u": " + fileName), FStep(step), FFileName(std::move(fileName))
{
}

// The one place that forms the names, shared by the check for existing files and the writing, so
// both speak of the same files. Path C:\Keys and number 123 give C:\Keys\123_private_key.txt and
// its two siblings.
TCsrOutputFiles TCSRService::OutputFiles(const String& path, const String& serialNumber)
{
    String stem = path + u"\\" + serialNumber;
    return {stem + u"_private_key.txt", stem + u"_csr_key.txt", stem + u"_publick_key.txt"};
}

std::vector<String> TCSRService::ExistingOutputFiles(const String& path, const String& serialNumber)
{
    TCsrOutputFiles files = OutputFiles(path, serialNumber);
    std::vector<String> existing;
    for (const String* file : {&files.PrivateKey, &files.Request, &files.PublicKey}) {
        // Only the attributes are asked for, so nothing is opened; a folder of the same name
        // counts as existing too.
        if (GetFileAttributesW(WidePtr(*file)) != INVALID_FILE_ATTRIBUTES)
            existing.push_back(*file);
    }
    return existing;
}

// Refuses control characters and those Windows reserves in file names. As the backslash and slash
// are among them, the number cannot point into another folder. An empty number passes, since the
// loop finds nothing to refuse.
bool TCSRService::IsUsableInFileName(const String& serialNumber)
{
    for (Char c : serialNumber) {
        if (c < 0x20 || String(u"\\/:*?\"<>|").find(c) != String::npos)
            return false;
    }
    return true;
}

TDictionary<String, String> TCSRService::SubjectOfType(const TCsrModel& csr_model, int personType)
{
    TSubject subject;
    for (const auto& attribute : SubjectAttributes) {
        // Type 2 gives the mask 1 << 2 = 4, which meets all four type sets, so all twelve rows are
        // added. Type 6 gives 64 and keeps six rows: the five common ones and the e-mail address.
        // Empty values are added like others.
        if (attribute.PersonTypes & (1u << personType))
            subject.Add(attribute.Oid, attribute.Value(csr_model));
    }
    return subject;
}

TDictionary<String, String> TCSRService::BuildSubject(const TCsrModel& csr_model)
{
    static constexpr TSubject (*Builders[])(const TCsrModel&) = {BuildSubjectType1, BuildSubjectType2,
                                                                 BuildSubjectType3, BuildSubjectType4,
                                                                 BuildSubjectType5, BuildSubjectType6};
    const Byte personType = csr_model.PersonType();
    // The table starts at type 1, hence the minus one. The range check comes first because a new
    // model has type 0, which would index before the table; such a type yields a subject without
    // attributes.
    return personType >= 1 && personType <= 6 ? Builders[personType - 1](csr_model) : TSubject();
}

void TCSRService::GenerateCsr(const TCsrModel& csr_model, const String& path)
{
    try {
        WriteFiles(csr_model, path);
    } catch (...) {
        // Cleans up without raising, so that the rethrow below passes on the original failure.
        DisposeObjectsAfterFailure();
        throw;
    }
    // Outside the try block: the files are already in place here, and the handles are released
    // before the shell is asked to open the folder.
    DisposeObjects();
    // The folder itself is the file to open: the form the shell documents for opening a folder.
    LaunchShell({nullptr, u"open", path, u"", u"", SW_SHOWNORMAL});
}

void TCSRService::WriteFiles(const TCsrModel& csr_model, const String& path)
{
    // Formed before the number is checked, so that a refusal can name the file it concerns.
    const TCsrOutputFiles files = OutputFiles(path, csr_model.SerialNumber());
    if (!IsUsableInFileName(csr_model.SerialNumber()))
        Fail(TCsrStep::CheckFileName, files.PrivateKey);
    // The three files are written under temporary names and replace an earlier set only together:
    // a failure at any step leaves the folder as it was.
    TFileSetReplacement replacement({files.PrivateKey, files.Request, files.PublicKey});

    ck_rsa = CkRsa_Create();
    if (!ck_rsa)
        Fail(TCsrStep::CreateRsa, files.PrivateKey);
    ck_state = CkRsa_GenerateKey(ck_rsa, KeySizeInBits) != 0;
    const TSubject subject = BuildSubject(csr_model);
    if (!ck_state)
        Fail(TCsrStep::GenerateKey, files.PrivateKey);
    // This key belongs to the RSA object, so its uses, signing and saving, must come before ck_rsa
    // is disposed of.
    ck_key = CkRsa_ExportPrivateKeyObj(ck_rsa);
    if (!ck_key)
        Fail(TCsrStep::ExportPrivateKey, files.PrivateKey);

    ck_csr = CkCsr_Create();
    if (!ck_csr)
        Fail(TCsrStep::CreateRequest, files.Request);
    // One refused attribute ends the run: a request with an incomplete subject is never signed.
    for (const auto& attribute : subject) {
        if (!CkCsr_SetSubjectField(ck_csr, WidePtr(attribute.Key), WidePtr(attribute.Value), L"UTF8String"))
            Fail(TCsrStep::SetSubjectField, files.Request);
    }
    // Signs with the private key and takes the library's text over into ck_pem, from which it is
    // written to file later. An empty text counts as a failed signature.
    ck_pem = FromWidePtr(CkCsr_genCsrPem(ck_csr, ck_key));
    if (ck_pem.empty())
        Fail(TCsrStep::SignRequest, files.Request);

    // Called only once the request is signed, so a failure in the key or request steps comes
    // before any file is prepared. The answer, if there is one, names the file that was refused.
    if (std::optional<String> refused = replacement.Prepare())
        Fail(TCsrStep::PrepareFiles, *refused);
    // The indices follow the order of the names given to the constructor: private key, request,
    // public key. Changing one order without the other would put contents under the wrong name.
    const String& privateKeyFile = replacement.TemporaryName(0);
    const String& requestFile = replacement.TemporaryName(1);
    const String& publicKeyFile = replacement.TemporaryName(2);
    // Writes to the temporary name but reports the final one, which is the name the user knows.
    if (!CkPrivateKey_SavePemFile(ck_key, WidePtr(privateKeyFile)))
        Fail(TCsrStep::SavePrivateKey, files.PrivateKey);

    ck_fac = CkFileAccess_Create();
    if (!ck_fac)
        Fail(TCsrStep::CreateFileAccess, files.Request);
    if (!CkFileAccess_WriteEntireTextFile(ck_fac, WidePtr(requestFile), WidePtr(ck_pem), L"utf-8", 0))
        Fail(TCsrStep::WriteRequest, files.Request);

    // The public key takes a detour: it is exported as text, loaded into a key object of its own,
    // and saved from there as a PEM file.
    const String publicKeyText = FromWidePtr(CkRsa_exportPublicKey(ck_rsa));
    if (publicKeyText.empty())
        Fail(TCsrStep::ExportPublicKey, files.PublicKey);
    ck_pair = CkPublicKey_Create();
    if (!ck_pair)
        Fail(TCsrStep::CreatePublicKey, files.PublicKey);
    if (!CkPublicKey_LoadFromString(ck_pair, WidePtr(publicKeyText)))
        Fail(TCsrStep::LoadPublicKey, files.PublicKey);
    if (!CkPublicKey_SavePemFile(ck_pair, 0, WidePtr(publicKeyFile)))
        Fail(TCsrStep::SavePublicKey, files.PublicKey);
    // Must stay last: until here the new contents exist only under their temporary names.
    if (std::optional<String> refused = replacement.Commit())
        Fail(TCsrStep::ReplaceFiles, *refused);
}

void TCSRService::Fail(TCsrStep step, const String& fileName)
{
    throw ECsrGenerationError(step, fileName);
}

// The failure that brought us here is the one to report: a dispose that raises too (the binding
// missing an entry point) must not replace it.
void TCSRService::DisposeObjectsAfterFailure()
{
    try {
        DisposeObjects();
    } catch (...) {
    }
}

// The library offers no dispose for the key objects: the private key goes with its RSA object.
void TCSRService::DisposeObjects()
{
    // Only forgotten, not disposed of, and cleared first so that it does not outlive the RSA
    // object it belongs to.
    ck_key = nullptr;
    // The field is emptied before the dispose call, so a handle is not disposed of twice even if
    // the call raises. Handles that were never created are null and skipped, which lets this run
    // after a failure at any step.
    if (void* rsa = std::exchange(ck_rsa, nullptr))
        CkRsa_Dispose(rsa);
    if (void* csr = std::exchange(ck_csr, nullptr))
        CkCsr_Dispose(csr);
    if (void* fac = std::exchange(ck_fac, nullptr))
        CkFileAccess_Dispose(fac);
}
