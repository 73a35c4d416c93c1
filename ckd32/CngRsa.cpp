/*
 * Generates RSA keys and signs with them, passing keys between calls as full private blobs instead
 * of open handles. Each public function opens its own provider, creates or imports the key, and
 * releases both on return, so no state is shared between calls. Signing first hashes the data and
 * then pads and signs the digest. Any failing platform call ends in an empty result.
 */
#include "CngRsa.h"

#include <windows.h>
#include <bcrypt.h>

namespace {

// Owns a provider handle for one scope. A failed open leaves the handle null, so callers must test
// Get() before using it.
class Algorithm {
public:
    explicit Algorithm(const wchar_t* name)
    {
        if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&FHandle, name, nullptr, 0)))
            FHandle = nullptr;
    }
    ~Algorithm()
    {
        if (FHandle)
            BCryptCloseAlgorithmProvider(FHandle, 0);
    }
    Algorithm(const Algorithm&) = delete;
    Algorithm& operator=(const Algorithm&) = delete;
    BCRYPT_ALG_HANDLE Get() const { return FHandle; }

private:
    BCRYPT_ALG_HANDLE FHandle = nullptr;
};

// Owns a key handle that a platform call fills through Out(). Declare it after its Algorithm:
// locals are destroyed in reverse order, so the key goes before the provider it came from.
class Key {
public:
    Key() = default;
    ~Key()
    {
        if (FHandle)
            BCryptDestroyKey(FHandle);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    BCRYPT_KEY_HANDLE* Out() { return &FHandle; }
    BCRYPT_KEY_HANDLE Get() const { return FHandle; }

private:
    BCRYPT_KEY_HANDLE FHandle = nullptr;
};

// Exports in two calls: the first, without a buffer, only asks for the size, and the second fills
// the blob. The final resize trims the blob to the size actually written.
std::optional<Bytes> ExportFullPrivateBlob(BCRYPT_KEY_HANDLE key)
{
    ULONG size = 0;
    if (!BCRYPT_SUCCESS(BCryptExportKey(key, nullptr, BCRYPT_RSAFULLPRIVATE_BLOB, nullptr, 0, &size, 0)))
        return std::nullopt;
    Bytes blob(size);
    if (!BCRYPT_SUCCESS(BCryptExportKey(key, nullptr, BCRYPT_RSAFULLPRIVATE_BLOB, blob.data(), size, &size, 0)))
        return std::nullopt;
    blob.resize(size);
    return blob;
}

// Not BCryptHash in one call: that function came with Windows 10, and a DLL importing it does not
// load on the older systems the tool runs on. Vista also wants the hash object's memory from us.
std::optional<Bytes> Sha256(ByteView data)
{
    Algorithm sha(BCRYPT_SHA256_ALGORITHM);
    DWORD objectSize = 0;
    ULONG written = 0;
    if (!sha.Get() || !BCRYPT_SUCCESS(BCryptGetProperty(sha.Get(), BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&objectSize),
                                                        sizeof(objectSize), &written, 0)))
        return std::nullopt;
    // The hash object works inside this buffer, so the buffer must outlive it; BCryptDestroyHash
    // runs before the function returns.
    Bytes object(objectSize);
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!BCRYPT_SUCCESS(BCryptCreateHash(sha.Get(), &hash, object.data(), objectSize, nullptr, 0, 0)))
        return std::nullopt;
    Bytes digest(32);
    const bool hashed =
        BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<PUCHAR>(data.data()), static_cast<ULONG>(data.size()), 0)) &&
        BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    // Destroyed before the result is examined, so that a failed hash releases the handle too.
    BCryptDestroyHash(hash);
    if (!hashed)
        return std::nullopt;
    return digest;
}

} // namespace

std::optional<Bytes> GenerateRsaKeyBlob(unsigned bits)
{
    Algorithm rsa(BCRYPT_RSA_ALGORITHM);
    Key key;
    // A generated key pair cannot be used or exported until it has been finalized.
    if (!rsa.Get() || !BCRYPT_SUCCESS(BCryptGenerateKeyPair(rsa.Get(), key.Out(), bits, 0)) ||
        !BCRYPT_SUCCESS(BCryptFinalizeKeyPair(key.Get(), 0)))
        return std::nullopt;
    return ExportFullPrivateBlob(key.Get());
}

std::optional<Bytes> SignSha256Pkcs1(ByteView fullPrivateBlob, ByteView data)
{
    auto digest = Sha256(data);
    Algorithm rsa(BCRYPT_RSA_ALGORITHM);
    Key key;
    if (!digest || !rsa.Get() ||
        !BCRYPT_SUCCESS(BCryptImportKeyPair(rsa.Get(), nullptr, BCRYPT_RSAFULLPRIVATE_BLOB, key.Out(),
                                            const_cast<PUCHAR>(fullPrivateBlob.data()),
                                            static_cast<ULONG>(fullPrivateBlob.size()), 0)))
        return std::nullopt;
    // The padding names the hash algorithm because PKCS#1 v1.5 puts its identifier in front of the
    // digest; it must match the hash used above.
    BCRYPT_PKCS1_PADDING_INFO padding{BCRYPT_SHA256_ALGORITHM};
    ULONG size = 0;
    if (!BCRYPT_SUCCESS(BCryptSignHash(key.Get(), &padding, digest->data(), static_cast<ULONG>(digest->size()),
                                       nullptr, 0, &size, BCRYPT_PAD_PKCS1)))
        return std::nullopt;
    // The size comes from the query above; an RSA signature is as long as the modulus, 256 bytes
    // for a 2048-bit key.
    Bytes signature(size);
    if (!BCRYPT_SUCCESS(BCryptSignHash(key.Get(), &padding, digest->data(), static_cast<ULONG>(digest->size()),
                                       signature.data(), size, &size, BCRYPT_PAD_PKCS1)))
        return std::nullopt;
    signature.resize(size);
    return signature;
}
