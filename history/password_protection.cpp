/*
 * Seals a password into a text and opens it again. Protect and Unprotect both get the key from
 * GetKey, which reads a file under ConfigFolder; Protect lets a missing file be made through
 * MakeFolders and CreateKey, while Unprotect only reads. The two functions share the prefix, the
 * sizes and the additional data, so a change on one side must be made on the other. No key stays
 * in memory between calls.
 */
#include "history/password_protection.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/cp932.h"
#include "platform/files.h"

namespace password_protection {
namespace {

// A failure about a file or folder of the key, as the user is told: what
// failed, the path (the file system's UTF-8 in the program's text where it
// converts) and the reason, one to a line.
std::string KeyFailure(const char* what, const std::string& nativePath, const std::string& reason) {
  std::string shown;
  if (!cp932::FromUtf8(nativePath, shown)) shown = nativePath;
  return std::string(what) + "\n" + shown + "\n" + reason;
}

// Checked by Unprotect before it decodes anything; texts stored under this prefix no longer open
// once it changes.
const char kPrefix[] = "ORVPW1:";
// Additional data for GCM: the tag covers it but the sealed text does not carry it, so changing it
// makes stored texts fail to open.
const char kAad[] = "DB_INFO";
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

// Key bytes that are wiped when they go out of scope.
struct Key {
  unsigned char bytes[kKeyBytes];
  Key() { std::memset(bytes, 0, sizeof bytes); }
  // A plain memset on memory about to go away may be dropped by the optimizer; OPENSSL_cleanse is
  // not.
  ~Key() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

// Takes the first absolute path among XDG_CONFIG_HOME, HOME and the user's passwd entry. Relative
// values are passed over, so the key's place does not depend on the working directory.
// HOME=/home/u without the XDG variable gives /home/u/.config/orvane. Empty means that none was
// found.
std::string ConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/orvane";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else {
    struct passwd pw;
    struct passwd* found = nullptr;
    // Holds the strings pw points to, so pw_dir is copied into home before this buffer goes away.
    std::vector<char> buf(16384);
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  return home + "/.config/orvane";
}

// Creates the folder and its missing parents; new folders are private.
bool MakeFolders(const std::string& folder) {
  // Starts at 1 so that the leading slash is not taken for a folder: /a/b tries /a, then /a/b.
  // Parts that exist already are passed over.
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    std::string part = folder.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also given for a plain file, so the last part is checked to be a folder.
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Accepts only a regular file of exactly 32 bytes, and no symbolic link as the last part of the
// path. The checks use the open descriptor, so they concern the very file that is read. False does
// not tell a missing file from an unfit one; GetKey settles that with lstat.
bool ReadKey(const std::string& path, Key& key) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(kKeyBytes) &&
            read(fd, key.bytes, kKeyBytes) == static_cast<ssize_t>(kKeyBytes);
  close(fd);
  return ok;
}

// Makes a new key file without ever exposing a half-written one: the key
// goes into a private temporary file that is then linked to its name. When
// another process got there first, its key is used.
bool CreateKey(const std::string& path, Key& key, std::string* error) {
  if (RAND_bytes(key.bytes, kKeyBytes) != 1) {
    if (error) *error = "パスワードの鍵を作る乱数が得られません。";
    return false;
  }
  // Placed beside the key, because link cannot cross file systems.
  std::string tmp = path + ".XXXXXX";
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());  // mode 0600
  if (fd < 0) {
    if (error) *error = KeyFailure("パスワードの鍵ファイルを作成できません。", path, files::ReasonText(errno));
    return false;
  }
  // fsync comes before link, so the key's name does not appear before its bytes were flushed.
  bool ok = write(fd, key.bytes, kKeyBytes) == static_cast<ssize_t>(kKeyBytes) && fsync(fd) == 0;
  int err = ok ? 0 : (errno != 0 ? errno : EIO);
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // link fails when the name exists, where rename would replace it, so a key already in use is not
  // overwritten.
  if (ok && link(name.data(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  // After a successful link the file lives on under its real name; after a failure this removes
  // the leftover.
  unlink(name.data());
  if (!ok) {
    // Lost a race with another process: take its key.
    if (ReadKey(path, key)) return true;
    if (error) *error = KeyFailure("パスワードの鍵ファイルを書き込めません。", path, files::ReasonText(err));
    return false;
  }
  return true;
}

// Tries the existing file first and makes a key only when create is set and nothing stands at the
// path. Without create, an unreadable key gives false with no message.
bool GetKey(bool create, Key& key, std::string* error) {
  const std::string folder = ConfigFolder();
  if (folder.empty()) {
    if (error) *error = "パスワードの鍵を置く設定フォルダがありません。";
    return false;
  }
  const std::string path = folder + "/connection.key";
  if (ReadKey(path, key)) return true;
  if (!create) return false;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    // Something that is not a key stands there; never overwrite it.
    if (error) *error = KeyFailure("パスワードの鍵ファイルが壊れています。", path, files::ReasonText(EEXIST));
    return false;
  }
  if (!MakeFolders(folder)) {
    if (error) *error = KeyFailure("パスワードの鍵を置くフォルダを作成できません。", folder, files::FolderReasonText(errno));
    return false;
  }
  return CreateKey(path, key, error);
}

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::string& in) {
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    // Three bytes make 24 bits, cut into four 6-bit indexes; v stays below 2^24, so v >> 18 needs
    // no mask.
    unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) |
                 static_cast<unsigned char>(in[i + 2]);
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += kB64[v & 63];
  }
  // One or two bytes are left, filled up with zero bits. The single byte 0x41 gives v = 0x410000,
  // the indexes 16 and 16, and so QQ==; two bytes give three characters and one =.
  if (i < in.size()) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += i + 1 < in.size() ? kB64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Takes = only in the last two places of the last group, and refuses spaces and line breaks. On
// false, out may hold the bytes decoded so far.
bool Base64Decode(const std::string& in, std::string& out) {
  out.clear();
  if (in.size() % 4 != 0) return false;
  for (size_t i = 0; i < in.size(); i += 4) {
    unsigned v = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = in[i + k];
      // strchr would find the table's terminating null for a null character and yield index 64, so
      // that character is kept from it.
      const char* p = c ? std::strchr(kB64, c) : nullptr;
      if (c == '=' && i + 4 == in.size() && k >= 2) {
        ++pad;
        v <<= 6;
        continue;
      }
      if (!p || pad) return false;
      v = (v << 6) | static_cast<unsigned>(p - kB64);
    }
    // QQ== gives 0x410000 with pad 2, so only the top byte 0x41 is kept.
    out += static_cast<char>(v >> 16);
    if (pad < 2) out += static_cast<char>((v >> 8) & 255);
    if (pad < 1) out += static_cast<char>(v & 255);
  }
  return true;
}

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

}  // namespace

