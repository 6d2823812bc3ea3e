#include "host/libs/uCiphers.h"

#include <gcrypt.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "host/libs/uExport.h"
#include "host/libs/uParams.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

constexpr int kAesKeySize = 16;
constexpr int kBlowfishMaxKeySize = 56;

void StartLibrary() { [[maybe_unused]] static const char* const version = gcry_check_version(nullptr); }

void Check(gcry_error_t error) {
    if (error) throw Exception(String("Cipher failure: ") + gcry_strerror(error));
}

// Empty for anything but pairs of hexadecimal digits.
String DecodeHex(const String& text) {
    if (text.Length() % 2 != 0) return {};
    String bytes;
    for (const char* pair = text.begin(); pair != text.end(); pair += 2) {
        uint8_t value = 0;
        if (std::from_chars(pair, pair + 2, value, 16).ptr != pair + 2) return {};
        bytes += static_cast<char>(value);
    }
    return bytes;
}

String Digest(int algorithm, const String& bytes) {
    StartLibrary();
    String digest(static_cast<int>(gcry_md_get_algo_dlen(algorithm)), '\0');
    gcry_md_hash_buffer(algorithm, digest.MutableData(), bytes.CStr(), bytes.Length());
    return EncodeHex(digest);
}

String FileDigest(int algorithm, const String& fileName) {
    const auto bytes = ReadFileBytes(fileName);
    return bytes ? Digest(algorithm, *bytes) : String();
}

// A block cipher with PKCS #7 padding. In CBC mode a random first block carries the initialisation vector.
struct TBlockCipher {
    int Algorithm;
    int Mode;
    String Key;

    String Encrypt(const String& plain) const {
        const int padding = BlockSize() - plain.Length() % BlockSize();
        String vector;
        while (vector.Length() < VectorSize()) vector += static_cast<char>(Random(256));
        return EncodeHex(vector
                         + Run(gcry_cipher_encrypt, vector, plain + String(padding, static_cast<char>(padding))));
    }

    String Decrypt(const String& cipher) const {
        const String bytes = DecodeHex(cipher);
        if (bytes.Length() <= VectorSize() || bytes.Length() % BlockSize() != 0) return {};
        const String padded = Run(gcry_cipher_decrypt, bytes.Left(VectorSize()), bytes.Mid(VectorSize()));
        const char padding = padded[padded.Length() - 1];
        if (padding < 1 || padding > BlockSize() || padded.Right(padding) != String(padding, padding)) return {};
        return padded.Left(padded.Length() - padding);
    }

private:
    int BlockSize() const {
        StartLibrary();
        return static_cast<int>(gcry_cipher_get_algo_blklen(Algorithm));
    }
    int VectorSize() const { return Mode == GCRY_CIPHER_MODE_CBC ? BlockSize() : 0; }

    String Run(decltype(gcry_cipher_encrypt)* direction, const String& vector, String blocks) const {
        gcry_cipher_hd_t handle = nullptr;
        Check(gcry_cipher_open(&handle, Algorithm, Mode, 0));
        const Finally close([&] { gcry_cipher_close(handle); });
        // Blowfish keys are digests that nobody chooses, so a weak one has to do.
        Check(gcry_cipher_ctl(handle, GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1));
        const gcry_error_t keyError = gcry_cipher_setkey(handle, Key.CStr(), Key.Length());
        if (gcry_err_code(keyError) != GPG_ERR_WEAK_KEY) Check(keyError);
        if (!vector.IsEmpty()) Check(gcry_cipher_setiv(handle, vector.CStr(), vector.Length()));
        Check(direction(handle, blocks.MutableData(), blocks.Length(), nullptr, 0));
        return blocks;
    }
};

TBlockCipher Aes(int mode, const char* keySetting) {
    const String key = DecodeHex(SystemParam()->GetParamValue(keySetting));
    if (key.Length() != kAesKeySize) {
        throw Exception(Format("%s: the setting %s must be 32 hexadecimal digits", kSettingsFile, keySetting));
    }
    return {GCRY_CIPHER_AES128, mode, key};
}

TBlockCipher PasswordCipher() { return Aes(GCRY_CIPHER_MODE_CBC, kPasswordKeySetting); }

