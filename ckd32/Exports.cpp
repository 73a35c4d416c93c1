// The entry points. No exception crosses the library boundary: each call turns one into its failure result.
#include "Ckd32.h"

#include "AtomicFile.h"
#include "CertificationRequest.h"
#include "CngRsa.h"
#include "HandleTable.h"
#include "Pem.h"
#include "SubjectName.h"
#include "TextCharset.h"
#include "Utf8.h"

#include <string>
#include <string_view>

// View and TextResult reinterpret wchar_t pointers as char16_t and back, which needs units of
// equal size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "the library speaks UTF-16");

namespace {

constexpr std::int32_t kMinimumKeyBits = 1024;
constexpr std::int32_t kMaximumKeyBits = 8192;
// Big-endian without leading zeros, the form in which the generated key's exponent is compared.
constexpr std::uint8_t kExponent65537[] = {0x01, 0x00, 0x01};

// Makes no copy: the view is valid only as long as the caller's text, so anything kept beyond the
// call must be copied.
std::u16string_view View(const wchar_t* text)
{
    if (!text)
        return {};
    return std::u16string_view(reinterpret_cast<const char16_t*>(text));
}

// Stores PEM text as the object's text result and hands out the pointer the caller copies from.
const wchar_t* TextResult(std::u16string& holder, const Bytes& asciiPem)
{
    // Each ASCII byte widens to one UTF-16 unit. Assigning may move the buffer, which is why a
    // pointer handed out earlier ends with the next text result in the same holder.
    holder.assign(asciiPem.begin(), asciiPem.end());
    return reinterpret_cast<const wchar_t*>(holder.c_str());
}

// Runs the body of an entry point and turns any exception, such as a failed allocation, into the
// given failure value. The result type is named explicitly at the calls, so that the body's value
// converts to exactly what the entry point returns.
template <class Result, class Body>
Result Guarded(Result failure, Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// The type argument states the kind of object the entry point expects; callers must check for null
// before using the result.
template <class T>
T* Find(void* handle) { return HandleTable::Instance().Find<T>(handle); }

template <class T>
void* Create() noexcept
{
    return Guarded<void*>(nullptr, [] { return HandleTable::Instance().Add(std::make_unique<T>()); });
}

// The entry points built on this return nothing, so the outcome of the removal is dropped and an
// exception is swallowed.
template <class T>
void Dispose(void* handle) noexcept
{
    Guarded<bool>(false, [handle] { return HandleTable::Instance().Remove<T>(handle); });
}

// An empty blob means that no key has been generated yet; it yields no key without being parsed.
std::optional<RsaPrivateKey> KeyOf(const Bytes& blob)
{
    return blob.empty() ? std::nullopt : ParseCngFullPrivateBlob(blob);
}

bool SavePem(std::u16string_view path, std::string_view label, const Bytes& der)
{
    return WriteFileAtomically(path, PemEncode(label, der));
}

} // namespace

extern "C" {

void* __stdcall CkRsa_Create() { return Create<RsaObject>(); }

void __stdcall CkRsa_Dispose(void* rsa) { Dispose<RsaObject>(rsa); }

// The new blob is parsed back and must have exactly the requested modulus size and the exponent
// 65537 before it is stored. A failure at any point therefore leaves the object's earlier key in
// place.
std::uint16_t __stdcall CkRsa_GenerateKey(void* rsa, std::int32_t bits)
{
    return Guarded<std::uint16_t>(0, [&]() -> std::uint16_t {
        auto* object = Find<RsaObject>(rsa);
        if (!object || bits < kMinimumKeyBits || bits > kMaximumKeyBits)
            return 0;
        auto blob = GenerateRsaKeyBlob(static_cast<unsigned>(bits));
        auto key = blob ? ParseCngFullPrivateBlob(*blob) : std::nullopt;
        if (!key || ModulusBits(key->publicKey) != static_cast<std::size_t>(bits) ||
            key->publicKey.publicExponent != Bytes(std::begin(kExponent65537), std::end(kExponent65537)))
            return 0;
        // Moved in last, after all checks. The parsed key is only a local; later calls parse the
        // blob again.
        object->keyBlob = std::move(*blob);
        return 1;
    });
}

void* __stdcall CkRsa_ExportPrivateKeyObj(void* rsa)
{
    return Guarded<void*>(nullptr, [&]() -> void* {
        auto* object = Find<RsaObject>(rsa);
        if (!object || object->keyBlob.empty())
            return nullptr;
        auto key = std::make_unique<PrivateKeyObject>();
        // A copy, so generating another key in the RSA object does not change private-key objects
        // exported before.
        key->keyBlob = object->keyBlob;
        // Goes with the RSA object: the caller has no way to dispose of it.
        return HandleTable::Instance().Add(std::move(key), rsa);
    });
}

// Derives the public key from the stored private blob on each call, so the text follows the latest
// generated key. Without a key the result is null and the previous text stays untouched.
const wchar_t* __stdcall CkRsa__exportPublicKey(void* rsa)
{
    return Guarded<const wchar_t*>(nullptr, [&]() -> const wchar_t* {
        auto* object = Find<RsaObject>(rsa);
        auto key = object ? KeyOf(object->keyBlob) : std::nullopt;
        if (!key)
            return nullptr;
        return TextResult(object->publicKeyText, PemEncode("PUBLIC KEY", EncodeSubjectPublicKeyInfo(key->publicKey)));
    });
}

void* __stdcall CkCsr_Create() { return Create<CsrObject>(); }

void __stdcall CkCsr_Dispose(void* csr) { Dispose<CsrObject>(csr); }

// The attribute is encoded completely before it is appended, so a refused one leaves the subject
// unchanged. Nothing is replaced here: setting the same OID twice appends two attributes.
std::int32_t __stdcall CkCsr_SetSubjectField(void* csr, const wchar_t* oid, const wchar_t* value,
                                             const wchar_t* stringType)
{
    return Guarded<std::int32_t>(0, [&]() -> std::int32_t {
        auto* object = Find<CsrObject>(csr);
        auto attribute = object ? EncodeSubjectAttribute(View(oid), View(value), View(stringType)) : std::nullopt;
        if (!attribute)
            return 0;
        object->subject.push_back(std::move(*attribute));
        return 1;
    });
}

// Builds the info, signs it and wraps both in PEM. The public key in the request and the signature
// come from the same blob, so they belong together. The CSR object's text is replaced only once
// everything has succeeded; its subject is kept, so the call can be repeated with another key.
const wchar_t* __stdcall CkCsr__genCsrPem(void* csr, void* privateKey)
{
    return Guarded<const wchar_t*>(nullptr, [&]() -> const wchar_t* {
        auto* object = Find<CsrObject>(csr);
        auto* signer = Find<PrivateKeyObject>(privateKey);
        auto key = signer ? KeyOf(signer->keyBlob) : std::nullopt;
        if (!object || !key)
            return nullptr;
        Bytes info = EncodeRequestInfo(EncodeName(object->subject), EncodeSubjectPublicKeyInfo(key->publicKey));
        // The signature covers these exact bytes, so the same buffer goes into the finished
        // request instead of a second encoding.
        auto signature = SignSha256Pkcs1(signer->keyBlob, info);
        if (!signature)
            return nullptr;
        return TextResult(object->pemText, PemEncode("CERTIFICATE REQUEST", EncodeRequest(info, *signature)));
    });
}

std::int32_t __stdcall CkPrivateKey_SavePemFile(void* privateKey, const wchar_t* path)
{
    return Guarded<std::int32_t>(0, [&]() -> std::int32_t {
        auto* object = Find<PrivateKeyObject>(privateKey);
        auto key = object ? KeyOf(object->keyBlob) : std::nullopt;
        // Without a key the right side is not evaluated and no file is touched; the boolean
        // converts to 1 or 0.
        return key && SavePem(View(path), "PRIVATE KEY", EncodePrivateKeyInfo(*key));
    });
}

void* __stdcall CkPublicKey_Create() { return Create<PublicKeyObject>(); }

// Text that is not plain ASCII fails before any PEM is looked for.
std::int32_t __stdcall CkPublicKey_LoadFromString(void* publicKey, const wchar_t* text)
{
    return Guarded<std::int32_t>(0, [&]() -> std::int32_t {
        auto* object = Find<PublicKeyObject>(publicKey);
        auto ascii = Utf16ToAscii(View(text));
        if (!object || !ascii)
            return 0;
        // The label decides the format. Once a "PUBLIC KEY" block decodes, its content must parse
        // as such; "RSA PUBLIC KEY" is tried only when that block was not obtained.
        std::optional<RsaPublicKey> key;
        if (auto spki = PemDecode(*ascii, "PUBLIC KEY"))
            key = DecodeSubjectPublicKeyInfo(*spki);
        else if (auto pkcs1 = PemDecode(*ascii, "RSA PUBLIC KEY"))
            key = DecodeRsaPublicKey(*pkcs1);
        if (!key)
            return 0;
        // Assigned only after a successful parse, so a failed load keeps the key loaded before.
        object->key = std::move(key);
        return 1;
    });
}

// Either format is written from the same parsed key, so a key loaded in one form can be saved in
// the other. Only the low byte selects: 0x100 counts as false.
std::int32_t __stdcall CkPublicKey_SavePemFile(void* publicKey, std::uint32_t preferPkcs1, const wchar_t* path)
{
    return Guarded<std::int32_t>(0, [&]() -> std::int32_t {
        auto* object = Find<PublicKeyObject>(publicKey);
        if (!object || !object->key)
            return 0;
        // The caller's Boolean fills only the low byte of its 32-bit argument.
        if ((preferPkcs1 & 0xFF) != 0)
            return SavePem(View(path), "RSA PUBLIC KEY", EncodeRsaPublicKey(*object->key));
        return SavePem(View(path), "PUBLIC KEY", EncodeSubjectPublicKeyInfo(*object->key));
    });
}

void* __stdcall CkFileAccess_Create() { return Create<FileAccessObject>(); }

void __stdcall CkFileAccess_Dispose(void* fileAccess) { Dispose<FileAccessObject>(fileAccess); }

// The text is encoded in full before the file is written, so text the charset cannot hold leaves
// an existing file alone.
std::int32_t __stdcall CkFileAccess_WriteEntireTextFile(void* fileAccess, const wchar_t* path, const wchar_t* text,
                                                        const wchar_t* charset, std::uint32_t includePreamble)
{
    return Guarded<std::int32_t>(0, [&]() -> std::int32_t {
        // A 16-bit boolean widened to 32 bits: the upper half carries nothing.
        auto bytes = EncodeText(View(text), View(charset), (includePreamble & 0xFFFF) != 0);
        // The object is only looked up to validate the handle; none of its contents are used. The
        // write comes last in the chain, so it runs only with a valid handle and encoded text.
        return Find<FileAccessObject>(fileAccess) && bytes && WriteFileAtomically(View(path), *bytes);
    });
}

} // extern "C"