// Must name the same file as GetKey; it does not look whether the file exists.
std::string KeyFilePath() {
  const std::string folder = ConfigFolder();
  return folder.empty() ? std::string() : folder + "/connection.key";
}

bool Protect(const std::string& password, std::string& sealed, std::string* error) {
  sealed.clear();
  if (password.empty()) return true;
  Key key;
  if (!GetKey(true, key, error)) return false;
  // A nonce must not repeat under one key, so each sealing draws a new one; the same password
  // therefore gives different texts.
  unsigned char nonce[kNonceBytes];
  if (RAND_bytes(nonce, kNonceBytes) != 1) {
    if (error) *error = "パスワードを封じる乱数が得られません。";
    return false;
  }
  std::string cipher(password.size(), '\0');
  unsigned char tag[kTagBytes];
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0, fin = 0;
  // GCM needs this order: cipher, nonce length, key and nonce, additional data (null output),
  // text, and the tag only after the final call.
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes, nonce) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kAad),
                              sizeof kAad - 1) == 1 &&
            EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &len,
                              reinterpret_cast<const unsigned char*>(password.data()),
                              static_cast<int>(password.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + len, &fin) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) == 1;
  if (!ok) {
    if (error) *error = "パスワードを暗号化できませんでした。";
    return false;
  }
  // An 8-byte password becomes 12 + 8 + 16 = 36 bytes, 48 base64 characters and, with the prefix,
  // 55.
  std::string blob(reinterpret_cast<const char*>(nonce), kNonceBytes);
  blob += cipher;
  blob.append(reinterpret_cast<const char*>(tag), kTagBytes);
  sealed = kPrefix + Base64Encode(blob);
  return true;
}

bool Unprotect(const std::string& sealed, std::string& password) {
  password.clear();
  if (sealed.empty()) return true;
  const size_t prefixLen = sizeof kPrefix - 1;
  if (sealed.compare(0, prefixLen, kPrefix) != 0) return false;
  std::string blob;
  // Below 28 bytes there is no room for nonce and tag, and cipherLen would wrap around; exactly 28
  // means an empty cipher text.
  if (!Base64Decode(sealed.substr(prefixLen), blob) || blob.size() < kNonceBytes + kTagBytes) return false;
  Key key;
  // No key is made here, since a new one could not open a text sealed under another.
  if (!GetKey(false, key, nullptr)) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(blob.data());
  const size_t cipherLen = blob.size() - kNonceBytes - kTagBytes;
  std::string plain(cipherLen, '\0');
  unsigned char tag[kTagBytes];
  std::memcpy(tag, bytes + kNonceBytes + cipherLen, kTagBytes);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0, fin = 0;
  // The final call compares the tag, so the tag is set before it. Until it succeeds the decrypted
  // bytes are unproven, and they are wiped instead of handed over.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes, bytes) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kAad),
                              sizeof kAad - 1) == 1 &&
            EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len,
                              bytes + kNonceBytes, static_cast<int>(cipherLen)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &fin) > 0;
  if (!ok) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return false;
  }
  password = std::move(plain);
  return true;
}

}  // namespace password_protection
