/*
 * Keeps a tree of keys with named text values in memory and moves it to and from a text file. The
 * tree is a flat sorted map from the folded key path to the key's spelling and values. All
 * descendants of a key therefore stand side by side under the prefix "key\", which the searches
 * for existence, deletion and listing rely on. Changes stay in memory until Save is called. Text
 * is CP932 in memory and UTF-8 in the file.
 */
#include "platform/registry_store.h"

#include <cstdlib>

#include "platform/cp932.h"
#include "platform/files.h"

namespace com {

namespace {

// A path from the environment (UTF-8) as the program's text; empty when it
// is unset or has no code page 932 form.
std::string EnvPath(const char* name) {
  const char* v = std::getenv(name);
  std::string out;
  if (!v || !*v || !cp932::FromUtf8(v, out)) return {};
  return out;
}

// Whole characters: a trail byte 5C is part of its character, no "\".
std::string Escape(const std::string& s) {
  std::string r;
  for (size_t pos = 0; pos < s.size();) {
    // The character 表 is the two bytes 95 5C, so n is 2 and it is copied whole; a lone backslash
    // or quote has n of 1 and gets a backslash in front.
    const size_t n = cp932::CharLength(s, pos);
    if (n == 1 && (s[pos] == '\\' || s[pos] == '"')) r += '\\';
    r.append(s, pos, n);
    pos += n;
  }
  return r;
}
}  // namespace

// ORV_CLASS_STORE names the file itself, while XDG_CONFIG_HOME names only the folder above
// "orvane/classes.reg". Without either the file lies under ".config" in HOME, or in the current
// directory when HOME gives no path.
std::string RegistryStore::Path() {
  if (std::string p = EnvPath("ORV_CLASS_STORE"); !p.empty()) return p;
  std::string base = EnvPath("XDG_CONFIG_HOME");
  if (base.empty()) {
    std::string home = EnvPath("HOME");
    if (home.empty()) home = ".";
    base = files::Join(home, ".config");
  }
  return files::Join(files::Join(base, "orvane"), "classes.reg");
}

// Through the environment, so that an in-process server, which carries
// its own copy of this code, uses the same file as its host.
void RegistryStore::SetPathOverride(const std::string& path) {
  std::string utf8;
  // An empty path, or one without a UTF-8 form, takes the override away.
  if (path.empty() || !cp932::ToUtf8(path, utf8))
    unsetenv("ORV_CLASS_STORE");
  else
    setenv("ORV_CLASS_STORE", utf8.c_str(), 1);
}

// The map key of a path: "\Soft\\Abc\" and "soft\abc" both become "soft\abc". Lookups in keys_
// must use this form, or they miss existing entries.
std::string RegistryStore::Fold(const std::string& key) { return cp932::ToLowerAscii(Normalize(key)); }

std::string RegistryStore::Normalize(const std::string& k) {
  // Leading, trailing and doubled separators name the same key.
  std::string r;
  size_t pos = 0;
  // Only pieces between separators that are not empty are joined: "\A\\B\" gives "A" and "B",
  // hence "A\B". A text made of separators alone gives an empty result. FindChar is used so that a
  // trail byte 5C does not split a name.
  while (pos <= k.size()) {
    size_t sep = cp932::FindChar(k, '\\', pos);
    if (sep == std::string::npos) sep = k.size();
    if (sep > pos) {
      if (!r.empty()) r += '\\';
      r.append(k, pos, sep - pos);
    }
    pos = sep + 1;
  }
  return r;
}

// An existing key keeps the spelling it was created with, and an empty path creates nothing.
// Parents get no entry of their own: after "A\B" the map holds just that key, and "A" is found
// through it.
void RegistryStore::CreateKey(const std::string& key) {
  std::string f = Fold(key);
  if (f.empty()) return;
  auto it = keys_.find(f);
  if (it == keys_.end()) keys_[f].name = Normalize(key);
}

void RegistryStore::SetValue(const std::string& key, const std::string& name, const std::string& value) {
  CreateKey(key);
  auto it = keys_.find(Fold(key));
  // The key is missing here only when its path was empty; the value is then dropped.
  if (it != keys_.end()) it->second.values[name] = value;
}

// A missing key and a missing value both give false, and `out` is then left unchanged.
bool RegistryStore::GetValue(const std::string& key, const std::string& name, std::string& out) const {
  auto it = keys_.find(Fold(key));
  if (it == keys_.end()) return false;
  auto v = it->second.values.find(name);
  if (v == it->second.values.end()) return false;
  out = v->second;
  return true;
}

bool RegistryStore::KeyExists(const std::string& key) const {
  std::string f = Fold(key);
  if (keys_.count(f)) return true;
  // A key with keys below it exists too.
  auto it = keys_.lower_bound(f + "\\");
  // lower_bound gives the first entry at or after the prefix. With only "a\b\c" stored, "a\b"
  // exists through it; with only "a\bc" stored it does not, because the separator is part of the
  // comparison.
  return it != keys_.end() && it->first.compare(0, f.size() + 1, f + "\\") == 0;
}

void RegistryStore::DeleteValue(const std::string& key, const std::string& name) {
  auto it = keys_.find(Fold(key));
  if (it != keys_.end()) it->second.values.erase(name);
}

void RegistryStore::DeleteTree(const std::string& key) {
  std::string f = Fold(key);
  keys_.erase(f);
  // The separator protects siblings: deleting "a" removes "a\b" but not "ab". An empty key removes
  // nothing, since no stored path starts with a separator.
  const std::string prefix = f + "\\";
  for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
    it = keys_.erase(it);
}

std::vector<std::string> RegistryStore::SubKeys(const std::string& key) const {
  std::string f = Fold(key);
  // An empty prefix matches every entry, so an empty key lists the top level.
  const std::string prefix = f.empty() ? std::string() : f + "\\";
  std::vector<std::string> out;
  // The prefix is folded but is cut from the original spelling by its length, so folding must not
  // change the number of bytes.
  for (auto it = keys_.lower_bound(prefix); it != keys_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    // The part of the original name after the prefix, up to the next separator.
    std::string rest = it->second.name.substr(prefix.size());
    size_t sep = cp932::FindChar(rest, '\\');
    std::string child = sep == std::string::npos ? rest : rest.substr(0, sep);
    // The whole list is searched, not just its last name, because equal children need not be
    // neighbours: "a\b", "a\b-x" and "a\b\c" sort in this order and yield "b", "b-x" and "b"
    // again. The first spelling met is the one returned.
    bool seen = false;
    for (const std::string& o : out) seen = seen || cp932::ToLowerAscii(o) == cp932::ToLowerAscii(child);
    if (!seen) out.push_back(child);
  }
  return out;
}

// The header line is written even for an empty store, so an empty result can only mean that the
// conversion failed; Save depends on this.
std::string RegistryStore::ToText() const {
  std::string text = "Orvane class registry 1\n";
  for (const auto& [folded, key] : keys_) {
    text += "\n[" + key.name + "]\n";
    for (const auto& [name, value] : key.values) {
      // The unnamed value is written as @="v", a named one as "n"="v".
      text += name.empty() ? std::string("@") : "\"" + Escape(name) + "\"";
      text += "=\"" + Escape(value) + "\"\n";
    }
  }
  std::string utf8;
  if (!cp932::ToUtf8(text, utf8)) return {};
  return utf8;
}

// Reads into a local map that replaces keys_ only after the last line, so a failed read leaves the
// store as it was. A text that is completely empty counts as an empty store; otherwise the first
// line must be the header.
bool RegistryStore::FromText(const std::string& utf8, std::string* error) {
  std::string text;
  if (!cp932::FromUtf8(utf8, text)) {
    if (error) *error = "the class registry holds text that is not valid";
    return false;
  }
  std::map<std::string, Key> keys;
  std::string current;
  size_t lineNo = 0;
  auto fail = [&](const char* why) {
    if (error) *error = cp932::Format("class registry line %zu: %s", lineNo, why);
    return false;
  };
  // Reads a quoted text at pos (at the opening quote); pos ends after the
  // closing one.
  auto quoted = [](const std::string& line, size_t& pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"') return false;
    out.clear();
    for (++pos; pos < line.size();) {
      size_t n = cp932::CharLength(line, pos);
      if (n == 1 && line[pos] == '"') {
        ++pos;
        return true;
      }
      if (n == 1 && line[pos] == '\\') {
        if (pos + 1 >= line.size()) return false;
        ++pos;
        n = cp932::CharLength(line, pos);
      }
      out.append(line, pos, n);
      pos += n;
    }
    return false;
  };
  size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);  // '\n' is never a trail byte
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Files with CR LF line ends are read as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      first = false;
      if (line != "Orvane class registry 1") return fail("not a class registry file");
      continue;
    }
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.size() < 3 || line.back() != ']') return fail("bad key line");
      std::string name = line.substr(1, line.size() - 2);
      current = Fold(name);
      // A line such as [\] passes the length test above but normalizes to nothing.
      if (current.empty()) return fail("empty key name");
      // A key may appear twice: the first spelling stays, the values are merged, and a value name
      // that occurs again takes the later value.
      if (!keys.count(current)) keys[current].name = Normalize(name);
      continue;
    }
    if (current.empty()) return fail("value outside a key");
    std::string name, value;
    size_t p = 0;
    // For @ the name stays empty, which is how ToText marks the unnamed value.
    if (line[0] == '@') {
      p = 1;
    } else if (!quoted(line, p, name)) {
      return fail("bad value name");
    }
    if (p >= line.size() || line[p] != '=') return fail("missing '='");
    ++p;
    // The closing quote must be the last byte of the line; even a trailing space is refused.
    if (!quoted(line, p, value) || p != line.size()) return fail("bad value");
    keys[current].values[name] = value;
  }
  if (first && !text.empty()) return fail("not a class registry file");
  keys_ = std::move(keys);
  return true;
}

bool RegistryStore::Load(std::string* error) { return Load(Path(), error); }

bool RegistryStore::Load(const std::string& path, std::string* error) {
  // A missing file is a normal start and empties the store, while a file that cannot be read or
  // parsed leaves the present content in place.
  if (!files::Exists(path)) {
    keys_.clear();
    return true;
  }
  std::string bytes;
  if (!files::ReadFile(path, bytes, error)) return false;
  return FromText(bytes, error);
}

bool RegistryStore::Save(std::string* error) const { return Save(Path(), error); }

bool RegistryStore::Save(const std::string& path, std::string* error) const {
  std::string folder = files::FolderPart(path);
  if (!folder.empty() && !files::CreateFolderTree(folder)) {
    if (error) *error = "cannot create the folder of the class registry";
    return false;
  }
  std::string text = ToText();
  // Tested before the write, so a store that cannot be converted leaves the file on disk
  // untouched.
  if (text.empty()) {
    if (error) *error = "the class registry holds text without a UTF-8 form";
    return false;
  }
  return files::WriteFileAtomic(path, text, error);
}

}  // namespace com
