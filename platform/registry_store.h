// The per-user class registry: keys with named text values, as an
// installer writes them when it registers an in-process server, kept in
// one file in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config, then "orvane/classes.reg"). The system's registries are never
// touched. Tests point the store elsewhere with SetPathOverride or the
// environment variable ORV_CLASS_STORE.
//
// The file is text in UTF-8:
//   [Key\Sub]
//   @="default value"
//   "Name"="value"
// keys in sorted order, a blank line between keys; in values "\" and a
// double quote are escaped with "\". Inside the program keys and values
// are code page 932, keys compared without regard to ASCII case and split
// at "\" character by character.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace com {

class RegistryStore {
 public:
  // The file this process uses.
  static std::string Path();
  // Sets or ("") removes ORV_CLASS_STORE for the whole process, servers
  // loaded into it included.
  static void SetPathOverride(const std::string& path);

  // Reads the file; a missing file is an empty store. False (with the
  // reason) for a file that cannot be read or parsed.
  bool Load(std::string* error = nullptr);
  bool Load(const std::string& path, std::string* error);
  // Replaces the file atomically (creating its folder).
  bool Save(std::string* error = nullptr) const;
  bool Save(const std::string& path, std::string* error) const;

  // The text form of the whole store.
  std::string ToText() const;
  bool FromText(const std::string& utf8, std::string* error);

  // An empty value name is the key's default value.
  void SetValue(const std::string& key, const std::string& name, const std::string& value);
  bool GetValue(const std::string& key, const std::string& name, std::string& out) const;
  // Creates the key (and its parents' entries are implied).
  void CreateKey(const std::string& key);
  bool KeyExists(const std::string& key) const;
  void DeleteValue(const std::string& key, const std::string& name);
  // Removes the key with every key below it.
  void DeleteTree(const std::string& key);
  // Names of the keys directly below key.
  std::vector<std::string> SubKeys(const std::string& key) const;
  bool Empty() const { return keys_.empty(); }

 private:
  struct Key {
    std::string name;                           // as first written
    std::map<std::string, std::string> values;  // by value name
  };
  // Without leading, trailing or doubled separators; Fold also lowers
  // the ASCII letters.
  static std::string Normalize(const std::string& key);
  static std::string Fold(const std::string& key);
  std::map<std::string, Key> keys_;  // by folded key path
};

}  // namespace com