class TAes : public TInterfacedObject<IAES> {
public:
    explicit TAes(TBlockCipher cipher) : FCipher(std::move(cipher)) {}

    String Decrypt(const String& cipher) override { return FCipher.Decrypt(cipher); }
    String Encrypt(const String& plain) override { return FCipher.Encrypt(plain); }

private:
    TBlockCipher FCipher;
};

// Answers the empty text until it has a key.
class TBlowFish : public TInterfacedObject<IBlowFish> {
public:
    void SetKey(const String& key) override { FCipher.Key = key.Left(kBlowfishMaxKeySize); }
    String Encrypt(const String& plain) override { return FCipher.Key.IsEmpty() ? "" : FCipher.Encrypt(plain); }
    String Decrypt(const String& cipher) override { return FCipher.Key.IsEmpty() ? "" : FCipher.Decrypt(cipher); }

private:
    TBlockCipher FCipher{GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, {}};
};

class THash : public TInterfacedObject<IHash> {
public:
    explicit THash(int algorithm) : FAlgorithm(algorithm) {}

    String HashFile(const String& fileName) override { return FileDigest(FAlgorithm, fileName); }
    String HashString(const String& text) override { return Digest(FAlgorithm, text); }

private:
    int FAlgorithm;
};

class TCrc32 : public TInterfacedObject<ICRC32> {
public:
    String GetFileCRC(const String& fileName) override { return GetFileCRC32(fileName); }
    String GetStrCRC(const String& text) override { return Crc32Of(text); }
    String GetFileCRC32(const String& fileName) override { return FileDigest(GCRY_MD_CRC32, fileName); }
};

void WINAPI LoadAES(Intf<IAES>& cipher) { cipher = AutoLoginCipher(); }
HOST_EXPORT("LoadAES", LoadAES);

void WINAPI LoadAESECB(Intf<IAES>& cipher) { cipher = MemoryCipher(); }
HOST_EXPORT("LoadAESECB", LoadAESECB);

void WINAPI LoadBlowFish(Intf<IBlowFish>& cipher) { cipher = MakeIntf<TBlowFish>(); }
HOST_EXPORT("LoadBlowFish", LoadBlowFish);

void WINAPI LoadCRC32(Intf<ICRC32>& checksum) { checksum = MakeIntf<TCrc32>(); }
HOST_EXPORT("LoadCRC32", LoadCRC32);

void WINAPI LoadMD5(Intf<IHash>& hash) { hash = MakeIntf<THash>(GCRY_MD_MD5); }
HOST_EXPORT("LoadMD5", LoadMD5);

void WINAPI LoadSHA1(Intf<IHash>& hash) { hash = MakeIntf<THash>(GCRY_MD_SHA1); }
HOST_EXPORT("LoadSHA1", LoadSHA1);

int WINAPI EncryptPassword(int length, const char* data, int& outLength, void*& outData, const TMemFuncs* memory) {
    if (length < 0 || (length > 0 && !data) || !memory) return 0;
    const String cipher = PasswordCipher().Encrypt(String(data, length));
    outData = memory->Alloc(memory->Heap, cipher.Length());
    if (!outData) return 0;
    std::ranges::copy(cipher, static_cast<char*>(outData));
    outLength = cipher.Length();
    return 1;
}
HOST_EXPORT("Encrypt", EncryptPassword);

}  // namespace

Intf<IAES> MemoryCipher() { return MakeIntf<TAes>(Aes(GCRY_CIPHER_MODE_ECB, kMemoryKeySetting)); }

Intf<IAES> AutoLoginCipher() { return MakeIntf<TAes>(Aes(GCRY_CIPHER_MODE_CBC, kAutoLoginKeySetting)); }

String DecryptSentPassword(const String& cipher) { return PasswordCipher().Decrypt(cipher); }

String Md5Of(const String& text) { return Digest(GCRY_MD_MD5, text); }

String Sha1Of(const String& text) { return Digest(GCRY_MD_SHA1, text); }

String Crc32Of(const String& bytes) { return Digest(GCRY_MD_CRC32, bytes); }

}  // namespace host
